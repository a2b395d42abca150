// The new-or-continue question.
#include "farm/screens/new_or_continue_game_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

NewOrContinueGameScreen::NewOrContinueGameScreen(GameSession& session, Handler handler, const std::string& mode,
                                                 const std::string& championship)
    : SVBasicScreen(*session.app()->screen_system(), "root/new_or_continue_game", "new_or_continue_game_screen"),
      session_(&session),
      handler_(std::move(handler)),
      mode_(mode),
      championship_(championship) {
    control().set_dimensions({session.app()->GetAppWidth(), session.app()->GetAppHeight()});
}

NewOrContinueGameScreen::~NewOrContinueGameScreen() = default;

void NewOrContinueGameScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (result_ == none) return;
    const Result result = result_;
    result_ = none;
    screen_system().pop_screen();
    // The handler may replace this screen: it runs last, from a copy.
    if (handler_) {
        const Handler handler = handler_;
        handler(result);
    }
}

}  // namespace sun_vale
