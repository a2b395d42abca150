// The day timer of the head-up display on the farm field: a 3D timer that runs from its first
// frame at the day's start to its last when the time is up, ticking in the last five seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class PropertyControlHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class TimeControl : public quill::kestrel::Control {
public:
    static constexpr char kTimerAnimation[] = "data/game/whether_time_ctrl/a3dtimer/timer.a3d";
    static constexpr char kTickSound[] = "data/sounds/tick";

    // Added to the parent, laid out from the language document's node at the path.
    TimeControl(quill::kestrel::Control* parent, const std::string& path);
    ~TimeControl() override;

    void set_day_length(float seconds) { day_length_ = seconds; }
    float day_length() const { return day_length_; }
    // Below 5 s each new whole second ticks once, while the timer exists.
    void set_time_left(float seconds);
    float time_left() const { return time_left_; }
    // Ticks played so far.
    std::int32_t ticks() const { return ticks_; }
    // The share of the day gone, 0 to 1; 0 for a day without length.
    float day_fraction() const;
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& timer() const { return timer_; }
    // The animation time the next draw shows.
    float timer_time() const;

    void on_draw(Brio::Graphics& g) override;

private:
    float day_length_ = 0.0f;
    std::int32_t last_tick_ = 0;
    std::int32_t ticks_ = 0;
    float time_left_ = 0.0f;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> timer_;
};

}  // namespace sun_vale
