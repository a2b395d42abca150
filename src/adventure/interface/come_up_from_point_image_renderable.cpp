// The rising picture.
#include "adventure/interface/come_up_from_point_image_renderable.h"

#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace quill::wander_trail {

// Moves a picture along a straight line and scales it by the share of the path covered. Each
// update turns speed and time into a new progress between 0 and 1, derives the rounded position
// from it, and then raises the speed. Drawing uses only that position and progress. On reaching 1
// the renderable removes itself and hands control to the arrival function.
ComeUpFromPointImageRenderable::ComeUpFromPointImageRenderable(const boost::shared_ptr<Brio::Image>& picture,
                                                               const math::Point2<int>& start,
                                                               const math::Point2<int>& target, float speed)
    : picture_(picture), start_(start), target_(target), position_(start), speed_(speed) {}

ComeUpFromPointImageRenderable::~ComeUpFromPointImageRenderable() = default;

void ComeUpFromPointImageRenderable::on_update(float seconds) {
    if (is_removed()) return;
    const float dx = static_cast<float>(target_.x - start_.x);
    const float dy = static_cast<float>(target_.y - start_.y);
    const float length = std::hypot(dx, dy);
    if (length > 0) {
        const float left =
            std::hypot(static_cast<float>(target_.x - position_.x), static_cast<float>(target_.y - position_.y));
        // The distance already covered is the length minus what is left. On a path of 100 with 60
        // left, speed 200 and 0.1 s give 20 + 40 = 60, so the progress is 0.6.
        float covered = speed_ * seconds + (length - left);
        // Clamping makes the division give exactly 1, which the exact comparison below relies on.
        if (covered > length) covered = length;
        progress_ = covered / length;
    } else {
        // A path of no length is over at once.
        progress_ = 1;
    }
    position_ = math::Point2<int>(static_cast<int>(std::lround(static_cast<float>(start_.x) + dx * progress_)),
                                  static_cast<int>(std::lround(static_cast<float>(start_.y) + dy * progress_)));
    // The speed grows after the move, so this step still used the old one.
    speed_ += seconds * acceleration_;
    if (progress_ != 1) return;
    // The function may drop the last owner of this renderable's holder, so it runs last.
    remove();
    // Moving the function into a local keeps it alive while it runs, even if the call destroys
    // this object and its members.
    if (auto on_arrival = std::move(on_arrival_)) on_arrival();
}

void ComeUpFromPointImageRenderable::on_draw(Brio::Graphics& g) {
    if (!picture_) return;
    // Adding 0.5 rounds to the nearest pixel: a width of 75 at progress 0.5 gives 38. At progress
    // 0 both sides are 0 and nothing is drawn.
    const int w = static_cast<int>(static_cast<float>(picture_->GetWidth()) * progress_ + 0.5f);
    const int h = static_cast<int>(static_cast<float>(picture_->GetHeight()) * progress_ + 0.5f);
    if (w <= 0 || h <= 0) return;
    g.DrawImage(picture_.get(), position_.x, position_.y, w, h);
}

}  // namespace quill::wander_trail
