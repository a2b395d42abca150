// Drawers of the software mouse cursor: the interface and the one that draws an image centred.
#pragma once

#include <cstdint>

namespace Brio {

class Graphics;
class Image;

class BaseCursorDrawer {
public:
    virtual ~BaseCursorDrawer() = default;
    // Advances an animated cursor by elapsed seconds; nothing here.
    virtual void Update(float /*elapsed*/) {}
    // Draws the cursor with its hot spot at (x, y).
    virtual void Draw(Graphics* graphics, int32_t x, int32_t y) = 0;
};

class CursorImageDrawer : public BaseCursorDrawer {
public:
    // The image is not owned and may be none.
    explicit CursorImageDrawer(Image* image) : cursorImage(image) {}
    // The image centred on (x, y): its top left at (x - width / 2, y - height / 2).
    void Draw(Graphics* graphics, int32_t x, int32_t y) override;

    Image* cursorImage = nullptr;
};

}  // namespace Brio
