// The main menu.
#include "farm/screens/main_menu_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

// A bare screen under kName: it keeps a pointer to the session, which must outlive it, and covers
// the application's logical width and height.
MainMenuScreen::MainMenuScreen(GameSession& session)
    : SVBasicScreen(*session.app()->screen_system(), "root/main_menu", kName), session_(&session) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

MainMenuScreen::~MainMenuScreen() = default;

}  // namespace sun_vale
