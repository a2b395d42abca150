// Software mouse cursors drawn with the drawing context: the interface and the centred-image drawer.
#pragma once

#include <cstdint>

namespace Brio {

class Graphics;
class Image;

class BaseCursorDrawer {
public:
    virtual ~BaseCursorDrawer() = default;
    // Advances an animated cursor; elapsed is in the caller's time unit.
    virtual void Update(float /*elapsed*/) {}
    // Draws the cursor for the mouse position (x, y).
    virtual void Draw(Graphics* g, int32_t x, int32_t y) = 0;
};

// Draws one image centred on the mouse position; draws nothing without an image.
class CursorImageDrawer : public BaseCursorDrawer {
public:
    // The image is not owned.
    explicit CursorImageDrawer(Image* image) : cursorImage(image) {}

    void Draw(Graphics* g, int32_t x, int32_t y) override;

    Image* cursorImage;
};

}  // namespace Brio
