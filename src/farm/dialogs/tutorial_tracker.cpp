// The tutorial screens' tracker.
#include "farm/dialogs/tutorial_tracker.h"

#include <algorithm>

#include "farm/dialogs/tutorial_target.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"

namespace sun_vale {

namespace {

TutorialScreenMaker* g_maker = nullptr;

}  // namespace

void set_tutorial_screen_maker(TutorialScreenMaker* maker) { g_maker = maker; }

TutorialScreenMaker* tutorial_screen_maker() { return g_maker; }

TutorialTracker::TutorialTracker(Game& game) : game_(&game) {}

TutorialTracker::~TutorialTracker() = default;

bool TutorialTracker::switched_on() const { return game_->has_mark(kSwitchFlag); }

void TutorialTracker::release_closed_screen() {
    if (!screen_) return;
    const quill::screens::ScreenSystem& system = screen_->screen_system();
    const auto pending = system.pending_stack();
    if (system.contains(screen_.get()) || std::find(pending.begin(), pending.end(), screen_.get()) != pending.end())
        return;
    screen_.reset();
}

bool TutorialTracker::show_step(GameHost& session, const std::string& target, const std::string& step) {
    release_closed_screen();
    const boost::shared_ptr<User>& user = session.user();
    if ((user && user->tutorial_step_shown(step)) || screen_) return false;
    if (user) user->mark_tutorial_step_shown(step);
    if (!switched_on()) return true;
    quill::screens::ScreenSystem* system = session.screen_system();
    GameSession* maker_session = session.game_session();
    if (!g_maker || !system || !maker_session) return true;
    TutorialTarget found;
    const bool aimed = !target.empty() && find_tutorial_target(*game_, "root/tutorial/" + step, target, false, found);
    screen_ = g_maker->make(*maker_session, step, aimed ? &found.point : nullptr);
    if (screen_) system->push_modal_screen(screen_.get());
    return true;
}

}  // namespace sun_vale
