// The controllers of the game layer.
#include "game_base/controllers/controllers.h"

#include "game_base/render/image_renderable.h"

namespace quill::kestrel_game {

namespace {

float unit_clamped(float value) { return !(value > 0) ? 0 : value > 1 ? 1 : value; }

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
    if (!(time_left_ > 0)) {
        finish();
        return;
    }
    if (!callback_) return;
    const float t = duration_ - time_left_;
    callback_(math::Point2<float>(x_curve_.value_at(t), y_curve_.value_at(t)));
}

AlphaImageRenderableController::AlphaImageRenderableController(const boost::shared_ptr<ImageRenderable>& target,
                                                               float from_alpha, float to_alpha, float duration)
    : target_(target),
      from_alpha_(unit_clamped(from_alpha)),
      to_alpha_(unit_clamped(to_alpha)),
      duration_(duration),
      time_left_(duration) {}

void AlphaImageRenderableController::on_update(float seconds) {
    const boost::shared_ptr<ImageRenderable> target = target_.lock();
    if (!target || target->is_removed()) {
        if (on_finished_) on_finished_();
        finish();
        return;
    }
    time_left_ -= seconds;
    if (!(time_left_ > 0)) {
        target->set_alpha(to_alpha_);
        if (on_finished_) on_finished_();
        finish();
        return;
    }
    target->set_alpha(from_alpha_ + (to_alpha_ - from_alpha_) * (1 - time_left_ / duration_));
}

CoordinatesImageRenderableController::CoordinatesImageRenderableController(
    const boost::shared_ptr<ImageRenderable>& target, const math::Point2<float> from_corners[4],
    const math::Point2<float> to_corners[4], float duration)
    : target_(target), duration_(duration), time_left_(duration) {
    for (int i = 0; i < 4; ++i) {
        from_corners_[i] = from_corners[i];
        to_corners_[i] = to_corners[i];
    }
}

void CoordinatesImageRenderableController::on_update(float seconds) {
    const boost::shared_ptr<ImageRenderable> target = target_.lock();
    if (!target || target->is_removed()) {
        if (on_finished_) on_finished_();
        finish();
        return;
    }
    time_left_ -= seconds;
    if (!(time_left_ > 0)) {
        target->set_corners(to_corners_);
        if (on_finished_) on_finished_();
        finish();
        return;
    }
    const float k = 1 - time_left_ / duration_;
    math::Point2<float> corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = math::Point2<float>(from_corners_[i].x + (to_corners_[i].x - from_corners_[i].x) * k,
                                         from_corners_[i].y + (to_corners_[i].y - from_corners_[i].y) * k);
    }
    target->set_corners(corners);
}

WaiterController::WaiterController(float seconds, std::function<void()> on_finished)
    : time_left_(seconds), on_finished_(std::move(on_finished)) {}

void WaiterController::on_update(float seconds) {
    time_left_ -= seconds;
    if (time_left_ > 0) return;
    if (on_finished_) on_finished_();
    finish();
}

}  // namespace quill::kestrel_game
