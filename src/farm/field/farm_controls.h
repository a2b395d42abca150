// The controls of a farm's game screen as the farm drives them: the field control, the night
// overlay, the weather indicator and the stat panel. The game's GUI registers the maker at
// start-up; without one a farm makes no controls.
#pragma once

#include <functional>
#include <memory>

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class Farm;
class Vegetation;

class FarmControls {
public:
    virtual ~FarmControls() = default;

    // The field control's step.
    virtual void update_field(float seconds) = 0;
    // A missing night overlay is made over the field, or the one there deleted.
    virtual void show_night(bool shown) = 0;
    virtual bool night_shown() const = 0;
    // Seconds left of the day, for the night overlay and the stat panel.
    virtual void set_time_left(float seconds) = 0;
    // Length of the day in seconds, for the stat panel.
    virtual void set_day_length(float seconds) = 0;
    // The weather indicator shows the kind (0 normal, 1 sun, 2 rain) when there is one.
    virtual void show_weather(int weather) = 0;
    // The field shows the plant's want marker.
    virtual void show_want_water(Vegetation& plant) = 0;
};

// Makes the controls of the farm under the parent: the field control, and outside the day loop
// the night overlay and the weather indicator; the stat panel joins the parent.
using FarmControlsMaker = std::function<std::unique_ptr<FarmControls>(quill::kestrel::Control* parent, Farm& farm)>;

void set_farm_controls_maker(FarmControlsMaker maker);
const FarmControlsMaker& farm_controls_maker();

}  // namespace sun_vale
