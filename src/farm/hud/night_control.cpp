// The dusk over the farm field.
#include "farm/hud/night_control.h"

#include <algorithm>

#include "farm/field/farm.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Darkens the field with a picture whose alpha follows the time left, which set_time supplies.
// Drawing and alpha() use the same test against start_time_, so picture and sound begin together.
// Both settings are bound to members and may change between draws.
NightControl::NightControl(Farm& farm) : time_left_(farm.time_left()), settings_(kSettingsPath, true) {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    set_dimensions(host ? Dimensions{host->GetAppWidth(), host->GetAppHeight()} : Dimensions{1024, 768});
    image_ = SVResourceManager::instance().get_image(farm.location(), "data/game/farms/night/" + farm.location());
    settings_.get_int("max_alpha", 100, quill::properties::make_value_updater(&max_alpha_));
    // Offered to the designer as a number with a fraction, used in whole seconds.
    settings_.get_float("start_time", 10.0f, quill::properties::make_value_updater(&start_time_));
    time_left_ = farm.time_left();
    night_sound_ = quill::kestrel::load_sound(kNightSound, true);
}

NightControl::~NightControl() { quill::kestrel::release_sound(night_sound_); }

int NightControl::alpha() const {
    if (start_time_ <= time_left_) return 0;
    // A time left below 0 would darken past "max_alpha".
    const float darkness = std::min(1.0f, 1.0f - time_left_ / static_cast<float>(start_time_));
    // Adding 0.5 before the cast rounds to the nearest whole number. With a maximum of 100, a
    // start of 10 and 4 seconds left, darkness is 0.6 and alpha 60.
    return static_cast<int>(static_cast<float>(max_alpha_) * darkness + 0.5f);
}

void NightControl::on_draw(Brio::Graphics& g) {
    if (!image_ || start_time_ <= time_left_) return;
    if (!night_sound_played_) {
        quill::kestrel::play_sound_by_name(kNightSound, false, true);
        night_sound_played_ = true;
    }
    // The graphics object is shared with whatever draws next, so its colour and colorize flag are
    // saved here and restored after the picture.
    const Brio::Color color = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, alpha()));
    g.DrawImage(image_.get(), 0, 0);
    g.SetColor(color);
    g.SetColorizeImages(colorize);
}

}  // namespace sun_vale
