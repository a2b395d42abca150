// Start and end of the video layer beneath every window: explicit, counted, repeatable.
#pragma once

#include <string>

namespace platform::window {

// Starts the video and event subsystems. Counted: each successful call needs one quit_video.
// Returns false when no video driver could start; video_error() tells why.
bool init_video();

// Ends one init_video. The last one closes the video layer and forgets every queued message,
// timer and key state, so the next init_video starts clean. Windows still open lose their
// system window and stay as empty objects until deleted.
void quit_video();

bool video_ready();
std::string video_error();

// Whether a real screen is there to show windows and boxes on: false under the dummy or
// offscreen driver and when neither DISPLAY nor WAYLAND_DISPLAY is set (tests, CI).
bool display_available();

}  // namespace platform::window
