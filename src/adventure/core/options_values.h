// The player's six options of the user configuration, shared by the adventure's options screen and
// the farm's own options: volumes in percent and the display and cursor switches.
#pragma once

#include "kestrel/config/config_value.h"

namespace quill::wander_trail {

extern kestrel::UserConfigValue<unsigned int> sfx_volume_value;    // "options/@sfx_volume", 75
extern kestrel::UserConfigValue<unsigned int> music_volume_value;  // "options/@music_volume", 50
extern kestrel::UserConfigValue<bool> full_screen_value;           // "options/@full_screen", true
extern kestrel::UserConfigValue<bool> acceleration_3d_value;       // "options/@acceleration_3d", true
extern kestrel::UserConfigValue<bool> wide_screen_value;           // "options/@wide_screen", true
extern kestrel::UserConfigValue<bool> custom_cursor_value;         // "options/@custom_cursor", true

// Stores a volume cut to 0..100, so no reader ever sees one outside it.
void store_volume(kestrel::UserConfigValue<unsigned int>& value, int percent);
// The stored volume as the fraction the application's volume setters take.
double volume_fraction(const kestrel::UserConfigValue<unsigned int>& value);

}  // namespace quill::wander_trail
