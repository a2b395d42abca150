// The game's warnings through the platform's message box.
#include "farm/base/game_message.h"

#include "platform/window/message_box.h"

namespace sun_vale {

void show_game_message(const std::string& text, const std::string& caption, GameMessageIcon icon) {
    const unsigned style = icon == GameMessageIcon::information ? platform::window::box_style::IconInformation
                                                                : platform::window::box_style::Ok;
    platform::window::message_box(nullptr, text, caption, style);
}

}  // namespace sun_vale
