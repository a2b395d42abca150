// The global map.
#include "farm/screens/global_map_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "farm/screens/trophy_screen.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

GlobalMapScreen::GlobalMapScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "", kName), session_(&session), game_(session.game()) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

GlobalMapScreen::~GlobalMapScreen() = default;

void GlobalMapScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    show_ready_trophy_screen(*this, *session_);
}

}  // namespace sun_vale
