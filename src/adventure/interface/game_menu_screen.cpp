// The game menu's result.
#include "adventure/interface/game_menu_screen.h"

namespace quill::wander_trail {

GameMenuScreen::GameMenuScreen(kestrel::ScreenSystem& system) : BasicScreen(system, "") {}

GameMenuScreen::~GameMenuScreen() = default;

void GameMenuScreen::close_with(std::int32_t result) {
    result_ = result;
    close(true);
}

}  // namespace quill::wander_trail
