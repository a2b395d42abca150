// The dusk over the farm field at the end of a normal day: the location's night picture laid over
// the field, ever less transparent as the day's last seconds run out, with a sound when it
// begins.
#pragma once

#include <string>

#include "farm/app/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class Farm;

class NightControl : public quill::kestrel::Control {
public:
    static constexpr char kSettingsPath[] = "root/common/night_control";

    // Takes the farm's time left; "max_alpha" (100) and "start_time" (10 s) of the common
    // document's settings node stay bound, so a designer's edit shows at the next draw. The
    // picture is "data/game/farms/night/" + the farm's location, in the location's group.
    explicit NightControl(Farm& farm);

    void set_time_left(float seconds) { time_left_ = seconds; }
    float time_left() const { return time_left_; }
    // The picture's alpha now: 0 while at least "start_time" is left, then
    // "max_alpha" x (1 - left / "start_time"), rounded.
    int alpha();

    // Covers the parent when added to one.
    void on_attached() override;
    // Nothing while the dusk has not begun; its first draw plays "data/sounds/night" once.
    void on_draw(Brio::Graphics& g) override;

private:
    quill::kestrel::KestrelPropertyHolder settings_;
    ImageHandle image_;
    float time_left_;
    bool sound_played_ = false;
};

}  // namespace sun_vale
