// The arc path of flying things.
#include "farm/base/visuals/interpolator_manager.h"

namespace sun_vale {

// Lays three keys over the duration for a clock to read; changed ends, height or duration move the
// curve only at the next rebuild.
InterpolatorManager::InterpolatorManager() : curve_(new Curve) {
    curve_->set_start_tangent(Vector());
    curve_->set_end_tangent(Vector());
}

void InterpolatorManager::rebuild() {
    curve_->clear_keys();
    curve_->add_key(start_, 0);
    // With the default values this is (500, 370) at 5 seconds.
    curve_->add_key(Vector((start_.x + end_.x) * 0.5f, (start_.y + end_.y) * 0.5f - height_), duration_ * 0.5f);
    curve_->add_key(end_, duration_);
}

void InterpolatorManager::advance(float dt) {
    elapsed_ += dt;
    if (elapsed_ > duration_) elapsed_ = duration_;
}

float InterpolatorManager::progress() const { return duration_ == 0 ? 1.0f : elapsed_ / duration_; }

}  // namespace sun_vale
