// The main window's registration, focus and native handle.
#include "platform/window/main_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <thread>

#include "platform/window/window.h"

namespace platform::window {

namespace {

// The window is borrowed, not owned: whoever registers it must clear it with null before
// destroying it, since readers dereference the pointer unchecked.
std::atomic<Window*> g_main_window{nullptr};
std::atomic<std::thread::id> g_main_window_thread{};

}  // namespace

void set_main_window(Window* window) {
    // Stored before the pointer, so a thread that sees a newly registered window also sees its
    // thread id.
    g_main_window_thread = window ? std::this_thread::get_id() : std::thread::id();
    g_main_window = window;
}

Window* main_window() { return g_main_window; }

bool on_main_window_thread() { return g_main_window && g_main_window_thread.load() == std::this_thread::get_id(); }

void focus_main_window() {
    // Loaded once, so the null test and the calls use the same pointer even if another thread
    // changes it meanwhile.
    Window* window = g_main_window;
    if (window && !window->active()) window->bring_to_front();
}

std::uintptr_t main_window_handle() {
    Window* window = g_main_window;
    SDL_Window* sdl = window ? window->sdl_window() : nullptr;
    if (!sdl) return 0;
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout and fails the query if it is unset.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info)) return 0;
    switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11: return static_cast<std::uintptr_t>(info.info.x11.window);
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    case SDL_SYSWM_WAYLAND: return reinterpret_cast<std::uintptr_t>(info.info.wl.surface);
#endif
    default: return 0;
    }
}

}  // namespace platform::window
