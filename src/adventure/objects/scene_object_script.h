// The script a script scene object drives, as the object sees it: the script bindings make it
// (the model never sees the script state) and answer each of the object's moments by calling the
// script's method of that name when it has one.
#pragma once

namespace Brio {
class Graphics;
}

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class SceneObjectScript {
public:
    virtual ~SceneObjectScript() = default;

    virtual void on_create() = 0;
    virtual void on_attach() = 0;
    virtual void on_detach() = 0;
    virtual void on_update(float seconds) = 0;
    virtual void on_mouse_move() = 0;
    virtual void on_lb_down() = 0;
    virtual void on_lb_up() = 0;
    // The design mode's drawing over the scene, on that context for this call only.
    virtual void draw_debug(Brio::Graphics& graphics) = 0;
    // The script's own state, in a stream of its own.
    virtual void save(io::OStream& out) = 0;
    virtual void load(io::IStream& in) = 0;
};

}  // namespace quill::wander_trail
