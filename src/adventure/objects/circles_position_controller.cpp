// The circles ring's slot paths.
#include "adventure/objects/circles_position_controller.h"

#include <cmath>

#include "kestrel/a3d/animation.h"

namespace quill::wander_trail {

// Moves a clock along an animation path and turns the point found there by a per-slot angle.
// on_update drives the shared time_ up while opening and down while closing, and settles the state
// at either end. The position methods read the path at that time or at its end, so slots differ by
// angle alone.
CirclesPositionController::CirclesPositionController(const boost::shared_ptr<kestrel::a3d::Animation>& animation,
                                                     float angle, float angle_between_circles)
    : animation_(animation), angle_(angle), angle_between_circles_(angle_between_circles) {}

void CirclesPositionController::on_update(float seconds) {
    const float duration = animation_ ? animation_->play_time() : 0.0f;
    if (state_ == opening) {
        // A zero opening time (or an empty path) opens at once.
        time_ = open_time_ > 0 && duration > 0 ? time_ + seconds * duration / open_time_ : duration;
        if (time_ >= duration) {
            time_ = duration;
            state_ = opened;
        }
    } else if (state_ == closing) {
        // Closing goes on from the time_ reached, so a ring turned back halfway does not jump.
        // With play time 2 and close_time_ 0.5, a step of 0.1 seconds takes off 0.1 * 2 / 0.5 =
        // 0.4.
        time_ = close_time_ > 0 && duration > 0 ? time_ - seconds * duration / close_time_ : 0.0f;
        if (time_ <= 0) {
            time_ = 0;
            state_ = closed;
        }
    }
}

math::Vector2<float> CirclesPositionController::position_at(int index, float time) const {
    if (!animation_) return math::Vector2<float>(0, 0);
    const math::Point2<float> start = animation_->object_position("position", 0);
    const math::Point2<float> now = animation_->object_position("position", time);
    const float x = now.x - start.x;
    const float y = now.y - start.y;
    // The turn applies to the displacement from the path's start, so slots share that start. With
    // angle_ 0, a quarter turn between circles and displacement (10, 0), slot 1 stands at start +
    // (0, 10).
    const float a = static_cast<float>(index) * angle_between_circles_ + angle_;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return math::Vector2<float>(start.x + c * x - s * y, start.y + c * y + s * x);
}

math::Vector2<float> CirclesPositionController::position(int index) const { return position_at(index, time_); }

math::Vector2<float> CirclesPositionController::final_position(int index) const {
    return position_at(index, animation_ ? animation_->play_time() : 0.0f);
}

float CirclesPositionController::progress() const {
    const float duration = animation_ ? animation_->play_time() : 0.0f;
    return duration > 0 ? time_ / duration : 1.0f;
}

}  // namespace quill::wander_trail
