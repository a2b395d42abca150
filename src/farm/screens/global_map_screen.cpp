// The global map.
#include "farm/screens/global_map_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/trophy_screen.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

// Runs the map as a hub: escape pushes a game menu that the map owns, the return of focus drops
// it, and each step looks for a trophy to show.
GlobalMapScreen::GlobalMapScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "", kName), session_(&session), game_(session.game()) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

GlobalMapScreen::~GlobalMapScreen() { game_menu_.reset(); }

void GlobalMapScreen::on_escape() {
    game_menu_ = std::make_unique<GameMenuScreen>(*session_);
    // The screen system gets a bare pointer, so game_menu_ must own the menu for as long as it is
    // on the stack.
    screen_system().push_modal_screen(game_menu_.get());
}

void GlobalMapScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    // -1 stands for no slot waiting; with either slot set, both the menu and the map stay.
    if (session_->pending_adventure_slot() != -1 || session_->pending_championship_slot() != -1) return;
    game_menu_.reset();
    if (session_->end_game_pending()) pop_self(*this);
}

void GlobalMapScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    show_ready_trophy_screen(*this, *session_);
}

}  // namespace sun_vale
