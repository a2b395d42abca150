// Modal message boxes: shown on a display, written to the log and answered by default without one.
#pragma once

#include <string>

namespace platform::window {

class Window;

// Style bits of a box (the well-known values): one button set, one icon, the default button.
namespace box_style {
constexpr unsigned Ok = 0x0;
constexpr unsigned OkCancel = 0x1;
constexpr unsigned AbortRetryIgnore = 0x2;
constexpr unsigned YesNoCancel = 0x3;
constexpr unsigned YesNo = 0x4;
constexpr unsigned RetryCancel = 0x5;
constexpr unsigned IconError = 0x10;
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconWarning = 0x30;
constexpr unsigned IconInformation = 0x40;
constexpr unsigned DefaultButton2 = 0x100;
constexpr unsigned DefaultButton3 = 0x200;
constexpr unsigned SetForeground = 0x10000;
constexpr unsigned TopMost = 0x40000;
}  // namespace box_style

// The button pressed.
namespace box_answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace box_answer

// Shows `text` under `caption` (both windows-1251) over its owner (message_box_owner) and waits
// for a button. Without a display, or when the box cannot be shown, the caption and text go to the
// debugger output and the default button's answer comes back at once.
int message_box(Window* owner, const std::string& text, const std::string& caption, unsigned style);

// The window a box stands over: the one given, else the application's main window when the box is
// asked for on the thread that registered it (a window is the business of its own thread); null
// without either. An owned box is its owner's transient: a window manager stacks it over the
// owner, full screen and kept above as it may be, where a box of no owner would open beneath.
Window* message_box_owner(Window* given);

// The answer of the default button of a style.
int default_answer(unsigned style);

// Leaves a box on the screen that outlives the caller, which may then end: a new process of this
// program (started again from its own file, holding no file of the caller's but the standard
// three, in a session of its own) shows it and ends at its button. Nothing comes back. Without a
// display, or when no process could be started, the caption and text go to the debugger output
// from this process.
void message_box_in_new_process(const std::string& text, const std::string& caption, unsigned style);

// Starts that process whatever the display; its id, or -1 when it could not be started.
int start_message_box_process(const std::string& text, const std::string& caption, unsigned style);

}  // namespace platform::window
