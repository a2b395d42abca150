// The player's options: accessors over the user configuration, applied to the running
// application at start-up and after the options screen.
#pragma once

namespace Brio {
class ImageHost;
}

namespace sun_vale {

// Each call reads or writes the user store at once; the file follows when the store is saved.
int music_volume_option();  // percent, 0 to 100
void set_music_volume_option(int percent);
int sound_volume_option();  // percent, 0 to 100
void set_sound_volume_option(int percent);
bool full_screen_option();
void set_full_screen_option(bool full_screen);
bool acceleration_option();  // no screen writes it
bool custom_cursor_option();
void set_custom_cursor_option(bool enabled);
bool game_warnings_option();
void set_game_warnings_option(bool enabled);

// Sets the application's music and sound volumes (percent / 100), changes the screen mode only
// when the wanted windowed or accelerated state differs from the current one, and switches the
// game's custom cursors.
void apply_user_options(Brio::ImageHost& application);

// After the main loop: remembers the screen mode the player ended in (full screen unless the
// application runs windowed).
void store_screen_mode_option(const Brio::ImageHost& application);

}  // namespace sun_vale
