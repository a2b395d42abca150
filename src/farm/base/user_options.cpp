// The player's options.
#include "farm/base/user_options.h"

#include "farm/base/game_config_values.h"
#include "framework/host/image_host.h"

namespace sun_vale {

// Passes the player's settings straight through to the shared configuration values and keeps no
// copy here. apply_user_options pushes the stored volumes, screen mode and cursor choice into the
// application, while store_screen_mode_option carries the screen mode the other way, so a mode
// changed during play is the one the next apply asks for. The game warnings option is stored and
// read here but not applied to the application.
int music_volume_option() { return static_cast<int>(music_volume_value.get()); }
void set_music_volume_option(int percent) { quill::wander_trail::store_volume(music_volume_value, percent); }
int sound_volume_option() { return sound_volume_value.get(); }
void set_sound_volume_option(int percent) { sound_volume_value.set(percent); }
bool full_screen_option() { return full_screen_value.get(); }
void set_full_screen_option(bool full_screen) { full_screen_value.set(full_screen); }
bool acceleration_option() { return acceleration_value.get(); }
bool custom_cursor_option() { return custom_cursor_value.get(); }
void set_custom_cursor_option(bool enabled) { custom_cursor_value.set(enabled); }
bool game_warnings_option() { return game_warnings_value.get(); }
void set_game_warnings_option(bool enabled) { game_warnings_value.set(enabled); }

void apply_user_options(Brio::ImageHost& application) {
    // Dividing by 100.0 keeps the fraction: a stored 75 is applied as 0.75, where integer division
    // would give 0.
    application.ApplyMusicVolume(music_volume_option() / 100.0);
    application.ApplySoundVolume(sound_volume_option() / 100.0);
    // The accelerated display is always supported here.
    const bool accelerated = acceleration_option();
    const bool windowed = !full_screen_option();
    if (windowed != application.IsWindowed() || accelerated != application.Is3D()) {
        application.ChangeScreenMode(windowed, accelerated, false);
    }
    application.SetCustomCursorsEnabled(custom_cursor_option());
}

void store_screen_mode_option(const Brio::ImageHost& application) { set_full_screen_option(!application.IsWindowed()); }

}  // namespace sun_vale
