// Mouse cursors: system shapes, monochrome bitmaps, showing, hiding, position and capture.
#pragma once

#include "platform/window/window.h"

#include <cstdint>
#include <memory>

struct SDL_Cursor;

namespace platform::window {

enum class SystemCursor { Arrow, TextBeam, No, SizeAll, SizeNeSw, SizeNs, SizeNwSe, SizeWe, Wait, Hand };

class Cursor {
public:
    // Null when the video layer is not started or the system has no such cursor.
    static std::unique_ptr<Cursor> system(SystemCursor shape);
    // A two-colour cursor from an AND and an XOR mask, rows top to bottom, width / 8 bytes each,
    // leftmost pixel in the top bit: AND 1 XOR 0 transparent, 0 0 black, 0 1 white, 1 1 inverted.
    // `width` is a multiple of 8.
    static std::unique_ptr<Cursor> monochrome(const std::uint8_t* and_mask, const std::uint8_t* xor_mask, int width,
                                              int height, int hot_x, int hot_y);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

private:
    Cursor(SDL_Cursor* cursor, int generation) : cursor_(cursor), generation_(generation) {}
    friend void set_cursor(const Cursor* cursor);

    SDL_Cursor* cursor_;
    int generation_;
};

// The cursor over the program's windows; null shows none. The cursor object must outlive its use.
void set_cursor(const Cursor* cursor);
bool cursor_shown();

// The system cursor's display count, kept as the desktop keeps it for a program: each hide lowers
// it, each show raises it, and no cursor shows while it is below 0, whatever set_cursor chose.
// Answers the new count.
int show_system_cursor(bool show);
// The show_system_cursor calls since the video layer started. The headless drivers have no
// cursor to look at, so tests count these.
struct CursorVisibilityCalls {
    int shows = 0;
    int hides = 0;
};
CursorVisibilityCalls cursor_visibility_calls();

// The pointer in desktop coordinates. The headless drivers have no desktop: there it is where
// set_cursor_position last put it (not held inside the window), else their mouse state's place.
Point global_cursor_position();
// A desktop point in the window's client coordinates.
Point screen_to_client(const Window& window, Point desktop);

// Cursor position in the window's client coordinates (outside the client area too).
Point cursor_position(const Window& window);
void set_cursor_position(const Window& window, int x, int y);
// Whether the cursor is over this window (no other window above it there).
bool cursor_over(const Window& window);

// While captured, mouse input keeps coming to the window that has the focus even outside it.
void capture_mouse(bool on);

}  // namespace platform::window
