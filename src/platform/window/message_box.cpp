// Message boxes over SDL; never blocking when there is no one to answer them.
#include "platform/window/message_box.h"

#include "platform/os/debug_output.h"
#include "platform/text/conversion.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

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

int message_box(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
    std::vector<Button> buttons = buttons_of(style);
    std::size_t preferred = default_index(style, buttons.size());
    if (display_available()) {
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
        box.window = owner ? owner->sdl_window() : nullptr;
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

}  // namespace platform::window
