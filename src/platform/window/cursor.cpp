// Cursors over SDL's cursor calls; cursors made before the video layer ended are left to it.
#include "platform/window/cursor.h"

#include "platform/window/video.h"
#include "platform/window/video_state.h"

#include <SDL.h>

#include <vector>

namespace platform::window {

namespace {

// The dummy and offscreen drivers know no desktop and show no cursor.
bool headless_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver while its video part is not running; that null counts as not headless.
    return driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
}

// The cursor shows while one is chosen and the display count is not below 0.
void apply_cursor_visibility() {
    const detail::VideoState& s = detail::state();
    // Worked out from both fields each time, so set_cursor and show_system_cursor can each change
    // their own field without undoing the other's.
    SDL_ShowCursor(s.cursor_chosen && s.cursor_display_count >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

std::unique_ptr<Cursor> Cursor::system(SystemCursor shape) {
    if (!video_ready()) return nullptr;
    // The arrow is also the fallback for a value outside the enum, which no case would match.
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
    // The generation ties the cursor to this run of the video layer; set_cursor and the destructor
    // compare it before they touch the SDL pointer.
    return std::unique_ptr<Cursor>(new Cursor(cursor, detail::state().generation));
}

std::unique_ptr<Cursor> Cursor::monochrome(const std::uint8_t* and_mask, const std::uint8_t* xor_mask, int width,
                                           int height, int hot_x, int hot_y) {
    // Whole bytes per row are needed: the size below is width / 8 * height, and both masks are
    // read to that length.
    if (!video_ready() || !and_mask || !xor_mask || width <= 0 || height <= 0 || width % 8 != 0) return nullptr;
    // SDL's pair is (data, mask): 1 1 black, 0 1 white, 0 0 transparent, 1 0 inverted.
    std::size_t bytes = std::size_t(width / 8) * std::size_t(height);
    std::vector<Uint8> data(bytes), mask(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        // SDL's mask bit is the AND bit turned round. The cast drops the high bits that ~ sets
        // when the byte is widened to int.
        mask[i] = Uint8(~and_mask[i]);
        // The data bit is set where AND and XOR agree: both 0 is black, both 1 inverted. With AND
        // 0xF0 and XOR 0xCC the mask is 0x0F and the data 0x03 | 0xC0 = 0xC3.
        data[i] = Uint8((~and_mask[i] & ~xor_mask[i]) | (and_mask[i] & xor_mask[i]));
    }
    SDL_Cursor* cursor = SDL_CreateCursor(data.data(), mask.data(), width, height, hot_x, hot_y);
    if (!cursor) return nullptr;
    return std::unique_ptr<Cursor>(new Cursor(cursor, detail::state().generation));
}

// A cursor from another generation is left alone, since its pointer no longer belongs to the
// running video layer and freeing it would be a second free.
Cursor::~Cursor() {
    // The video layer's end frees every cursor it made.
    if (video_ready() && generation_ == detail::state().generation) SDL_FreeCursor(cursor_);
}

void set_cursor(const Cursor* cursor) {
    if (!video_ready()) return;
    detail::VideoState& s = detail::state();
    // Tested before any state changes, so a cursor from an earlier run leaves the present choice
    // and its visibility as they were.
    if (cursor && cursor->generation_ != s.generation) return;
    s.cursor_chosen = cursor != nullptr;
    // With null the shape SDL has stays set and is only hidden by the call below.
    if (cursor) SDL_SetCursor(cursor->cursor_);
    apply_cursor_visibility();
}

// SDL_QUERY asks for the state without changing it.
bool cursor_shown() { return video_ready() && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

// Calls add up: two hides from 0 give -2, and it takes two shows before the cursor can appear
// again. The count moves even when the video layer is down; only the SDL call is skipped then.
int show_system_cursor(bool show) {
    detail::VideoState& s = detail::state();
    if (show) {
        ++s.cursor_display_count;
        ++s.cursor_shows;
    } else {
        --s.cursor_display_count;
        ++s.cursor_hides;
    }
    if (video_ready()) apply_cursor_visibility();
    return s.cursor_display_count;
}

CursorVisibilityCalls cursor_visibility_calls() {
    const detail::VideoState& s = detail::state();
    return {s.cursor_shows, s.cursor_hides};
}

// Answers (0, 0) when the video layer is not started. A real desktop is asked directly; under a
// headless driver the place is put together from what is known.
Point global_cursor_position() {
    Point p;
    if (!video_ready()) return p;
    const detail::VideoState& s = detail::state();
    if (!headless_video_driver()) {
        SDL_GetGlobalMouseState(&p.x, &p.y);
        return p;
    }
    // The recorded place goes before SDL's, which the driver may have held inside the window.
    if (s.pointer_placed) return {s.pointer_x, s.pointer_y};
    SDL_GetMouseState(&p.x, &p.y);
    // SDL's mouse state is relative to the focused window, so that window's origin turns it into a
    // desktop place. Without a focused window the numbers stay as they are.
    if (SDL_Window* focus = SDL_GetMouseFocus()) {
        Point origin;
        SDL_GetWindowPosition(focus, &origin.x, &origin.y);
        p.x += origin.x;
        p.y += origin.y;
    }
    return p;
}

// Only shifts by the window's origin and applies no picture scaling: with the origin at (100, 50),
// desktop (130, 70) becomes (30, 20).
Point screen_to_client(const Window& window, Point desktop) {
    const Point origin = window.position();
    return {desktop.x - origin.x, desktop.y - origin.y};
}

// The answer has passed through client_to_picture, so it is in picture coordinates, the same ones
// set_cursor_position takes. Without a video layer or system window it is (0, 0).
Point cursor_position(const Window& window) {
    Point p;
    if (!video_ready() || !window.sdl_window()) return p;
    // Headless drivers know no desktop: their mouse position is the only one there is.
    if (headless_video_driver() || SDL_GetMouseFocus() == window.sdl_window()) {
        SDL_GetMouseState(&p.x, &p.y);
        return window.client_to_picture(p);
    }
    // Without the mouse focus SDL's window-relative state does not follow the pointer, so the
    // desktop position is used. The result may be negative or past the window's far edge.
    SDL_GetGlobalMouseState(&p.x, &p.y);
    Point origin = window.position();
    p.x -= origin.x;
    p.y -= origin.y;
    return window.client_to_picture(p);
}

void set_cursor_position(const Window& window, int picture_x, int picture_y) {
    if (!video_ready() || !window.sdl_window()) return;
    // The inverse way to cursor_position: picture to client for the warp, then client plus origin
    // for the desktop place.
    const Point client = window.picture_to_client({picture_x, picture_y});
    const int x = client.x, y = client.y;
    SDL_WarpMouseInWindow(window.sdl_window(), x, y);
    if (headless_video_driver()) {
        // The headless drivers hold the pointer inside the window; the desktop place is kept here.
        detail::VideoState& s = detail::state();
        const Point origin = window.position();
        // From here on global_cursor_position answers this place under a headless driver. With the
        // origin at (10, 20), client (700, 5) is kept as (710, 25), however narrow the window is.
        s.pointer_placed = true;
        s.pointer_x = origin.x + x;
        s.pointer_y = origin.y + y;
    }
}

bool cursor_over(const Window& window) {
    // The test for a system window matters: without it a window that has none would equal a null
    // focus and count as under the cursor.
    return video_ready() && window.sdl_window() && SDL_GetMouseFocus() == window.sdl_window();
}

void capture_mouse(bool on) {
    if (video_ready()) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform::window
