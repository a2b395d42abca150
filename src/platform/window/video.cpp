// SDL's video and event subsystems, started and ended in one place.
#include "platform/window/video.h"

#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "platform/window/broadcast.h"
#include "platform/window/video_state.h"
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::window {
namespace detail {

VideoState& state() {
    static VideoState instance;
    return instance;
}

bool window_alive(const Window* window) {
    auto& windows = state().windows;
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void add_window(Window* window) {
    std::lock_guard<std::mutex> hold(state().lock);
    state().windows.push_back(window);
}

void remove_window(Window* window) {
    VideoState& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    s.windows.erase(std::remove(s.windows.begin(), s.windows.end(), window), s.windows.end());
    s.ready.erase(
        std::remove_if(s.ready.begin(), s.ready.end(), [window](const Message& m) { return m.window == window; }),
        s.ready.end());
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(), [window](const Timer& t) { return t.window == window; }),
        s.timers.end());
}

std::uint32_t now() {
    const VideoState& s = state();
    return s.clock ? s.clock() : os::tick_count();
}

std::vector<Window*> system_windows() {
    std::lock_guard<std::mutex> hold(state().lock);
    std::vector<Window*> out;
    for (Window* w : state().windows)
        if (!w->message_only()) out.push_back(w);
    return out;
}

}  // namespace detail

namespace {

// SDL's own blocks come from allocate_block too, so its window surface (a whole frame, zeroed
// at once) is on huge pages like the program's. Every block is still released with std::free,
// so blocks SDL took before these were set are released alike.
void* sdl_malloc(size_t bytes) { return os::allocate_block(bytes); }
void* sdl_calloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const size_t bytes = count * size;
    if (bytes < os::kLargeBlockBytes) return std::calloc(count, size);
    void* block = os::allocate_block(bytes);
    if (block) std::memset(block, 0, bytes);
    return block;
}
void* sdl_realloc(void* block, size_t bytes) { return std::realloc(block, bytes); }
void sdl_free(void* block) { std::free(block); }

// SDL's drivers in its own order, but for "offscreen": with no desktop to show on, SDL falls
// through to it, and its EGL set-up (Mesa with its LLVM compiler) cost a headless start-up half
// its CPU. The program draws every frame itself and never asks for GL, so the dummy driver after
// it does the same work. A driver named in SDL_VIDEODRIVER is SDL's to pick.
bool start_video_driver() {
    if (std::getenv("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || std::strcmp(name, "offscreen") == 0) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace

bool init_video() {
    detail::VideoState& s = detail::state();
    if (s.users > 0) {
        ++s.users;
        return true;
    }
    SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, sdl_free);
    // SDL_QUIT then comes only from signals; closing a window is the window's own WM_CLOSE.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // As a desktop program, the game lets the screen saver start unless it holds it off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's surface is the system's own shared image, not a GL texture: the program draws
    // each frame itself, and without a graphics card (Mesa's software GL) each texture upload and
    // its quad took more of a core than the frame's drawing. SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!start_video_driver()) {
        s.error = SDL_GetError();
        return false;
    }
    s.wake_event = SDL_RegisterEvents(1);
    ++s.generation;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.users = 1;
    }
    s.error.clear();
    return true;
}

void quit_video() {
    detail::VideoState& s = detail::state();
    std::vector<Window*> live;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.users == 0 || --s.users > 0) return;
        live = s.windows;
        s.ready.clear();
    }
    for (Window* window : live) window->detach_system_window();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.timers.clear();
    s.clock = nullptr;
    s.keys.fill(false);
    s.buttons = 0;
    s.last_x = s.last_y = 0;
    s.last_input = 0;
    s.cursor_display_count = 0;
    s.cursor_chosen = true;
    s.cursor_shows = s.cursor_hides = 0;
    s.pointer_placed = false;
    s.pointer_x = s.pointer_y = 0;
    s.registered.clear();
    detail::stop_listening();
}

bool video_ready() { return detail::state().users > 0; }

std::string video_error() { return detail::state().error; }

bool display_available() {
    auto headless = [](const char* driver) {
        return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    };
    if (headless(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (video_ready() && headless(SDL_GetCurrentVideoDriver())) return false;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace platform::window
