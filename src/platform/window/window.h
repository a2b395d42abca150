// A top-level window (or a message-only one): size, mode, state, user data, procedure and timers.
#pragma once

#include "platform/window/geometry.h"
#include "platform/window/messages.h"
#include "platform/window/shown_picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace platform::window {

// The window procedure: answers one dispatched message.
using WindowProcedure = std::function<LResult(Window& window, std::uint32_t message, WParam, LParam)>;

enum class WindowMode {
    Windowed,    // captioned window on the desktop, client area of the asked size
    FullScreen,  // borderless window covering the screen, above the others
};

constexpr int kCentred = -0x8000;

struct WindowOptions {
    std::string title;  // windows-1251
    int width = 640;    // client size in pixels
    int height = 480;
    int x = kCentred;  // client origin on the desktop
    int y = kCentred;
    WindowMode mode = WindowMode::Windowed;
    bool resizable = false;     // the window may be maximised and sized by the user
    bool visible = false;       // shown at once; otherwise show() shows it
    bool message_only = false;  // no system window: receives posted messages and timers only
    bool double_clicks = true;  // second clicks arrive as WM_?BUTTONDBLCLK
    bool wide_chars = false;    // WM_CHAR carries UTF-16 units instead of windows-1251 bytes
};

class Window {
public:
    // Needs init_video(). Returns null when the system window cannot be made (reason in video_error()).
    static std::unique_ptr<Window> create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void set_title(const std::string& title);  // windows-1251
    // The desktop shows the whole text (UTF-8 to the system); title() keeps its windows-1251 form.
    void set_wide_title(std::u16string_view title);
    const std::string& title() const { return title_; }

    // Shows the window; without `activate` it does not take the focus from the active window.
    void show(bool activate = true);
    void hide();
    void minimize();
    void restore();
    // Raises the window and gives it the keyboard focus.
    void bring_to_front();

    // Moves the client origin; sizes are client sizes.
    void move(int x, int y);
    void resize(int width, int height);
    // Switches between the desktop window and the full-screen one; false when the system refused.
    bool set_mode(WindowMode mode);
    WindowMode mode() const { return mode_; }

    Point position() const;
    Size client_size() const;
    // Where the last picture stands in the client area: scaled to fit it whole, keeping its shape,
    // centred between dark bars. Empty before the first picture.
    Rect picture_rect() const { return picture_rect_; }
    // Client points to the picture's own pixels and back, through the last picture's place (the
    // same point while none was shown). The pump hands the mouse on in picture pixels, so a
    // scaled picture takes its clicks where it shows its buttons.
    Point client_to_picture(Point client) const;
    Point picture_to_client(Point picture) const;
    bool visible() const;
    bool minimized() const;
    bool maximized() const;
    bool active() const;  // holds the keyboard focus

    // Shows a 32-bit ARGB picture (rows top to bottom, `pitch` bytes apart) scaled to fit the
    // client area the window really has (see picture_rect). False when the window has nothing to
    // draw on (message-only, or the video ended).
    // The picture the window already shows is not handed to the display again, so a still screen
    // costs the display nothing. With `changed`, the picture is the one presented last outside
    // those rectangles, and only they are looked at (unless the display may have lost it).
    bool present(const std::uint32_t* pixels, int width, int height, int pitch,
                 const std::vector<Rect>* changed = nullptr);
    // The display may have lost what the window showed (uncovered, resized, restored): the next
    // present hands its picture over whatever it is. The message pump calls it on window events.
    void forget_shown_picture() {
        shown_target_ = nullptr;
        real_size_known_ = false;
    }
    // How many presents handed the display a picture it was not already showing.
    std::uint64_t picture_changes() const { return picture_changes_; }

    // The icon the desktop shows for the window: 32-bit ARGB, rows top to bottom, `pitch` bytes apart.
    bool set_icon(const std::uint32_t* pixels, int width, int height, int pitch);

    void set_user_data(void* data) { user_data_ = data; }
    void* user_data() const { return user_data_; }

    // The procedure that dispatch_message hands this window's messages to; without one they get
    // default_window_proc.
    void set_procedure(WindowProcedure procedure) { procedure_ = std::move(procedure); }
    const WindowProcedure& procedure() const { return procedure_; }

    // WM_TIMER with `id` every `period_ms` once the queue is empty; a late timer is not caught up.
    // Setting an existing id restarts it with the new period.
    void set_timer(std::uint32_t id, std::uint32_t period_ms);
    bool kill_timer(std::uint32_t id);

    bool message_only() const { return sdl_ == nullptr; }
    bool double_clicks() const { return double_clicks_; }
    bool wide_chars() const { return wide_chars_; }

    // For the display stand-ins beneath this layer; null for a message-only window.
    SDL_Window* sdl_window() const { return sdl_; }

    // Called when the video layer ends under a live window: the system window is gone.
    void detach_system_window();

private:
    explicit Window(const WindowOptions& options);

    SDL_Window* sdl_ = nullptr;
    std::string title_;
    WindowMode mode_ = WindowMode::Windowed;
    Size windowed_size_;  // client size to go back to when leaving full screen
    bool double_clicks_ = true;
    bool wide_chars_ = false;
    void* user_data_ = nullptr;
    WindowProcedure procedure_;
    // The last picture handed to the display, and the window surface it went to.
    ShownPicture shown_;
    const void* shown_target_ = nullptr;
    Size shown_target_size_;
    std::uint64_t picture_changes_ = 0;
    // The client size the display server reports, read again after window events.
    Size real_size_;
    bool real_size_known_ = false;
    Size picture_size_;
    Rect picture_rect_;
};

}  // namespace platform::window
