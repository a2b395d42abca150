// The scene as Lua scripts see it: the least the scene needs of it so far (its attach, update
// and detach, which do nothing while no script run exists, and its record).
#pragma once

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class WanderTrailScene;

class LuaSceneWrapper {
public:
    explicit LuaSceneWrapper(WanderTrailScene* scene) : scene_(scene) {}

    void attach() {}
    void update(float /*seconds*/) {}
    // Stops every script run.
    void detach() {}
    WanderTrailScene* scene() const { return scene_; }

    // A 4-byte version 0: running scripts are not saved.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    WanderTrailScene* scene_;
};

}  // namespace quill::wander_trail
