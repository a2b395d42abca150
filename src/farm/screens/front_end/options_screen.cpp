// The options screen.
#include "farm/screens/front_end/options_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

OptionsScreen::OptionsScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/options", kName), session_(&session) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
