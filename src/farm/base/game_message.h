// The designer's warnings of the running game (a missing perk, item, bug or shop entry, the
// scripts' debug text): a message box, or the log without a display.
#pragma once

#include <string>

namespace sun_vale {

enum class GameMessageIcon { none, information };

// Waits for the box's button, as every warning of the game did.
void show_game_message(const std::string& text, const std::string& caption,
                       GameMessageIcon icon = GameMessageIcon::none);

}  // namespace sun_vale
