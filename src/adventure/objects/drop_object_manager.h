// The scene's objects falling along arcs: the least the scene needs of it so far (its update, its clearing at detach
// and its saved form); the moves come with the drops' own work.
#pragma once

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class RenderableSceneObject;

class DropObjectManager {
public:
    void update(float /*seconds*/) {}
    void clear() {}
    bool is_dropping(const RenderableSceneObject* /*object*/) const { return false; }
    // A 4-byte version 0 and an empty list of moves.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);
};

}  // namespace quill::wander_trail
