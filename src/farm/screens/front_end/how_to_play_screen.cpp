// The how-to-play screen.
#include "farm/screens/front_end/how_to_play_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

HowToPlayScreen::HowToPlayScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/how_to_play", kName), session_(&session) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

HowToPlayScreen::~HowToPlayScreen() = default;

void HowToPlayScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
