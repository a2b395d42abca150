// The texture animation controller.
#include "kestrel/a3d/texture_animation_controller.h"

#include "kestrel/a3d/map.h"
#include "quill/io/container_io.h"

namespace quill::kestrel::a3d {

// Passes the frame that the animation gives for the controller's local time to the target map, and
// takes its own time span from the animation when read.
void TextureAnimationController::update(float t) {
    if (!enabled()) return;
    const float local = local_time(t);
    // A target that is not a Map, or a missing animation, makes the update do nothing.
    auto* map = dynamic_cast<Map*>(target());
    if (map && animation_) map->set_frame(animation_->frame_at(local));
}

io::OStream& TextureAnimationController::save(io::OStream& out) const {
    g::Controller::save(out);
    io::write_item(out, animation_);
    return out;
}

io::IStream& TextureAnimationController::load(io::IStream& in) {
    g::Controller::load(in);
    if (in) io::read_item(in, animation_);
    if (animation_) {
        // The span is not part of what this class writes; it is derived again from the animation
        // on each load.
        set_begin(animation_->begin_time());
        set_end(animation_->end_time());
    }
    return in;
}

}  // namespace quill::kestrel::a3d
