// Keyboard and mouse-button state at the moment of asking, by virtual-key code.
#pragma once

namespace platform::window {

// Whether the key (or mouse button, key::LeftButton..) is held, as of the input pumped so far. The generic modifier
// codes (key::Shift, key::Control, key::Alt) are held when either side is.
bool key_down(int virtual_key);

}  // namespace platform::window
