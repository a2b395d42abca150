// The result screen.
#include "farm/screens/result_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"

namespace sun_vale {

// Stores the picture, flag and folder for its accessors, covers the whole application area and
// pops itself on Escape or Enter; the session must not be null, as the constructor dereferences it
// at once.
ResultScreen::ResultScreen(GameSession* session, const std::string& picture, bool flag, const std::string& folder)
    : SVBasicScreen(*session->app()->screen_system(), "root/screens/result_screen", kName),
      session_(session),
      picture_(picture),
      flag_(flag),
      folder_(folder) {
    control().set_dimensions({session->app()->GetAppWidth(), session->app()->GetAppHeight()});
}

ResultScreen::~ResultScreen() = default;

void ResultScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
