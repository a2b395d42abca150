// Cursors over SDL's cursor calls; cursors made before the video layer ended are left to it.
#include "platform/window/cursor.h"

#include "platform/window/video.h"
#include "platform/window/video_state.h"

#include <SDL.h>

#include <vector>

namespace platform::window {

std::unique_ptr<Cursor> Cursor::system(SystemCursor shape) {
    if (!video_ready()) return nullptr;
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    switch (shape) {
    case SystemCursor::Arrow: id = SDL_SYSTEM_CURSOR_ARROW; break;
    case SystemCursor::TextBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
    case SystemCursor::No: id = SDL_SYSTEM_CURSOR_NO; break;
    case SystemCursor::SizeAll: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
    case SystemCursor::SizeNeSw: id = SDL_SYSTEM_CURSOR_SIZENESW; break;
    case SystemCursor::SizeNs: id = SDL_SYSTEM_CURSOR_SIZENS; break;
    case SystemCursor::SizeNwSe: id = SDL_SYSTEM_CURSOR_SIZENWSE; break;
    case SystemCursor::SizeWe: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
    case SystemCursor::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
    case SystemCursor::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
    }
    SDL_Cursor* cursor = SDL_CreateSystemCursor(id);
    if (!cursor) return nullptr;
    return std::unique_ptr<Cursor>(new Cursor(cursor, detail::state().generation));
}

std::unique_ptr<Cursor> Cursor::monochrome(const std::uint8_t* and_mask, const std::uint8_t* xor_mask, int width,
                                           int height, int hot_x, int hot_y) {
    if (!video_ready() || !and_mask || !xor_mask || width <= 0 || height <= 0 || width % 8 != 0) return nullptr;
    // SDL's pair is (data, mask): 1 1 black, 0 1 white, 0 0 transparent, 1 0 inverted.
    std::size_t bytes = std::size_t(width / 8) * std::size_t(height);
    std::vector<Uint8> data(bytes), mask(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        mask[i] = Uint8(~and_mask[i]);
        data[i] = Uint8((~and_mask[i] & ~xor_mask[i]) | (and_mask[i] & xor_mask[i]));
    }
    SDL_Cursor* cursor = SDL_CreateCursor(data.data(), mask.data(), width, height, hot_x, hot_y);
    if (!cursor) return nullptr;
    return std::unique_ptr<Cursor>(new Cursor(cursor, detail::state().generation));
}

Cursor::~Cursor() {
    // The video layer's end frees every cursor it made.
    if (video_ready() && generation_ == detail::state().generation) SDL_FreeCursor(cursor_);
}

void set_cursor(const Cursor* cursor) {
    if (!video_ready()) return;
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    if (cursor->generation_ != detail::state().generation) return;
    SDL_SetCursor(cursor->cursor_);
    SDL_ShowCursor(SDL_ENABLE);
}

bool cursor_shown() { return video_ready() && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

Point cursor_position(const Window& window) {
    Point p;
    if (!video_ready() || !window.sdl_window()) return p;
    // Headless drivers know no desktop: their mouse position is the only one there is.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headless = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
    if (headless || SDL_GetMouseFocus() == window.sdl_window()) {
        SDL_GetMouseState(&p.x, &p.y);
        return p;
    }
    SDL_GetGlobalMouseState(&p.x, &p.y);
    Point origin = window.position();
    p.x -= origin.x;
    p.y -= origin.y;
    return p;
}

void set_cursor_position(const Window& window, int x, int y) {
    if (video_ready() && window.sdl_window()) SDL_WarpMouseInWindow(window.sdl_window(), x, y);
}

bool cursor_over(const Window& window) {
    return video_ready() && window.sdl_window() && SDL_GetMouseFocus() == window.sdl_window();
}

void capture_mouse(bool on) {
    if (video_ready()) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform::window
