// The process's sound output: one audio device (44.1 kHz, stereo, 16-bit) fed by one mixer.
#pragma once

#include <cstdint>

namespace platform::audio {

class Mixer;

// Opens the output at the first call and counts the users; every successful call is matched by
// close_output. The configured driver is tried first (SDL_AUDIODRIVER, else SDL's own order),
// without the ALSA library's reports on stderr; when it opens no device, SDL's dummy driver
// plays in silence. Null when not even that opens (nothing is counted then).
Mixer* open_output();
void close_output();

// The open output's mixer, or null.
Mixer* output_mixer();

// Whether the open output is the silent fallback (no sound device could be opened).
bool output_is_silent();

// Starts or pauses the device's pull of samples. While paused the mixer stands still and is
// rendered only by direct render calls, which is how tests check what the voices produce.
void set_output_running(bool running);

// A scenario's output: with true (before the output opens) no device is opened, so no audio
// thread pulls the mixer on the wall clock; advance_output pulls it instead, by the scenario's
// own clock, and sounds and music end at the same update on every machine; nothing is heard.
void set_output_pulled(bool pulled);
// Mixes the frames of that many milliseconds (fractions of a frame carried to the next call)
// on a pulled output; nothing otherwise.
void advance_output(std::uint32_t milliseconds);

// The system wave-output volume, 0 to 65535 (65535 at start). It is the open output's master
// gain; it is kept while no output is open and applied when one opens.
std::uint32_t system_volume();
void set_system_volume(std::uint32_t volume);

}  // namespace platform::audio
