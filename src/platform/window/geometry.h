// Points, sizes and rectangles in window or picture pixels.
#pragma once

namespace platform::window {

// Plain values whose fields start at 0, so a default-made one is the origin or an empty area, as
// callers return when they have no answer.
struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

inline bool operator==(const Size& a, const Size& b) { return a.width == b.width && a.height == b.height; }
inline bool operator!=(const Size& a, const Size& b) { return !(a == b); }

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Place counts too: equal sizes at different corners are not equal.
inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace platform::window
