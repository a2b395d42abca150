// The dusk over the farm field at the end of a normal day: the location's night picture laid over
// the field, ever less transparent as the day's last seconds run out, with a sound when it
// begins.
#pragma once

#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class Farm;

class NightControl : public quill::kestrel::Control {
public:
    static constexpr char kSettingsPath[] = "root/common/night_control";
    static constexpr char kNightSound[] = "data/sounds/night";

    // Takes the farm's time left and covers the application's screen. "max_alpha" (100) and
    // "start_time" (10 s, whole seconds) of the common document's settings node stay bound, so a
    // designer's edit shows at the next draw. The picture is "data/game/farms/night/" + the
    // farm's location, in the location's group.
    explicit NightControl(Farm& farm);
    ~NightControl() override;

    void set_time(float seconds) { time_left_ = seconds; }
    float time_left() const { return time_left_; }
    int max_alpha() const { return max_alpha_; }
    int start_time() const { return start_time_; }
    // The picture's alpha now: 0 while at least "start_time" is left, then
    // "max_alpha" x (1 - left / "start_time"), rounded.
    int alpha() const;

    // Nothing without a picture or while the dusk has not begun; the first draw of the dusk plays
    // the night sound, once in the control's life.
    void on_draw(Brio::Graphics& g) override;

private:
    float time_left_;
    int max_alpha_ = 100;
    int start_time_ = 10;
    ImageHandle image_;
    // Held for the control's life, so the dusk's play finds it loaded.
    int night_sound_ = -1;
    bool night_sound_played_ = false;
    quill::kestrel::KestrelPropertyHolder settings_;
};

}  // namespace sun_vale
