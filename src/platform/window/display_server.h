// What the display server itself says of a window, beyond what SDL keeps of it.
#pragma once

#include "platform/window/window.h"

struct SDL_Window;

namespace platform::window::detail {

// The client area's size as the display server has it. SDL keeps the size it asked for: without
// a window manager a full-screen request is never carried out, and SDL still answers the
// desktop's size while the window keeps its old one.
Size real_client_size(SDL_Window* window);

// A full-screen window that nothing made full screen (no window manager, so no one answers the
// request) is moved over its display and sized to it here. True when the window was moved.
bool cover_display_unmanaged(SDL_Window* window);

}  // namespace platform::window::detail
