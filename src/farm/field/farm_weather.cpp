// The farm's weather: the kind of each day, the day's rain plan and the rain itself.
#include "farm/field/farm.h"

#include "farm/field/farm_controls.h"
#include "farm/field/rain.h"
#include "farm/rules/game.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Before this game day every day is normal.
constexpr std::int32_t kFirstChangingWeatherDay = 5;

// Any value other than sun or rain gets the normal node.
const char* weather_suffix(std::int32_t weather) {
    switch (weather) {
    case whether_sun: return "/wheather/sun";
    case whether_rain: return "/wheather/rain";
    default: return "/wheather/normal";
    }
}

}  // namespace

void Farm::bind_weather_holder(const std::string& suffix) {
    weather_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/rain/" + location_ + suffix, true);
}

// The remainder 0, 1 or 2 matches the values of WhetherType. The controls may not exist yet, so
// they are told only when present.
void Farm::draw_weather() {
    weather_chosen_ = true;
    weather_ = game_->day() < kFirstChangingWeatherDay ? whether_normal : platform::rand() % 3;
    if (controls_) controls_->show_weather(weather_);
}

// Plans the rain from weather_ as it stands, so the day's weather must be drawn before this call.
void Farm::set_up_weather() {
    bind_weather_holder(weather_suffix(weather_));
    quill::kestrel::KestrelPropertyHolder& holder = *weather_holder_;
    const float r = quill::kestrel::random_float(0.0f, 1.0f);
    // The property is the chance of rain: at 0.3 it rains when the draw is 0.3 or less. The
    // default of 1 makes rain certain.
    rain_today_ = holder.get_float("koef_rain_be", 1.0f) >= r;
    const float start_max = holder.get_float("time_start_max_rain", 3.0f);
    const float start_min = holder.get_float("time_start_min_rain", 1.0f);
    rain_start_delay_ = quill::kestrel::random_float(start_min, start_max);
    const float length_max = holder.get_float("time_lenght_max_rain", 3.0f);
    const float length_min = holder.get_float("time_lenght_min_rain", 1.0f);
    rain_duration_ = quill::kestrel::random_float(length_min, length_max);
    rain_started_ = false;
}

// With a delay of 1, a length of 2 and steps of 0.5, the rain starts on the second call, which
// already takes 0.5 off the length, and stops on the fifth.
void Farm::update_rain(float seconds) {
    if (rain_today_) {
        if (!rain_started_) rain_start_delay_ -= seconds;
        if (rain_start_delay_ <= 0.0f && !rain_started_) {
            rain_started_ = true;
            rain_->start();
        }
        if (rain_started_) {
            rain_duration_ -= seconds;
            if (rain_duration_ <= 0.0f) {
                rain_->stop();
                // Ends the plan for the day, so later calls skip this block and is_raining turns
                // false at once.
                rain_today_ = false;
            }
        }
    }
    // Runs on dry days and after the stop too, so the rain object keeps receiving time.
    rain_->update(seconds);
}

bool Farm::is_raining() const { return rain_today_ && rain_->drop_count() > 0; }

}  // namespace sun_vale
