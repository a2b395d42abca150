// The trophy room.
#include "farm/screens/front_end/trophy_room_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

TrophyRoomScreen::TrophyRoomScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/trophy_room", kName), session_(&session) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

TrophyRoomScreen::~TrophyRoomScreen() = default;

void TrophyRoomScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
