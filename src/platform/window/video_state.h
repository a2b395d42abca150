// The video layer's shared state: windows, the message queue, timers and key states.
// Internal to src/platform/window/; reset by the last quit_video.
#pragma once

#include "platform/window/messages.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::window::detail {

// Name of the SDL window data that points back to its Window.
constexpr const char* kWindowBackPointer = "sunvale.window";

struct Timer {
    Window* window = nullptr;
    std::uint32_t id = 0;
    std::uint32_t period = 0;
    std::uint32_t due = 0;
};

struct VideoState {
    std::atomic<int> users{0};  // changed under `lock`, so a post never lands in an ended layer
    int generation = 0;         // counts starts, so objects of an ended video layer know it
    std::string error;
    std::uint32_t wake_event = 0;  // SDL user event that only wakes a waiting pump

    // Guards `windows` and `ready`: messages may be posted from any thread.
    std::mutex lock;
    std::vector<Window*> windows;
    std::deque<Message> ready;
    // Told of each posted message: the wait of a driver that cannot block on its events.
    std::condition_variable posted;

    std::vector<Timer> timers;
    std::function<std::uint32_t()> clock;  // tests replace it; empty means the real clock

    // Down state by virtual key, kept from the translated events (side-specific modifier keys
    // are kept apart; the generic ones are derived when asked).
    std::array<bool, 256> keys{};
    std::uint32_t buttons = 0;  // mouse_flag bits of the buttons held
    int last_x = 0;             // last mouse position, client coordinates of its window
    int last_y = 0;
    std::uint32_t last_input = 0;  // tick of the last keyboard or mouse message

    // The system cursor: its display count, whether set_cursor chose a cursor, the show and
    // hide calls made, and the pointer's desktop place for the headless drivers.
    int cursor_display_count = 0;
    bool cursor_chosen = true;
    int cursor_shows = 0;
    int cursor_hides = 0;
    bool pointer_placed = false;
    int pointer_x = 0;
    int pointer_y = 0;

    std::map<std::string, std::uint32_t> registered;  // registered message names
    int broadcast_fd = -1;                            // where other processes' broadcasts arrive
    std::string broadcast_path;
};

VideoState& state();
bool window_alive(const Window* window);  // caller holds state().lock
void add_window(Window* window);
void remove_window(Window* window);     // forgets its queued messages and timers
std::vector<Window*> system_windows();  // the windows that are not message-only
std::uint32_t now();

}  // namespace platform::window::detail
