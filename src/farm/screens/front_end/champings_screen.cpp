// The championship screen.
#include "farm/screens/front_end/champings_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

ChampingsScreen::ChampingsScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/champings", kName), session_(&session) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

ChampingsScreen::~ChampingsScreen() = default;

void ChampingsScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
