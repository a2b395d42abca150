// The difficulty screen.
#include "farm/screens/select_difficult_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

SelectDifficultScreen::SelectDifficultScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/screens/select_difficult_screen", "select_difficult_screen"),
      session_(&session) {
    const Game* game = session.game();
    tutorial_checked_ = session.user() && game && session.user()->mode_not_started(game->mode_name());
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

SelectDifficultScreen::~SelectDifficultScreen() = default;

void SelectDifficultScreen::choose_difficulty(Difficult difficulty) {
    if (Game* game = session_->game()) game->set_difficulty(static_cast<std::int32_t>(difficulty));
    screen_system().pop_screen();
    if (on_selected_) {
        const std::function<void()> on_selected = on_selected_;
        on_selected();
    }
}

}  // namespace sun_vale
