// Windows over SDL: the SDL window carries a pointer back to its Window for the pump.
#include "platform/window/window.h"

#include "platform/text/conversion.h"
#include "platform/window/display_server.h"
#include "platform/window/video.h"
#include "platform/window/video_state.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::window {
namespace {

// Wraps one SDL window per object and draws a caller's 32-bit picture into its surface, scaled to
// fit between dark bars. create() builds the object, makes the SDL window unless a message-only
// one is asked for, and enters it in the shared video state, which also holds the timers and the
// last error text. present() records where the picture landed, and the two coordinate conversions
// read that record. Calls that change what is on screen reset the record of the shown surface, so
// the next present() draws in full. With no SDL window, the window operations do nothing or answer
// false, while titles and timers still work.
Uint32 sdl_flags(const WindowOptions& options) {
    Uint32 flags = options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop variant of full screen keeps the display's current resolution instead of
    // switching it, so present() has to scale the picture.
    if (options.mode == WindowMode::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

// The largest rectangle of the picture's shape inside the area, centred.
Rect fitted_picture(int width, int height, int area_width, int area_height) {
    if (width <= 0 || height <= 0 || area_width <= 0 || area_height <= 0) return {};
    Rect r;
    // Cross-multiplying compares the two shapes without division, in 64 bits so large sizes do not
    // overflow. 640x480 in 1920x1080 gives 691200 <= 921600, so the height is the limit: the
    // picture becomes 1440x1080 at x = 240. A very thin picture can round down to a zero side,
    // which present() refuses.
    if (std::int64_t(width) * area_height <= std::int64_t(area_width) * height) {
        r.height = area_height;
        r.width = int(std::int64_t(width) * area_height / height);
    } else {
        r.width = area_width;
        r.height = int(std::int64_t(height) * area_width / width);
    }
    r.x = (area_width - r.width) / 2;
    r.y = (area_height - r.height) / 2;
    return r;
}

// One client coordinate to picture pixels along an axis: the picture pixel under it, counted
// from the picture's edge (points in the bars fall outside the picture).
int client_to_picture_axis(int client, int start, int shown, int size) {
    // floor, not truncation, keeps points just before the edge outside. With start 240, shown 1440
    // and size 640, client 239 gives -0.44 and so -1; truncation would make it pixel 0.
    return int(std::floor(double(client - start) * size / shown));
}

}  // namespace

// A window that starts full screen has no desktop size yet, so windowed_size_ stays 0x0 and
// set_mode() later leaves the size to SDL.
Window::Window(const WindowOptions& options)
    : title_(options.title),
      mode_(options.mode),
      windowed_size_{options.mode == WindowMode::Windowed ? options.width : 0,
                     options.mode == WindowMode::Windowed ? options.height : 0},
      double_clicks_(options.double_clicks),
      wide_chars_(options.wide_chars) {}

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
    if (!video_ready()) {
        detail::state().error = "the video layer is not started";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys the object through its destructor.
    std::unique_ptr<Window> window(new Window(options));
    if (!options.message_only) {
        int x = options.x == kCentred ? int(SDL_WINDOWPOS_CENTERED) : options.x;
        int y = options.y == kCentred ? int(SDL_WINDOWPOS_CENTERED) : options.y;
        // SDL gets at least 1x1, whatever size was asked for; resize() applies the same floor.
        int width = std::max(options.width, 1);
        int height = std::max(options.height, 1);
        window->sdl_ =
            SDL_CreateWindow(text::narrow_to_utf8(options.title).c_str(), x, y, width, height, sdl_flags(options));
        if (!window->sdl_) {
            detail::state().error = SDL_GetError();
            return nullptr;
        }
        // The raw pointer stays valid because the object lives on the heap and can be neither
        // copied nor moved.
        SDL_SetWindowData(window->sdl_, detail::kWindowBackPointer, window.get());
        SDL_StartTextInput();
    }
    // Reached by message-only windows too, and only after the system window was made, so a failed
    // create() never lists its window.
    detail::add_window(window.get());
    return window;
}

Window::~Window() {
    detail::remove_window(this);
    if (sdl_) SDL_DestroyWindow(sdl_);
}

// Clearing the pointer keeps the destructor from destroying the SDL window twice. Afterwards
// message_only() answers true and present() answers false, but the object itself stays usable.
void Window::detach_system_window() {
    if (sdl_) SDL_DestroyWindow(sdl_);
    sdl_ = nullptr;
}

void Window::set_title(const std::string& title) {
    title_ = title;
    if (sdl_) SDL_SetWindowTitle(sdl_, text::narrow_to_utf8(title).c_str());
}

// The system title is converted straight from the UTF-16 text, not from title_, so characters that
// the narrow form cannot hold still reach the desktop.
void Window::set_wide_title(std::u16string_view title) {
    title_ = text::wide_to_narrow(title);
    if (sdl_) SDL_SetWindowTitle(sdl_, text::wide_to_utf8(title).c_str());
}

void Window::show(bool activate) {
    if (!sdl_) return;
    // The hint is process-wide and read while the window is being shown, so it is set just before
    // and put back right after; otherwise the next window shown would inherit it.
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, activate ? "0" : "1");
    SDL_ShowWindow(sdl_);
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
    forget_shown_picture();
}

void Window::hide() {
    if (sdl_) SDL_HideWindow(sdl_);
}

void Window::minimize() {
    if (sdl_) SDL_MinimizeWindow(sdl_);
}

void Window::restore() {
    if (sdl_) SDL_RestoreWindow(sdl_);
}

void Window::bring_to_front() {
    if (sdl_) SDL_RaiseWindow(sdl_);
}

void Window::move(int x, int y) {
    if (sdl_) SDL_SetWindowPosition(sdl_, x, y);
}

void Window::resize(int width, int height) {
    if (sdl_) SDL_SetWindowSize(sdl_, std::max(width, 1), std::max(height, 1));
}

bool Window::set_mode(WindowMode mode) {
    if (!sdl_) return false;
    if (mode == mode_) return true;
    // The size must be read before the switch, since afterwards client_size() would report the
    // full-screen size.
    if (mode == WindowMode::FullScreen) windowed_size_ = client_size();
    Uint32 flags = mode == WindowMode::FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(sdl_, flags) != 0) {
        detail::state().error = SDL_GetError();
        return false;
    }
    SDL_SetWindowAlwaysOnTop(sdl_, mode == WindowMode::FullScreen ? SDL_TRUE : SDL_FALSE);
    // Not every system gives the desktop window its size back by itself.
    if (mode == WindowMode::Windowed && windowed_size_.width > 0)
        SDL_SetWindowSize(sdl_, windowed_size_.width, windowed_size_.height);
    // mode_ changes only once SDL has accepted the switch, so after a refusal mode() still tells
    // the old mode and the call can be repeated.
    mode_ = mode;
    forget_shown_picture();
    return true;
}

Point Window::position() const {
    Point p;
    if (sdl_) SDL_GetWindowPosition(sdl_, &p.x, &p.y);
    return p;
}

Size Window::client_size() const {
    Size s;
    if (sdl_) SDL_GetWindowSize(sdl_, &s.width, &s.height);
    return s;
}

Point Window::client_to_picture(Point client) const {
    if (picture_rect_.width <= 0 || picture_rect_.height <= 0) return client;
    return {client_to_picture_axis(client.x, picture_rect_.x, picture_rect_.width, picture_size_.width),
            client_to_picture_axis(client.y, picture_rect_.y, picture_rect_.height, picture_size_.height)};
}

Point Window::picture_to_client(Point picture) const {
    if (picture_rect_.width <= 0 || picture_rect_.height <= 0) return picture;
    // The middle of the picture pixel on the client.
    auto axis = [](int p, int start, int shown, int size) { return start + int(std::floor((p + 0.5) * shown / size)); };
    return {axis(picture.x, picture_rect_.x, picture_rect_.width, picture_size_.width),
            axis(picture.y, picture_rect_.y, picture_rect_.height, picture_size_.height)};
}

bool Window::visible() const { return sdl_ && (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_SHOWN); }

bool Window::minimized() const { return sdl_ && (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_MINIMIZED); }

bool Window::maximized() const { return sdl_ && (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_MAXIMIZED); }

bool Window::active() const { return sdl_ && (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_INPUT_FOCUS); }

// Works in stages: find the surface and the real client size, place the picture, ask shown_ which
// parts differ, draw those, and hand them to the display. The picture's size and place are stored
// only at the end, so a failed call leaves the coordinate conversions on the last picture that was
// shown.
bool Window::present(const std::uint32_t* pixels, int width, int height, int pitch, const std::vector<Rect>* changed) {
    if (!sdl_ || !pixels || width <= 0 || height <= 0 || pitch < width * 4) return false;
    SDL_Surface* target = SDL_GetWindowSurface(sdl_);
    if (!target) return false;
    // The window's surface has the size SDL asked for; the window on the screen may be smaller.
    // SDL may also have made the system window anew for its surface, so a new surface is looked
    // at again too.
    if (!real_size_known_ || target != shown_target_) {
        real_size_ = detail::real_client_size(sdl_);
        // Without a window manager no one carries a full-screen request out: the window is moved
        // over its display here.
        if (mode_ == WindowMode::FullScreen && (real_size_.width != target->w || real_size_.height != target->h) &&
            detail::cover_display_unmanaged(sdl_))
            real_size_ = detail::real_client_size(sdl_);
        real_size_known_ = true;
    }
    // A reported size of zero or less counts as unknown and the surface's size is used. Otherwise
    // the smaller wins, so the picture neither leaves the visible window nor the surface: 1280
    // real against 1920 gives 1280.
    const int area_width = real_size_.width > 0 ? std::min(real_size_.width, target->w) : target->w;
    const int area_height = real_size_.height > 0 ? std::min(real_size_.height, target->h) : target->h;
    const Rect place = fitted_picture(width, height, area_width, area_height);
    if (place.width <= 0 || place.height <= 0) return false;
    const bool same_place = place == picture_rect_;
    // The size is compared along with the pointer because a new surface may be allocated at the
    // old one's address. A moved picture counts as a new surface too, since its old pixels and
    // bars are in the wrong place.
    const bool same_surface = target == shown_target_ && target->w == shown_target_size_.width &&
                              target->h == shown_target_size_.height && same_place;
    if (!same_surface) shown_.forget();
    // The caller's list of changes holds only relative to what the surface already shows, so it is
    // dropped when the surface or place is new.
    const std::vector<Rect> parts =
        shown_.changed_parts(pixels, width, height, pitch, same_surface ? changed : nullptr);
    if (parts.empty()) return true;
    // Cleared before the first write and set again only on success. Every failing return below
    // therefore makes the next call see a new surface and redraw everything.
    shown_target_ = nullptr;
    // The bars around a picture of another shape than the window's are drawn whenever the
    // surface may hold something else there (a new place, a new surface, a forgotten picture).
    const bool fills_surface = place.x == 0 && place.y == 0 && place.width == target->w && place.height == target->h;
    if (!fills_surface && !same_surface) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    bool ok = true;
    const Uint32 format = target->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        // The surface's words are the picture's (a surface without alpha ignores its byte).
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
        const std::vector<Rect> written = shown_.copy(pixels, width, height, pitch, parts, place,
                                                      static_cast<std::uint32_t*>(target->pixels), target->pitch);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        // On a new surface the bars were repainted as well, so the whole surface goes out;
        // otherwise only the rectangles that copy() wrote.
        if (!same_surface) {
            ok = SDL_UpdateWindowSurface(sdl_) == 0;
        } else if (!written.empty()) {
            std::vector<SDL_Rect> rects;
            rects.reserve(written.size());
            for (const Rect& r : written) rects.push_back({r.x, r.y, r.width, r.height});
            ok = SDL_UpdateWindowSurfaceRects(sdl_, rects.data(), int(rects.size())) == 0;
        }
    } else {
        // Any other surface takes the whole picture through SDL's conversion.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                                 pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!source) return false;
        // SDL turns on blending for surfaces with an alpha channel, which would mix the picture
        // with the old contents; this makes it a plain copy.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect to{place.x, place.y, place.width, place.height};
        ok = (place.width == width && place.height == height) ? SDL_BlitSurface(source, nullptr, target, &to) == 0
                                                              : SDL_BlitScaled(source, nullptr, target, &to) == 0;
        SDL_FreeSurface(source);
        ok = ok && SDL_UpdateWindowSurface(sdl_) == 0;
        shown_.keep(pixels, width, height, pitch, {Rect{0, 0, width, height}});
    }
    if (!ok) {
        shown_.forget();
        return false;
    }
    picture_size_ = {width, height};
    picture_rect_ = place;
    shown_target_ = target;
    shown_target_size_ = {target->w, target->h};
    ++picture_changes_;
    return true;
}

bool Window::set_icon(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!sdl_ || !pixels || width <= 0 || height <= 0 || pitch < width * 4) return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return false;
    SDL_SetWindowIcon(sdl_, icon);  // copies the pixels
    SDL_FreeSurface(icon);
    return true;
}

// A timer is identified by window and id together, so two windows may use the same id. The due
// time is kept in 32 bits and wraps: 4294967290 plus a period of 10 is stored as 4.
void Window::set_timer(std::uint32_t id, std::uint32_t period_ms) {
    detail::VideoState& s = detail::state();
    std::uint32_t due = detail::now() + period_ms;
    for (detail::Timer& timer : s.timers) {
        if (timer.window == this && timer.id == id) {
            timer.period = period_ms;
            timer.due = due;
            return;
        }
    }
    s.timers.push_back({this, id, period_ms, due});
}

bool Window::kill_timer(std::uint32_t id) {
    auto& timers = detail::state().timers;
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const detail::Timer& t) { return t.window == this && t.id == id; });
    if (found == timers.end()) return false;
    timers.erase(found);
    return true;
}

}  // namespace platform::window
