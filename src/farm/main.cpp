// The game's entry point: opens the main window and runs its messages until it is closed.
#include "platform/window/message_box.h"
#include "platform/window/message_pump.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace platform::window;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::uint32_t kBackground = 0xFF1E3A1E;  // dark field green until there is a game to draw

int fail(const std::string& what) {
    message_box(nullptr, what + video_error(), "Sun Vale", box_style::Ok | box_style::IconError);
    return 1;
}

}  // namespace

int main() {
    if (!init_video()) return fail("The display could not be started: ");
    WindowOptions options;
    options.title = "Sun Vale";
    options.width = kWidth;
    options.height = kHeight;
    options.visible = true;
    std::unique_ptr<Window> window = Window::create(options);
    if (!window) {
        int code = fail("The main window could not be created: ");
        quit_video();
        return code;
    }

    const std::vector<std::uint32_t> frame(std::size_t(kWidth) * kHeight, kBackground);
    bool running = true;
    window->set_procedure([&](Window& w, std::uint32_t message, WParam wparam, LParam lparam) -> LResult {
        switch (message) {
        case WM_CLOSE: running = false; return 0;
        case WM_PAINT: w.present(frame.data(), kWidth, kHeight, kWidth * 4); return 0;
        default: return default_window_proc(w, message, wparam, lparam);
        }
    });
    window->present(frame.data(), kWidth, kHeight, kWidth * 4);

    while (running) {
        Message message;
        while (running && peek_message(message)) {
            if (message.message == WM_QUIT) running = false;
            else dispatch_message(message);
        }
        if (running) wait_message(100);
    }

    window.reset();
    quit_video();
    return 0;
}
