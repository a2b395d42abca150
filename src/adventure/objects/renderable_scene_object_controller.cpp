// The fade of a scene object's opacity.
#include "adventure/objects/renderable_scene_object_controller.h"

#include <algorithm>

#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"

namespace quill::wander_trail {

RenderableSceneObjectFadeController::RenderableSceneObjectFadeController(float from, float to, float duration)
    : from_(from), current_(from), to_(to), duration_(duration) {}

void RenderableSceneObjectFadeController::apply() {
    RenderableSceneObject* object = scene_object();
    if (object && object->renderable()) object->renderable()->set_alpha(current_);
}

void RenderableSceneObjectFadeController::end() {
    if (is_finished()) return;
    finish();
    // A copy: the completion may drop the last owner of this controller.
    const std::function<void()> completion = completion_;
    if (completion) completion();
}

void RenderableSceneObjectFadeController::start() {
    from_ = std::clamp(from_, 0.0f, 1.0f);
    to_ = std::clamp(to_, 0.0f, 1.0f);
    current_ = from_;
    elapsed_ = 0;
    apply();
    if (from_ == to_ || duration_ <= 0) end();
}

void RenderableSceneObjectFadeController::on_update(float seconds) {
    if (is_finished()) return;
    elapsed_ += seconds;
    // From the time gone rather than by steps, so the end comes exactly at the duration.
    current_ = duration_ > 0 && elapsed_ < duration_ ? from_ + (to_ - from_) * (elapsed_ / duration_) : to_;
    apply();
    if (current_ == to_) end();
}

}  // namespace quill::wander_trail
