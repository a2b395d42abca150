// The player's options, registered with the user store before main.
#include "adventure/core/options_values.h"

#include <algorithm>

namespace quill::wander_trail {

// Defines the player's options as global objects, each tied to a configuration path and a default,
// with two helpers that keep volumes within 0 to 100 percent on the way in and out.
kestrel::UserConfigValue<unsigned int> sfx_volume_value("options/@sfx_volume", 75u);
kestrel::UserConfigValue<unsigned int> music_volume_value("options/@music_volume", 50u);
kestrel::UserConfigValue<bool> full_screen_value("options/@full_screen", true);
kestrel::UserConfigValue<bool> acceleration_3d_value("options/@acceleration_3d", true);
kestrel::UserConfigValue<bool> wide_screen_value("options/@wide_screen", true);
kestrel::UserConfigValue<bool> custom_cursor_value("options/@custom_cursor", true);

// Clamped while still signed: -5 stores 0, whereas casting first would turn it into a huge number
// and store 100.
void store_volume(kestrel::UserConfigValue<unsigned int>& value, int percent) {
    value.set(static_cast<unsigned int>(std::clamp(percent, 0, 100)));
}

// Cut again for values that were not stored through store_volume: 75 gives 0.75, 250 gives 1.0.
double volume_fraction(const kestrel::UserConfigValue<unsigned int>& value) {
    return std::min(value.get(), 100u) / 100.0;
}

}  // namespace quill::wander_trail
