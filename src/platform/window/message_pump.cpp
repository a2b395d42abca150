// SDL events to window messages: key codes, key-repeat bits, characters, clicks, wheel and window state.
#include "platform/window/message_pump.h"

#include "platform/os/clock.h"
#include "platform/text/conversion.h"
#include "platform/window/broadcast.h"
#include "platform/window/key_map.h"
#include "platform/window/keyboard.h"
#include "platform/window/video.h"
#include "platform/window/video_state.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>

namespace platform::window {
namespace {

using detail::state;
using detail::system_windows;

Window* window_of(Uint32 window_id) {
    SDL_Window* sdl = SDL_GetWindowFromID(window_id);
    return sdl ? static_cast<Window*>(SDL_GetWindowData(sdl, detail::kWindowBackPointer)) : nullptr;
}

void emit(Window* window, std::uint32_t message, WParam wparam, LParam lparam) {
    detail::VideoState& s = state();
    Message m{window, message, wparam, lparam, detail::now(), s.last_x, s.last_y};
    std::lock_guard<std::mutex> hold(s.lock);
    s.ready.push_back(m);
}

bool paint_waiting(Window* window) {
    std::lock_guard<std::mutex> hold(state().lock);
    const auto& ready = state().ready;
    return std::any_of(ready.begin(), ready.end(),
                       [window](const Message& m) { return m.window == window && m.message == WM_PAINT; });
}

WParam mouse_flags() {
    WParam flags = state().buttons;
    if (key_down(key::Shift)) flags |= mouse_flag::Shift;
    if (key_down(key::Control)) flags |= mouse_flag::Control;
    return flags;
}

int generic_key(int vk) {
    switch (vk) {
    case key::LeftShift:
    case key::RightShift: return key::Shift;
    case key::LeftControl:
    case key::RightControl: return key::Control;
    case key::LeftAlt:
    case key::RightAlt: return key::Alt;
    default: return vk;
    }
}

bool surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// One UTF-16 unit as the window takes characters: as it is, or its windows-1251 byte, where
// a character that code page lacks is dropped.
void emit_char(Window* window, std::uint32_t message, char16_t unit) {
    if (window->wide_chars()) {
        emit(window, message, WParam(unit), 1);
        return;
    }
    if (surrogate(unit)) return;
    bool missing = false;
    std::string narrow = text::wide_to_narrow(std::u16string_view(&unit, 1), &missing);
    if (!missing && narrow.size() == 1) emit(window, message, WParam((unsigned char)narrow[0]), 1);
}

// The characters a key press types that text input does not deliver: control characters, and
// with the left Alt the system characters (menu keys) that the framework filters. The right Alt
// is AltGr on many layouts: its characters come as text.
void emit_key_chars(Window* window, int vk, bool ctrl, bool alt) {
    if (key_down(key::LeftAlt) && !ctrl) {
        if (vk >= 'A' && vk <= 'Z') emit_char(window, WM_SYSCHAR, char16_t(key_down(key::Shift) ? vk : vk + 32));
        else if (vk >= '0' && vk <= '9') emit_char(window, WM_SYSCHAR, char16_t(vk));
        else if (vk == key::Enter) emit_char(window, WM_SYSCHAR, 13);
        return;
    }
    if (alt) return;
    if (ctrl && vk >= 'A' && vk <= 'Z') return emit_char(window, WM_CHAR, char16_t(vk - 'A' + 1));
    switch (vk) {
    case key::Backspace: return emit_char(window, WM_CHAR, ctrl ? 127 : 8);
    case key::Tab: return emit_char(window, WM_CHAR, 9);
    case key::Enter: return emit_char(window, WM_CHAR, ctrl ? 10 : 13);
    case key::Escape: return emit_char(window, WM_CHAR, 27);
    default: return;
    }
}

void translate_key(const SDL_KeyboardEvent& e) {
    int specific = detail::virtual_key_from_sdl(e.keysym.sym, e.keysym.scancode);
    if (!specific) return;
    bool down = e.type == SDL_KEYDOWN;
    bool was_down = key_down(specific);
    // A key pressed counts with its own modifier; a key released still counts with it.
    if (down) detail::set_key_down(specific, true);
    bool ctrl = key_down(key::Control);
    bool alt = key_down(key::Alt);
    if (!down) detail::set_key_down(specific, false);
    // Releases sent when the focus leaves every window come without one: they only update the state.
    Window* window = window_of(e.windowID);
    if (!window) return;

    int vk = generic_key(specific);
    bool system = (alt && !ctrl) || vk == key::F10;
    LParam lparam = 1;
    if (detail::extended_key(e.keysym.scancode)) lparam |= key_bit::Extended;
    if (alt && !ctrl) lparam |= key_bit::AltDown;
    if (!down || e.repeat || was_down) lparam |= key_bit::WasDown;
    if (!down) lparam |= key_bit::Released;
    std::uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    emit(window, message, WParam(vk), lparam);
    if (down) emit_key_chars(window, vk, ctrl, alt);
}

void translate_text(const SDL_TextInputEvent& e) {
    Window* window = window_of(e.windowID);
    if (!window) return;
    // Left Alt combinations were typed as system characters from the key itself.
    if (key_down(key::LeftAlt) && !key_down(key::Control)) return;
    for (char16_t unit : text::utf8_to_wide(e.text)) {
        if (unit < 32 || unit == 127 || unit == 0xFFFD) continue;
        emit_char(window, WM_CHAR, unit);
    }
}

void translate_button(const SDL_MouseButtonEvent& e) {
    WParam flag;
    std::uint32_t base;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        flag = mouse_flag::Left;
        base = WM_LBUTTONDOWN;
        break;
    case SDL_BUTTON_RIGHT:
        flag = mouse_flag::Right;
        base = WM_RBUTTONDOWN;
        break;
    case SDL_BUTTON_MIDDLE:
        flag = mouse_flag::Middle;
        base = WM_MBUTTONDOWN;
        break;
    default: return;
    }
    Window* window = window_of(e.windowID);
    detail::VideoState& s = state();
    s.last_x = e.x;
    s.last_y = e.y;
    std::uint32_t message = base;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        s.buttons |= std::uint32_t(flag);
        // Every second click of a run is the double click, as the system counts them.
        if (window && window->double_clicks() && e.clicks >= 2 && e.clicks % 2 == 0) message = base + 2;
    } else {
        s.buttons &= ~std::uint32_t(flag);
        message = base + 1;
    }
    if (!window) return;
    const Point at = window->client_to_picture({e.x, e.y});
    emit(window, message, mouse_flags(), make_lparam(at.x, at.y));
}

void translate_wheel(const SDL_MouseWheelEvent& e) {
    Window* window = window_of(e.windowID);
    if (!window || e.y == 0) return;
    long delta = long(e.y) * kWheelDelta;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
    delta = std::clamp(delta, long(std::numeric_limits<std::int16_t>::min()),
                       long(std::numeric_limits<std::int16_t>::max()));
    // The wheel's point is on the screen, not in the client area.
    Point origin = window->position();
    emit(window, WM_MOUSEWHEEL, make_wparam(int(mouse_flags()), int(delta)),
         make_lparam(origin.x + state().last_x, origin.y + state().last_y));
}

void translate_window_event(const SDL_WindowEvent& e) {
    Window* window = window_of(e.windowID);
    if (!window) return;
    // Uncovered, resized, shown again: what the window showed may be gone.
    window->forget_shown_picture();
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        if (!paint_waiting(window)) emit(window, WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED: emit(window, WM_MOVE, 0, make_lparam(e.data1, e.data2)); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        emit(window, WM_SIZE, window->maximized() ? size_kind::Maximized : size_kind::Restored,
             make_lparam(e.data1, e.data2));
        break;
    case SDL_WINDOWEVENT_MINIMIZED: emit(window, WM_SIZE, size_kind::Minimized, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
        Size size = window->client_size();
        emit(window, WM_SIZE, e.event == SDL_WINDOWEVENT_MAXIMIZED ? size_kind::Maximized : size_kind::Restored,
             make_lparam(size.width, size.height));
        break;
    }
    case SDL_WINDOWEVENT_ENTER:
        emit(window, WM_SETCURSOR, reinterpret_cast<WParam>(window), make_lparam(int(kHitClient), WM_MOUSEMOVE));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        emit(window, WM_ACTIVATEAPP, 1, 0);
        emit(window, WM_ACTIVATE, activation::Active, 0);
        emit(window, WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        emit(window, WM_ACTIVATE, activation::Inactive, 0);
        emit(window, WM_ACTIVATEAPP, 0, 0);
        emit(window, WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE: emit(window, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

bool is_input(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return true;
    default: return false;
    }
}

void translate(const SDL_Event& e) {
    if (is_input(e.type)) state().last_input = detail::now();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: translate_key(e.key); break;
    case SDL_TEXTINPUT: translate_text(e.text); break;
    case SDL_MOUSEMOTION: {
        Window* window = window_of(e.motion.windowID);
        if (!window) break;
        state().last_x = e.motion.x;
        state().last_y = e.motion.y;
        const Point at = window->client_to_picture({e.motion.x, e.motion.y});
        emit(window, WM_MOUSEMOVE, mouse_flags(), make_lparam(at.x, at.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: translate_button(e.button); break;
    case SDL_MOUSEWHEEL: translate_wheel(e.wheel); break;
    case SDL_WINDOWEVENT: translate_window_event(e.window); break;
    case SDL_DISPLAYEVENT: {
        SDL_DisplayMode mode{};
        SDL_GetDesktopDisplayMode(0, &mode);
        for (Window* window : system_windows()) emit(window, WM_DISPLAYCHANGE, 32, make_lparam(mode.w, mode.h));
        break;
    }
    case SDL_QUIT: {
        // A signal or the session asks the program to end: every window is asked to close.
        auto windows = system_windows();
        for (Window* window : windows) emit(window, WM_CLOSE, 0, 0);
        if (windows.empty()) emit(nullptr, WM_QUIT, 0, 0);
        break;
    }
    default: break;
    }
}

bool take_ready(Message& out) {
    std::lock_guard<std::mutex> hold(state().lock);
    if (state().ready.empty()) return false;
    out = state().ready.front();
    state().ready.pop_front();
    return true;
}

bool ready_waiting() {
    std::lock_guard<std::mutex> hold(state().lock);
    return !state().ready.empty();
}

// Whether SDL's wait sleeps until an event comes: the drivers without a display (dummy, offscreen)
// make it look every millisecond instead, and they have no input of their own to wait for.
bool driver_blocks() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
}

bool due(std::uint32_t time, std::uint32_t now) { return std::int32_t(now - time) >= 0; }

detail::Timer* earliest_timer() {
    auto& timers = state().timers;
    detail::Timer* best = nullptr;
    for (detail::Timer& t : timers)
        if (!best || std::int32_t(t.due - best->due) < 0) best = &t;
    return best;
}

}  // namespace

bool peek_message(Message& out) {
    if (!video_ready()) return false;
    if (take_ready(out)) return true;
    detail::receive_broadcasts();
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
    if (take_ready(out)) return true;
    std::uint32_t now = detail::now();
    detail::Timer* timer = earliest_timer();
    if (!timer || !due(timer->due, now)) return false;
    timer->due = now + std::max<std::uint32_t>(timer->period, 1);
    out = Message{timer->window, WM_TIMER, WParam(timer->id), 0, now, state().last_x, state().last_y};
    return true;
}

namespace {

bool wait_for(std::uint32_t timeout_ms, bool timers) {
    if (!video_ready()) return false;
    // The wait keeps its time on the system's clock, as the loop that asks for it does: SDL's
    // own clock is another one, and a wait that SDL ends early must not end ours.
    const std::uint32_t start = os::tick_count();
    for (;;) {
        detail::receive_broadcasts();
        if (ready_waiting()) return true;
        std::uint32_t elapsed = os::tick_count() - start;
        if (elapsed >= timeout_ms) {
            detail::Timer* timer = timers ? earliest_timer() : nullptr;
            return timer && due(timer->due, detail::now());
        }
        std::uint32_t left = timeout_ms - elapsed;
        if (detail::Timer* timer = timers ? earliest_timer() : nullptr) {
            std::uint32_t now = detail::now();
            if (due(timer->due, now)) return true;
            left = std::min(left, timer->due - now);
        }
        // Broadcasts do not wake SDL: look for them now and then.
        if (detail::listening()) left = std::min<std::uint32_t>(left, 50);
        SDL_Event e;
        if (!driver_blocks()) {
            // SDL would look for events every millisecond: what is there is taken, then the
            // wait sleeps until a message is posted or the time is up.
            if (SDL_PollEvent(&e)) {
                translate(e);
                continue;
            }
            detail::VideoState& s = state();
            std::unique_lock<std::mutex> hold(s.lock);
            s.posted.wait_for(hold, std::chrono::milliseconds(left), [&s] { return !s.ready.empty(); });
            continue;
        }
        const std::uint32_t asked = os::tick_count();
        if (SDL_WaitEventTimeout(&e, int(std::min<std::uint32_t>(left, 0x7FFFFFFF)))) {
            translate(e);
            continue;
        }
        // SDL gave up before the time it was given (its clock ran ahead, or it could not
        // sleep): sleep here instead of asking again at once.
        if (os::tick_count() - asked < left) os::sleep_ms(1);
    }
}

}  // namespace

bool wait_message(std::uint32_t timeout_ms) { return wait_for(timeout_ms, true); }

bool wait_input(std::uint32_t timeout_ms) { return wait_for(timeout_ms, false); }

bool post_message(Window* window, std::uint32_t message, WParam wparam, LParam lparam) {
    detail::VideoState& s = state();
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.users == 0 || (window && !detail::window_alive(window))) return false;
        s.ready.push_back(Message{window, message, wparam, lparam, detail::now(), s.last_x, s.last_y});
    }
    s.posted.notify_all();
    SDL_Event wake{};
    wake.type = s.wake_event;
    SDL_PushEvent(&wake);
    return true;
}

void post_quit_message(int exit_code) { post_message(nullptr, WM_QUIT, WParam(exit_code), 0); }

LResult dispatch_message(const Message& message) {
    if (!message.window) return 0;
    {
        std::lock_guard<std::mutex> hold(state().lock);
        if (!detail::window_alive(message.window)) return 0;
    }
    Window& window = *message.window;
    // A copy: the procedure may replace itself or delete the window while it runs.
    WindowProcedure procedure = window.procedure();
    if (procedure) return procedure(window, message.message, message.wparam, message.lparam);
    return default_window_proc(window, message.message, message.wparam, message.lparam);
}

LResult default_window_proc(Window& window, std::uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_SYSKEYDOWN:
        if (wparam == WParam(key::F4) && (lparam & key_bit::AltDown)) post_message(&window, WM_CLOSE, 0, 0);
        return 0;
    case WM_QUERYOPEN: return 1;
    default: return 0;
    }
}

std::uint32_t register_window_message(const std::string& name) {
    if (!video_ready()) return 0;
    auto& registered = state().registered;
    auto found = registered.find(name);
    if (found != registered.end()) return found->second;
    if (registered.size() > kLastRegisteredMessage - kFirstRegisteredMessage) return 0;
    std::uint32_t id = kFirstRegisteredMessage + std::uint32_t(registered.size());
    registered.emplace(name, id);
    // A process that knows a message by name wants to hear it from the others too.
    detail::listen_for_broadcasts();
    return id;
}

std::uint32_t last_input_tick() { return state().last_input; }

std::uint32_t tick_count() { return detail::now(); }

void set_tick_source(std::function<std::uint32_t()> clock) { state().clock = std::move(clock); }

}  // namespace platform::window
