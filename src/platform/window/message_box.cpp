// Message boxes over SDL; never blocking when there is no one to answer them.
#include "platform/window/message_box.h"

#include "platform/os/debug_output.h"
#include "platform/text/conversion.h"
#include "platform/window/main_window.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace platform::window {
namespace {

struct Button {
    int answer;
    const char* label;
};

std::vector<Button> buttons_of(unsigned style) {
    using namespace box_answer;
    switch (style & 0xF) {
    case box_style::OkCancel: return {{Ok, "OK"}, {Cancel, "Cancel"}};
    case box_style::AbortRetryIgnore: return {{Abort, "Abort"}, {Retry, "Retry"}, {Ignore, "Ignore"}};
    case box_style::YesNoCancel: return {{Yes, "Yes"}, {No, "No"}, {Cancel, "Cancel"}};
    case box_style::YesNo: return {{Yes, "Yes"}, {No, "No"}};
    case box_style::RetryCancel: return {{Retry, "Retry"}, {Cancel, "Cancel"}};
    default: return {{Ok, "OK"}};
    }
}

std::size_t default_index(unsigned style, std::size_t count) {
    std::size_t index = (style >> 8) & 0xF;
    return std::min(index, count - 1);
}

// What a process started by start_message_box_process finds in its environment.
constexpr char kBoxText[] = "SUNVALE_MESSAGE_BOX_TEXT";
constexpr char kBoxCaption[] = "SUNVALE_MESSAGE_BOX_CAPTION";
constexpr char kBoxStyle[] = "SUNVALE_MESSAGE_BOX_STYLE";

// A program started only to show a box shows it and ends before its main routine runs.
struct MessageBoxProcess {
    MessageBoxProcess() {
        const char* text = std::getenv(kBoxText);
        if (!text) return;
        const char* caption = std::getenv(kBoxCaption);
        const char* style = std::getenv(kBoxStyle);
        message_box(nullptr, text, caption ? caption : "", style ? unsigned(std::strtoul(style, nullptr, 10)) : 0u);
        ::_exit(0);
    }
};
const MessageBoxProcess g_message_box_process;

Uint32 icon_flags(unsigned style) {
    switch (style & 0xF0) {
    case box_style::IconError: return SDL_MESSAGEBOX_ERROR;
    case box_style::IconWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int default_answer(unsigned style) {
    std::vector<Button> buttons = buttons_of(style);
    return buttons[default_index(style, buttons.size())].answer;
}

Window* message_box_owner(Window* given) {
    if (given) return given;
    return on_main_window_thread() ? main_window() : nullptr;
}

int message_box(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
    std::vector<Button> buttons = buttons_of(style);
    std::size_t preferred = default_index(style, buttons.size());
    if (display_available()) {
        // A box under the game's full-screen window would hold the game without being seen.
        Window* over = message_box_owner(owner);
        std::vector<SDL_MessageBoxButtonData> data;
        bool has_cancel = false;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Uint32 flags = i == preferred ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
            if (buttons[i].answer == box_answer::Cancel) {
                flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
                has_cancel = true;
            }
            data.push_back({flags, buttons[i].answer, buttons[i].label});
        }
        std::string title = text::narrow_to_utf8(caption);
        std::string message = text::narrow_to_utf8(text);
        SDL_MessageBoxData box{};
        box.flags = icon_flags(style) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
        box.window = over ? over->sdl_window() : nullptr;
        box.title = title.c_str();
        box.message = message.c_str();
        box.numbuttons = int(data.size());
        box.buttons = data.data();
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) == 0) {
            // Closing the box is its cancel button, where it has one.
            if (pressed >= 0) return pressed;
            return has_cancel ? box_answer::Cancel : buttons[preferred].answer;
        }
    }
    os::debug_output("[message box] " + caption + ": " + text + "\n");
    return buttons[preferred].answer;
}

int start_message_box_process(const std::string& text, const std::string& caption, unsigned style) {
    // Built before the start: nothing between it and the new program may allocate.
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable) {
        if (std::strncmp(*variable, "SUNVALE_MESSAGE_BOX_", 20) != 0) variables.emplace_back(*variable);
    }
    variables.push_back(std::string(kBoxText) + "=" + text);
    variables.push_back(std::string(kBoxCaption) + "=" + caption);
    variables.push_back(std::string(kBoxStyle) + "=" + std::to_string(style));
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    // Named in process listings as the program it is.
    char name[4096];
    const ssize_t length = ::readlink(program, name, sizeof name - 1);
    name[length > 0 ? length : 0] = '\0';
    char* arguments[] = {length > 0 ? name : program, nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // No lock, window or socket of the caller's: the next start of the program must not find them held.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The caller may be inside a signal handler, with signals blocked or caught.
    sigset_t none, plain;
    sigemptyset(&none);
    sigemptyset(&plain);
    for (const int request : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&plain, request);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &plain);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int started = posix_spawn(&child, program, &actions, &attributes, arguments, environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? int(child) : -1;
}

void message_box_in_new_process(const std::string& text, const std::string& caption, unsigned style) {
    if (display_available() && start_message_box_process(text, caption, style) >= 0) return;
    os::debug_output("[message box] " + caption + ": " + text + "\n");
}

}  // namespace platform::window
