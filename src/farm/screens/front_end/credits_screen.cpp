// The credits screen.
#include "farm/screens/front_end/credits_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

#include <memory>

namespace sun_vale {

CreditsScreen::CreditsScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/credits", kName), session_(&session) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::on_escape() { pop_self(*this); }

void show_credits(GameSession& session) {
    session.app()->screen_system()->push_owned_modal_screen(std::make_unique<CreditsScreen>(session));
}

}  // namespace sun_vale
