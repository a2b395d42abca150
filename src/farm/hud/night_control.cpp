// The dusk over the farm field.
#include "farm/hud/night_control.h"

#include "farm/field/farm.h"
#include "framework/graphics/graphics.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

NightControl::NightControl(Farm& farm)
    : settings_(kSettingsPath, true),
      image_(SVResourceManager::instance().get_image(farm.location(), "data/game/farms/night/" + farm.location())),
      time_left_(farm.time_left()) {
    settings_.get_int("max_alpha", 100);
    settings_.get_float("start_time", 10.0f);
}

int NightControl::alpha() {
    const float start = settings_.get_float("start_time", 10.0f);
    if (!(time_left_ < start)) return 0;
    const float max_alpha = static_cast<float>(settings_.get_int("max_alpha", 100));
    return static_cast<int>(max_alpha * (1.0f - time_left_ / start) + 0.5f);
}

void NightControl::on_attached() {
    if (parent()) {
        set_position(Point(0, 0));
        set_dimensions(parent()->dimensions());
    }
}

void NightControl::on_draw(Brio::Graphics& g) {
    const float start = settings_.get_float("start_time", 10.0f);
    if (!(time_left_ < start)) return;
    if (!sound_played_) {
        sound_played_ = true;
        quill::kestrel::play_sound_by_name("data/sounds/night", false, false);
    }
    if (!image_) return;
    const Brio::Color color = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, alpha()));
    const Dimensions size = dimensions();
    g.DrawImage(image_.get(), 0, 0, size.width, size.height);
    g.SetColor(color);
    g.SetColorizeImages(colorize);
}

}  // namespace sun_vale
