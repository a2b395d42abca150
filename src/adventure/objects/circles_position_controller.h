// Moves the slots of a circles ring: every slot follows the path of the animation's object
// "position", turned about the path's start by its own angle (first slot `angle`, each next one
// `angle between circles` more). Opening runs the animation forward in `open time` seconds,
// closing back in `close time`, each from the time reached.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "game_base/controllers/base_controller.h"
#include "quill/math/point2.h"

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::wander_trail {

class CirclesPositionController : public kestrel_game::BaseController {
public:
    enum State { closed = 0, opening = 1, closing = 2, opened = 3 };

    CirclesPositionController(const boost::shared_ptr<kestrel::a3d::Animation>& animation, float angle,
                              float angle_between_circles);

    void start_opening() { state_ = opening; }
    void start_closing() { state_ = closing; }
    int state() const { return state_; }
    float time() const { return time_; }

    void set_angle(float angle) { angle_ = angle; }
    void set_angle_between_circles(float angle) { angle_between_circles_ = angle; }
    void set_open_time(float seconds) { open_time_ = seconds; }
    void set_close_time(float seconds) { close_time_ = seconds; }

    // Slot `index` at the current time and at the end of the path.
    math::Vector2<float> position(int index) const;
    math::Vector2<float> final_position(int index) const;
    // 0 to 1; 1 for a path without play time.
    float progress() const;

protected:
    void on_update(float seconds) override;

private:
    math::Vector2<float> position_at(int index, float time) const;

    int state_ = closed;
    boost::shared_ptr<kestrel::a3d::Animation> animation_;
    float angle_;
    float angle_between_circles_;
    float open_time_ = 1;
    float close_time_ = 1;
    float time_ = 0;
};

}  // namespace quill::wander_trail
