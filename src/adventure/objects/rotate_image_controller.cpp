// The turn of a picture.
#include "adventure/objects/rotate_image_controller.h"

#include "game_base/render/image_renderable.h"

namespace quill::wander_trail {

// Turns a picture by a relative angle, computed from the time left rather than added up in steps,
// so uneven frames build up no error. The target is held weakly and looked up again on each
// update.
RotateImageController::RotateImageController(const boost::weak_ptr<kestrel_game::ImageRenderable>& target, float angle,
                                             float duration)
    : target_(target), angle_(angle), duration_(duration), remaining_(duration) {
    if (const auto image = target_.lock()) start_rotation_ = image->rotation();
}

void RotateImageController::end() {
    const std::function<void()> completion = completion_;
    if (completion) completion();
    finish();
}

void RotateImageController::on_update(float seconds) {
    if (is_finished()) return;
    remaining_ -= seconds;
    const boost::shared_ptr<kestrel_game::ImageRenderable> image = target_.lock();
    if (!image) {
        end();
    } else if (remaining_ <= 0) {
        image->set_rotation_angle(start_rotation_ + angle_);
        end();
    } else {
        // With start 0.5, angle 1 and duration 2, 0.5 seconds left gives (1 - 0.25) * 1 + 0.5 =
        // 1.25.
        image->set_rotation_angle((1 - remaining_ / duration_) * angle_ + start_rotation_);
    }
}

}  // namespace quill::wander_trail
