// The whirl of a picture into its target.
#include "adventure/objects/whirl_move_image_renderable_controller.h"

#include <algorithm>
#include <cmath>

#include "game_base/helpers/line_intersection.h"
#include "game_base/render/image_renderable.h"

namespace quill::wander_trail {

namespace {

// Spins a picture's quad about its centre while moving and scaling it into a target rectangle. The
// first update records the starting corners, both centres and the final scale; each update then
// places the quad from those fixed values and the share of time used, so rounding errors do not
// build up from frame to frame. The whirl ends when its time has run out or the picture has gone.
float whirl_distance(const math::Point2<float>& a, const math::Point2<float>& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

// The picture is held weakly, so the whirl does not keep it alive. Its corners are not read until
// the first update.
WhirlMoveImageRenderableController::WhirlMoveImageRenderableController(
    const boost::weak_ptr<kestrel_game::ImageRenderable>& target, const math::Point2<int>& target_position,
    const math::Dimensions2<int>& target_size, int turns, float duration)
    : target_(target),
      target_position_(target_position),
      target_size_(target_size),
      turns_(turns),
      duration_(duration),
      remaining_(duration) {}

void WhirlMoveImageRenderableController::take_start(kestrel_game::ImageRenderable& target) {
    started_ = true;
    kestrel_game::fix_corners(target);
    target.corners(corners_);
    // A flat quad has no crossing of its diagonals: the mean of its corners stands in.
    if (!math::line_intersection(corners_[0], corners_[2], corners_[1], corners_[3], centre_)) {
        centre_ = math::Point2<float>((corners_[0].x + corners_[1].x + corners_[2].x + corners_[3].x) / 4,
                                      (corners_[0].y + corners_[1].y + corners_[2].y + corners_[3].y) / 4);
    }
    // The halves are integer divisions: a target at (600, 40) sized 51 by 51 has its centre at
    // (625, 65).
    target_centre_ = math::Point2<float>(static_cast<float>(target_position_.x + target_size_.width / 2),
                                         static_cast<float>(target_position_.y + target_size_.height / 2));
    // Measured along the edges, so a quad that starts out rotated still gives its real size.
    const float width = whirl_distance(corners_[0], corners_[1]);
    const float height = whirl_distance(corners_[1], corners_[2]);
    const float by_width = width > 0 ? static_cast<float>(target_size_.width) / width : 1.0f;
    const float by_height = height > 0 ? static_cast<float>(target_size_.height) / height : 1.0f;
    // The smaller ratio keeps the proportions and fits the picture inside the target: 200 by 100
    // into 50 by 50 gives 0.25 and 0.5, so it ends as 50 by 25.
    end_scale_ = std::min(by_width, by_height);
}

void WhirlMoveImageRenderableController::end() {
    // A copy: the completion may drop the last owner of this controller.
    const std::function<void()> completion = completion_;
    if (completion) completion();
    finish();
}

void WhirlMoveImageRenderableController::on_update(float seconds) {
    if (is_finished()) return;
    const boost::shared_ptr<kestrel_game::ImageRenderable> target = target_.lock();
    if (!target || target->is_removed()) {
        end();
        return;
    }
    if (!started_) take_start(*target);
    // Clamped to exactly 0, which the equality test at the end relies on.
    remaining_ = std::max(remaining_ - seconds, 0.0f);
    // Share of the time used, from 0 to 1: half a second of 2 gives 0.25. A zero duration goes
    // straight to the final place.
    const float a = duration_ > 0 ? 1 - remaining_ / duration_ : 1.0f;
    // With 2 turns and a share of 0.25 this is pi, half a turn. A whole number of turns ends at
    // the starting angle.
    const float angle = static_cast<float>(turns_) * 3.1415927f * 2 * a;
    const float cos_a = std::cos(angle);
    const float sin_a = std::sin(angle);
    const math::Point2<float> c(centre_.x + (target_centre_.x - centre_.x) * a,
                                centre_.y + (target_centre_.y - centre_.y) * a);
    // Runs from 1 down or up to end_scale_: with 0.25 as the end and a share of 0.25 it is 0.25 +
    // 0.75 * 0.75 = 0.8125.
    const float k = end_scale_ + (1 - end_scale_) * (1 - a);
    math::Point2<float> placed[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners_[i].x - centre_.x;
        const float y = corners_[i].y - centre_.y;
        placed[i] = math::Point2<float>((cos_a * x - sin_a * y) * k + c.x, (cos_a * y + sin_a * x) * k + c.y);
    }
    target->set_corners(placed);
    // Tested after the corners are set, so the last frame shows the quad exactly in its final
    // place.
    if (remaining_ == 0) end();
}

}  // namespace quill::wander_trail
