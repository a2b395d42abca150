// The centred-image cursor drawer.
#include "framework/graphics/cursor_drawer.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace Brio {

// Subtracts half the image size from the mouse position; the division truncates, so a width of 5
// starts at x - 2.
void CursorImageDrawer::Draw(Graphics* g, int32_t x, int32_t y) {
    if (!cursorImage) return;
    g->DrawImage(cursorImage, x - cursorImage->GetWidth() / 2, y - cursorImage->GetHeight() / 2);
}

}  // namespace Brio
