// SDL keys to virtual-key codes, and the key state the pump keeps. Internal to the window layer.
#pragma once

namespace platform::window::detail {

// The virtual key for an SDL key code and scan code; 0 when it has none.
int virtual_key_from_sdl(int sdl_keycode, int sdl_scancode);
// Keys that carry the extended bit in their key messages (arrows, the editing block, right-hand modifiers).
bool extended_key(int sdl_scancode);

void set_key_down(int virtual_key, bool down);

}  // namespace platform::window::detail
