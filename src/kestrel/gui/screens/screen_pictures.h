// Pictures of screens and of the display: a screen's root control drawn into an image, the
// widget manager's drawing in a render target, and captures of the display.
#pragma once

#include <memory>

namespace Brio {
class MemoryImage;
class RTImage;
}  // namespace Brio

namespace quill::kestrel {

class BasicScreen;

// The screen's root control drawn at (0, 0) into a new image the caller owns.
Brio::MemoryImage* create_screen_image(BasicScreen& screen);
// The root control drawn at its own position into a new 1024 x 1024 render target the caller owns.
Brio::RTImage* create_screen_render_image(BasicScreen& screen);
// Everything the application's widget manager draws, in a render target of the next powers of
// two of the game's size.
std::shared_ptr<Brio::RTImage> render_display_image();
// Draws the picture of the display into the target, which must have the game's size (else
// raises "Attempt to capture the screen in the invalid size of the image"). A 2D display's picture
// is the widget manager's screen image; a 3D display's is drawn again into a render target.
void capture_screen(Brio::MemoryImage& target);

}  // namespace quill::kestrel
