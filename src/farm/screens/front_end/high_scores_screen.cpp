// The high-score screen.
#include "farm/screens/front_end/high_scores_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

HighScoresScreen::HighScoresScreen(GameSession& session, std::vector<std::string> tables, int start_index)
    : SVBasicScreen(*session.app()->screen_system(), "root/highscores", kName),
      session_(&session),
      tables_(std::move(tables)),
      table_index_(start_index) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

HighScoresScreen::~HighScoresScreen() = default;

void HighScoresScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
