// The primary screen as windows are placed on it, and whether the screen saver may start.
#pragma once

#include "platform/window/window.h"

namespace platform::window {

// The primary screen's size in pixels; 0 by 0 when the video layer is not started.
Size desktop_size();
// The part of the primary screen that panels and docks leave to windows.
Rect work_area();

// Lets the system's screen saver start while the program runs, or holds it off.
void allow_screen_saver(bool allow);
bool screen_saver_allowed();

}  // namespace platform::window
