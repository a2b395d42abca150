// The process's main window as tools outside the window system reach it: the keyboard focus
// handed back to it and its native handle.
#pragma once

#include <cstdint>

namespace platform::window {

class Window;

// The application's main window; null forgets it (the application's end, tests). The thread
// that sets it is the window's own.
void set_main_window(Window* window);
Window* main_window();
// Whether the caller runs on the thread that set the main window (false without one).
bool on_main_window_thread();
// Raises the main window when another window holds the keyboard; nothing without one.
void focus_main_window();
// The desktop system's handle of the main window (an X11 window id or a Wayland surface); 0
// without a window or under a video driver that has none (the dummy driver of tests).
std::uintptr_t main_window_handle();

}  // namespace platform::window
