// The in-game menu.
#include "farm/screens/front_end/game_menu_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"

namespace sun_vale {

GameMenuScreen::GameMenuScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/game_menu", kName), session_(&session) {}

GameMenuScreen::~GameMenuScreen() = default;

void GameMenuScreen::back() { close(true); }

void GameMenuScreen::exit() {
    session_->set_end_game_pending(true);
    pop_self(*this);
}

}  // namespace sun_vale
