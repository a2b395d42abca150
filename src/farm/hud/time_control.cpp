// The day timer.
#include "farm/hud/time_control.h"

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {
// Shows the time left in a day by posing an animation, and ticks through the last seconds.
// set_time_left stores the time and plays the ticks, and on_draw derives the pose from the stored
// time. Without the animation the time is still kept, but nothing ticks or is drawn.
constexpr float kTickBelowSeconds = 5.0f;
}

TimeControl::TimeControl(quill::kestrel::Control* parent, const std::string& path)
    : Control(parent, path, quill::kestrel::kLangPropertyManagerId),
      holder_(
          std::make_unique<quill::kestrel::PropertyControlHolder>(this, path, quill::kestrel::kLangPropertyManagerId)) {
    if (const AnimationHandle animation = SVResourceManager::instance().get_animation("common", kTimerAnimation)) {
        timer_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
        timer_->set_animation(animation);
    }
}

TimeControl::~TimeControl() = default;

void TimeControl::set_time_left(float seconds) {
    time_left_ = seconds;
    if (!timer_ || seconds >= kTickBelowSeconds) return;
    // One tick per whole second, however often this is called: after 4.9 has ticked, 4.2 is silent
    // and 3.9 ticks again. Exactly 5 is still silent.
    const auto whole = static_cast<std::int32_t>(std::trunc(seconds));
    if (whole == last_tick_) return;
    last_tick_ = whole;
    ++ticks_;
    quill::kestrel::play_sound_by_name(kTickSound, false, false);
}

float TimeControl::day_fraction() const {
    // A day without length has not started: the timer stands at its first frame.
    if (!(day_length_ > 0.0f)) return 0.0f;
    // With a length of 120 and 30 left this is 0.75, so an 8 second animation is posed at 6.
    return (day_length_ - time_left_) / day_length_;
}

float TimeControl::timer_time() const { return timer_ ? timer_->play_time() * day_fraction() : 0.0f; }

void TimeControl::on_draw(Brio::Graphics& g) {
    if (!timer_) return;
    timer_->set_time(timer_time());
    timer_->render(g);
}

}  // namespace sun_vale
