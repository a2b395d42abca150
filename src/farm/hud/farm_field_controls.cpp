// The farm's controls of the game screen.
#include "farm/hud/farm_field_controls.h"

#include "farm/field/farm.h"
#include "farm/hud/field_control.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/night_control.h"
#include "farm/hud/whether_time_control.h"
#include "farm/rules/game.h"

namespace sun_vale {

// The initializer list builds field_ before the body runs, and the body relies on that: show_night
// hangs the overlay on the field through field_. In the day loop night_ and weather_ stay null.
FarmFieldControls::FarmFieldControls(quill::kestrel::Control* parent, Farm& farm)
    : farm_(&farm), field_(std::make_unique<FieldControl>(parent, farm)) {
    if (!farm.day_loop()) {
        show_night(true);
        weather_ = std::make_unique<WhetherTimeControl>(parent, WhetherTimeControl::kSkinPath, farm.location());
    }
    // The field has taken the game's panel as its child.
    if (Game* game = farm.game()) stat_panel_ = boost::dynamic_pointer_cast<ItemStatControl>(game->item_stat_control());
}

FarmFieldControls::~FarmFieldControls() {
    // The panel belongs to the game and outlives the screen.
    if (stat_panel_) stat_panel_->detach_from_parent();
    // The field holds the night overlay by raw pointer from add_child, so the overlay goes first
    // and the field last.
    night_.reset();
    weather_.reset();
    field_.reset();
}

void FarmFieldControls::update_field(float seconds) { field_->update(seconds); }

// Calling it again with true keeps the overlay that is already there, so its state is not reset;
// false destroys it, and a later true builds a new one.
void FarmFieldControls::show_night(bool shown) {
    if (!shown) {
        night_.reset();
        return;
    }
    if (night_) return;
    night_ = std::make_unique<NightControl>(*farm_);
    field_->add_child(night_.get());
}

// Either receiver may be absent and is then skipped, so the farm can call this in any mode.
void FarmFieldControls::set_time_left(float seconds) {
    if (night_) night_->set_time(seconds);
    if (stat_panel_) stat_panel_->set_time_left(seconds);
}

void FarmFieldControls::set_day_length(float seconds) {
    if (stat_panel_) stat_panel_->set_day_length(seconds);
}

void FarmFieldControls::show_weather(int weather) {
    if (weather_) weather_->set(weather);
}

void FarmFieldControls::show_want_water(Vegetation& plant) { field_->show_water_progress(plant); }

}  // namespace sun_vale
