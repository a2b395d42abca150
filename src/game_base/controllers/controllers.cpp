// The controllers of the game layer.
#include "game_base/controllers/controllers.h"

#include "game_base/render/image_renderable.h"

namespace quill::kestrel_game {

namespace {

float unit_clamped(float value) { return !(value > 0) ? 0 : value > 1 ? 1 : value; }

// Frame times summed in floats miss their total by a few units of the last place (0.2 + 0.2 + 0.1
// leaves 1.5e-9 of 0.5): a remainder this small counts as the time used up.
constexpr float kArcTimeSlack = 1e-5f;

}  // namespace

ArcController::ArcController(const math::Point2<float>& start, const math::Point2<float>& end, float duration)
    : start_(start), end_(end), duration_(duration), time_left_(duration) {
    x_curve_.add_key(start.x, 0);
    x_curve_.add_key(end.x, duration);
    y_curve_.add_key(start.y, 0);
    y_curve_.add_key(end.y, duration);
}

void ArcController::on_update(float seconds) {
    if (time_left_ > 0) time_left_ -= seconds;
    if (!(time_left_ > kArcTimeSlack)) {
        finish();
        return;
    }
    if (!callback_) return;
    const float t = duration_ - time_left_;
    callback_(math::Point2<float>(x_curve_.value_at(t), y_curve_.value_at(t)));
}

ImageRenderableTween::ImageRenderableTween(const boost::shared_ptr<ImageRenderable>& target, float duration)
    : target_(target), duration_(duration), time_left_(duration) {}

void ImageRenderableTween::on_update(float seconds) {
    const boost::shared_ptr<ImageRenderable> target = target_.lock();
    if (!target || target->is_removed()) return end();
    time_left_ -= seconds;
    if (!(time_left_ > 0)) {
        apply_end(*target);
        return end();
    }
    apply(*target, 1 - time_left_ / duration_);
}

void ImageRenderableTween::end() {
    if (on_finished_) on_finished_();
    finish();
}

AlphaImageRenderableController::AlphaImageRenderableController(const boost::shared_ptr<ImageRenderable>& target,
                                                               float from_alpha, float to_alpha, float duration)
    : ImageRenderableTween(target, duration),
      from_alpha_(unit_clamped(from_alpha)),
      to_alpha_(unit_clamped(to_alpha)) {}

void AlphaImageRenderableController::apply(ImageRenderable& target, float done) {
    target.set_alpha(from_alpha_ + (to_alpha_ - from_alpha_) * done);
}

void AlphaImageRenderableController::apply_end(ImageRenderable& target) { target.set_alpha(to_alpha_); }

CoordinatesImageRenderableController::CoordinatesImageRenderableController(
    const boost::shared_ptr<ImageRenderable>& target, const math::Point2<float> from_corners[4],
    const math::Point2<float> to_corners[4], float duration)
    : ImageRenderableTween(target, duration) {
    for (int i = 0; i < 4; ++i) {
        from_corners_[i] = from_corners[i];
        to_corners_[i] = to_corners[i];
    }
}

void CoordinatesImageRenderableController::apply(ImageRenderable& target, float done) {
    math::Point2<float> corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = math::Point2<float>(from_corners_[i].x + (to_corners_[i].x - from_corners_[i].x) * done,
                                         from_corners_[i].y + (to_corners_[i].y - from_corners_[i].y) * done);
    }
    target.set_corners(corners);
}

void CoordinatesImageRenderableController::apply_end(ImageRenderable& target) { target.set_corners(to_corners_); }

WaiterController::WaiterController(float seconds, std::function<void()> on_finished)
    : time_left_(seconds), on_finished_(std::move(on_finished)) {}

void WaiterController::on_update(float seconds) {
    time_left_ -= seconds;
    if (time_left_ > 0) return;
    if (on_finished_) on_finished_();
    finish();
}

}  // namespace quill::kestrel_game
