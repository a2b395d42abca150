// Key codes and key state: SDL keys become the virtual keys the framework's tables use.
#include "platform/window/keyboard.h"

#include "platform/window/key_map.h"
#include "platform/window/messages.h"
#include "platform/window/video_state.h"
#include "platform/window/virtual_keys.h"

#include <SDL.h>

namespace platform::window {
namespace detail {

// Turns SDL's keys into virtual-key codes and answers which keys and buttons are down. The key's
// meaning in the current layout is tried first and its physical place only when that gives
// nothing. The codes then index the shared key table in VideoState, written by set_key_down and
// read by key_down; mouse buttons come from a separate set of flags there.
int virtual_key_from_sdl(int sdl_keycode, int sdl_scancode) {
    SDL_Keycode code = sdl_keycode;
    // SDL names letter keys by their small letter, virtual keys by the capital: 'q' (0x71) becomes
    // 'Q' (0x51). As this goes by layout, the key that types 'a' on a French board gives 'A',
    // though it sits where the US board has Q.
    if (code >= 'a' && code <= 'z') return int(code - 'a' + 'A');
    if (code >= '0' && code <= '9') return int(code);
    switch (code) {
    case SDLK_BACKSPACE: return key::Backspace;
    case SDLK_TAB: return key::Tab;
    case SDLK_CLEAR: return key::Clear;
    case SDLK_RETURN:
    // Both Enter keys share one code; extended_key tells them apart by scan code.
    case SDLK_KP_ENTER: return key::Enter;
    case SDLK_PAUSE: return key::Pause;
    case SDLK_CAPSLOCK: return key::CapsLock;
    case SDLK_ESCAPE: return key::Escape;
    case SDLK_SPACE: return key::Space;
    case SDLK_PAGEUP: return key::PageUp;
    case SDLK_PAGEDOWN: return key::PageDown;
    case SDLK_END: return key::End;
    case SDLK_HOME: return key::Home;
    case SDLK_LEFT: return key::Left;
    case SDLK_UP: return key::Up;
    case SDLK_RIGHT: return key::Right;
    case SDLK_DOWN: return key::Down;
    case SDLK_PRINTSCREEN: return key::PrintScreen;
    case SDLK_INSERT: return key::Insert;
    case SDLK_DELETE: return key::Delete;
    case SDLK_LGUI: return key::LeftSystem;
    case SDLK_RGUI: return key::RightSystem;
    case SDLK_APPLICATION: return key::Menu;
    case SDLK_KP_MULTIPLY: return key::Multiply;
    case SDLK_KP_PLUS: return key::Add;
    case SDLK_KP_MINUS: return key::Subtract;
    case SDLK_KP_PERIOD: return key::Decimal;
    case SDLK_KP_DIVIDE: return key::Divide;
    case SDLK_NUMLOCKCLEAR: return key::NumLock;
    case SDLK_SCROLLLOCK: return key::ScrollLock;
    // Modifiers are reported by side. The sideless Shift, Control and Alt are not produced here;
    // key_down works them out.
    case SDLK_LSHIFT: return key::LeftShift;
    case SDLK_RSHIFT: return key::RightShift;
    case SDLK_LCTRL: return key::LeftControl;
    case SDLK_RCTRL: return key::RightControl;
    case SDLK_LALT: return key::LeftAlt;
    case SDLK_RALT: return key::RightAlt;
    case SDLK_SEMICOLON: return key::Semicolon;
    case SDLK_EQUALS: return key::Equals;
    case SDLK_COMMA: return key::Comma;
    case SDLK_MINUS: return key::Minus;
    case SDLK_PERIOD: return key::Period;
    case SDLK_SLASH: return key::Slash;
    case SDLK_BACKQUOTE: return key::Grave;
    case SDLK_LEFTBRACKET: return key::LeftBracket;
    case SDLK_BACKSLASH: return key::Backslash;
    case SDLK_RIGHTBRACKET: return key::RightBracket;
    case SDLK_QUOTE: return key::Quote;
    default: break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) return key::F1 + int(code - SDLK_F1);
    // SDL's codes for F13 to F24 do not follow on from F12, so they need their own range: F13
    // gives F1 + 12, F24 gives F1 + 23.
    if (code >= SDLK_F13 && code <= SDLK_F24) return key::F1 + 12 + int(code - SDLK_F13);
    // SDL orders the keypad digits 1 to 9 and then 0, while the virtual codes start at 0. Keypad 3
    // gives Numpad0 + 1 + 2; the 0 is handled by itself below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return key::Numpad0 + 1 + int(code - SDLK_KP_1);
    if (code == SDLK_KP_0) return key::Numpad0;
    // Keys of other layouts (a Cyrillic letter key, say) keep their place on the US board.
    SDL_Scancode scan = SDL_Scancode(sdl_scancode);
    // Letter scan codes run in alphabetical order, whatever the layout. The Russian key that types
    // U+0444 matched nothing above, but it sits at the US A and so gives 'A'.
    if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) return 'A' + int(scan - SDL_SCANCODE_A);
    // The digit row has the same order, 1 to 9 and then 0, so 0 again needs its own test.
    if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) return '1' + int(scan - SDL_SCANCODE_1);
    if (scan == SDL_SCANCODE_0) return '0';
    // Punctuation places, reached only when the key code itself was not recognised: the Russian
    // letter on the US semicolon key gives Semicolon.
    switch (scan) {
    case SDL_SCANCODE_SEMICOLON: return key::Semicolon;
    case SDL_SCANCODE_EQUALS: return key::Equals;
    case SDL_SCANCODE_COMMA: return key::Comma;
    case SDL_SCANCODE_MINUS: return key::Minus;
    case SDL_SCANCODE_PERIOD: return key::Period;
    case SDL_SCANCODE_SLASH: return key::Slash;
    case SDL_SCANCODE_GRAVE: return key::Grave;
    case SDL_SCANCODE_LEFTBRACKET: return key::LeftBracket;
    case SDL_SCANCODE_BACKSLASH: return key::Backslash;
    case SDL_SCANCODE_RIGHTBRACKET: return key::RightBracket;
    case SDL_SCANCODE_APOSTROPHE: return key::Quote;
    // 0 means no virtual key; set_key_down ignores it, so an unknown key leaves no mark in the
    // table.
    default: return 0;
    }
}

// Goes by scan code because the virtual key has lost the difference: the main and keypad Enter
// give the same code, but only the keypad one is extended. Right Shift is not in the list, unlike
// right Control and right Alt.
bool extended_key(int sdl_scancode) {
    switch (SDL_Scancode(sdl_scancode)) {
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_KP_DIVIDE:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_PRINTSCREEN:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_APPLICATION: return true;
    default: return false;
    }
}

void set_key_down(int virtual_key, bool down) {
    // The range is checked before the cast, since a negative number would turn into a huge index.
    if (virtual_key > 0 && virtual_key < 256) state().keys[std::size_t(virtual_key)] = down;
}

}  // namespace detail

bool key_down(int virtual_key) {
    const detail::VideoState& s = detail::state();
    // Does no range check of its own, so it may be given only the fixed codes below or a number
    // already tested.
    auto held = [&](int vk) { return s.keys[std::size_t(vk)]; };
    switch (virtual_key) {
    // Down while either side is down: letting go of left Shift with right Shift still held keeps
    // it true.
    case key::Shift: return held(key::LeftShift) || held(key::RightShift);
    case key::Control: return held(key::LeftControl) || held(key::RightControl);
    case key::Alt: return held(key::LeftAlt) || held(key::RightAlt);
    // Buttons are read from the mouse flags, so an entry for them in the key table would have no
    // effect here.
    case key::LeftButton: return (s.buttons & mouse_flag::Left) != 0;
    case key::RightButton: return (s.buttons & mouse_flag::Right) != 0;
    case key::MiddleButton: return (s.buttons & mouse_flag::Middle) != 0;
    // The range test must stay to the left of held(): && stops there, and an outside number
    // answers false without touching the table.
    default: return virtual_key > 0 && virtual_key < 256 && held(virtual_key);
    }
}

}  // namespace platform::window
