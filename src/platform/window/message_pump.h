// The message pump: SDL events become window messages, plus posted messages and window timers.
#pragma once

#include "platform/window/messages.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::window {

// Takes the next message without waiting. Order: messages already translated or posted, then
// new system input, then a due timer. False when nothing is waiting.
bool peek_message(Message& out);

// Waits until a message is waiting or `timeout_ms` passed; true when one is waiting.
bool wait_message(std::uint32_t timeout_ms);
// The same, but a due timer does not end the wait: its tick comes with the next peek, as a
// timer's tick waits for its queue to be read. A loop that sleeps between its frames wakes for
// input then, not for a timer of a few milliseconds.
bool wait_input(std::uint32_t timeout_ms);

// Appends a message for `window` (null: a message for the thread, as WM_QUIT). Safe from any
// thread; false when the window no longer exists or the video layer is not started.
bool post_message(Window* window, std::uint32_t message, WParam wparam, LParam lparam);
void post_quit_message(int exit_code);

// Hands the message to its window's procedure, or to default_window_proc.
LResult dispatch_message(const Message& message);

// What a window does with a message it leaves alone: Alt+F4 posts WM_CLOSE; WM_QUERYOPEN
// answers 1; everything else answers 0. WM_CLOSE does not destroy the window: its owner does.
LResult default_window_proc(Window& window, std::uint32_t message, WParam wparam, LParam lparam);

// A message number for a name, the same for the same name while the video layer runs
// (kFirstRegisteredMessage and up); 0 when it is not started. From then on the process also hears the message
// when other processes broadcast it (broadcast_message).
std::uint32_t register_window_message(const std::string& name);

// Tick time of the last keyboard or mouse message the pump made; 0 before the first.
std::uint32_t last_input_tick();

// The millisecond clock that stamps messages and runs timers. Tests put their own clock here;
// an empty function brings back the real one. quit_video also brings it back.
std::uint32_t tick_count();
void set_tick_source(std::function<std::uint32_t()> clock);

}  // namespace platform::window
