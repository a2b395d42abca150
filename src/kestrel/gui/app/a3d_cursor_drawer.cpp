// The animated cursor's drawing.
#include "kestrel/gui/app/a3d_cursor_drawer.h"

#include "kestrel/a3d/animation.h"

namespace quill::kestrel {

void A3DCursorDrawer::Draw(Brio::Graphics* g, int32_t x, int32_t y) {
    // Without an animation or a context nothing is drawn. The frame follows time_, which is only
    // read here.
    if (!animation_ || !g) return;
    animation_->render_at(*g, static_cast<float>(x), static_cast<float>(y), time_, 1.0f, 255, 255, 255, 255, -1);
}

}  // namespace quill::kestrel
