// The engine's sound and music functions: sounds by name with user counts, play handles, random
// variants, and music by id, over the application's sound manager and music interface.
#pragma once

#include <string>

namespace quill::kestrel {

// Sound ids are the sound manager's (-1 for none); handles are this layer's (0 for none).
// Names are relative paths with or without extension, with "/" or "\".

// Loads the sound (one more user) and answers its id, or -1. A name that failed once answers
// -1 at once unless `force`; a forced load of a missing sound writes a silent placeholder in
// designer mode and logs the failure.
int load_sound(const std::string& name, bool force);
// Drops one user; the last one unloads the sound. -1 does nothing.
void release_sound(int id);
// Plays an instance of the sound; the handle, or 0 when nothing played.
int play_sound(int id, bool looping);
// Loads, plays and lets go of the sound: it stays loaded only while other users hold it.
int play_sound_by_name(const std::string& name, bool looping, bool force);
// Plays one of the variants name_0, name_1, ... (the name itself when there are none).
int play_random_sound(const std::string& name, bool looping);
void stop_sound(int handle);
bool is_sound_playing(int handle);
void set_sound_position(int handle, float seconds);
void fade_in_sound(int handle, double speed);
void fade_out_sound(int handle, bool stop_when_done, double speed);
void set_sound_volume(int handle, double volume);
void set_sound_volume_percent(int handle, int percent);
double sound_volume(int handle);
// Seconds.
float sound_length(int id);
// Writes a silent 50-byte WAVE file at `path` (with extension) when nothing has that name, in
// designer mode only, and only inside the current (data) folder.
void create_missing_sound_file(const std::string& path);

// Music: ids 0, 1, 2, ... for the songs loaded; -1 when a load fails (which uses up no id).
int load_music(const std::string& file_name);
void unload_music(int id);
void play_music(int id, int offset, bool no_loop);
void stop_music(int id);
void pause_all_music();
void resume_all_music();
bool is_music_playing(int id);
void fade_in_music(int id, int offset, double speed, bool no_loop);
void fade_out_music(int id, bool stop_when_faded, double speed);
void set_music_song_volume(int id, int percent);

// The game's volumes in percent (0 to 100).
void set_sfx_volume(int percent);
void set_music_volume(int percent);

// Forgets the user counts, failed names, handles and music ids (tests start from a clean state).
void reset_sound_state();

}  // namespace quill::kestrel
