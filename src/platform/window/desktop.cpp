// Desktop geometry and the screen saver over SDL's display calls.
#include "platform/window/desktop.h"

#include "platform/window/video.h"

#include <SDL.h>

namespace platform::window {

// Asks SDL about display 0 and turns its answers into the layer's own types. Each function checks
// the video layer first, so before it starts sizes are zero, the screen saver reads as not allowed
// and requests do nothing.
Size desktop_size() {
    SDL_DisplayMode mode{};
    if (!video_ready() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

Rect work_area() {
    SDL_Rect area{};
    if (!video_ready()) return {};
    // When SDL cannot tell the usable part, the whole desktop at (0, 0) stands in for it.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
        Size size = desktop_size();
        return {0, 0, size.width, size.height};
    }
    return {area.x, area.y, area.w, area.h};
}

void allow_screen_saver(bool allow) {
    if (!video_ready()) return;
    if (allow) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

bool screen_saver_allowed() { return video_ready() && SDL_IsScreenSaverEnabled(); }

}  // namespace platform::window
