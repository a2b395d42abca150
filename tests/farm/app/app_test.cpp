// The farm application: its identity, the cursor's step, the focus, the shutdown callbacks, when
// the window may close (survey mode) and when the program ends.
#include "farm/app/app.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "farm/app/farm_app_fixture.h"
#include "farm/base/cursor_manager.h"
#include "farm/base/game_paths.h"
#include "farm/screens/survey_screen.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/screens/basic_screen.h"

namespace farm_app_test {
namespace {

using AppTest = FarmAppTest;

// The least a screen can be: a fixed name, by which the tests tell it from the survey.
class PlainFarmScreen : public quill::kestrel::BasicScreen {
public:
    explicit PlainFarmScreen(quill::kestrel::ScreenSystem& system) : BasicScreen(system, "") {
        set_name("plain_screen");
    }
};

// Survey mode switched on in the application configuration for one test.
class SurveyMode {
public:
    SurveyMode() { set(true); }
    // The configuration outlives the test, so the mode is switched off on leaving the scope, also
    // when an assertion ends the test early.
    ~SurveyMode() { set(false); }

private:
    static void set(bool on) {
        quill::kestrel::app_config().set("survey_mode/@survey_mode_enabled", on);
        quill::kestrel::app_config().apply_values();
    }
};

TEST_F(AppTest, TheGamesIdentityAndLoop) {
    EXPECT_EQ(app->companyName, "Quillon77");
    EXPECT_EQ(app->productName, "SunVale2");
    EXPECT_EQ(app->productVersion, "2.026");
    EXPECT_EQ(app->registryKey, "Quillon77\\SunVale2");
    EXPECT_EQ(app->window.title, u"SunVale2");
    EXPECT_TRUE(app->timing.unfixedUpdates) << "variable steps";
    EXPECT_TRUE(app->screen.threeDPreferred);
    EXPECT_FALSE(app->timing.vsyncUpdates);
    // The folder's beginning depends on the scratch home, so the test compares the tail. The size
    // is checked first because the subtraction is unsigned and would wrap for a shorter path.
    const std::string product = sun_vale::product_folder();
    const std::string tail = "/Quillon77/SunVale2/";  // no publisher folder here
    EXPECT_TRUE(product.size() > tail.size() && product.compare(product.size() - tail.size(), tail.size(), tail) == 0)
        << product;
}

TEST_F(AppTest, EachUpdateStepsTheCursorByTheUpdateStep) {
    // The name must be known before the cursors are switched on: the fake resource manager gives a
    // null animation for names not in this set.
    resources.loader->existing.insert("data/cursors_a3d/normal.a3d");
    app->SetCustomCursorsEnabled(true);
    ASSERT_TRUE(app->GetCustomCursorsEnabled());
    const quill::kestrel::a3d::AnimationRender* render = app->cursor_manager().current()->render.get();
    ASSERT_TRUE(render);
    ASSERT_FLOAT_EQ(app->step_seconds(), 0.01f);
    app->updateAppInterrupted = true;  // the framework's own steps stay out of the test
    app->UpdateApp();
    // One update moves the animation by one 10 ms step. A cursor stepped twice would stand at
    // 0.02, one left out at 0.
    EXPECT_FLOAT_EQ(render->time(), 0.01f);
}

TEST_F(AppTest, LostFocusRequestsAPauseAndTellsTheGameNothing) {
    int messages = 0;
    // Counts the lost-focus actions that reach the session's dispatcher. The hook must set the
    // pause request and send none.
    quill::kestrel_game::logic::ActionConnections listening(&session().action_dispatcher());
    listening.connect(quill::kestrel_game::logic::action_names::app_lost_focus,
                      [&messages](const quill::kestrel_game::logic::BaseAction&) { ++messages; });
    app->LostFocusHook();
    EXPECT_TRUE(app->pause_requested());
    EXPECT_EQ(messages, 0);
}

// Ids count up from 0 and are not reused: after id 1 is removed the next callback gets 3. The
// refused null callback uses up no id.
TEST_F(AppTest, ShutdownRunsTheCallbacksOnceInIdOrder) {
    std::vector<int> ran;
    EXPECT_EQ(app->add_shutdown_callback([&ran] { ran.push_back(0); }), 0);
    EXPECT_EQ(app->add_shutdown_callback([&ran] { ran.push_back(1); }), 1);
    EXPECT_EQ(app->add_shutdown_callback([&ran] { ran.push_back(2); }), 2);
    app->remove_shutdown_callback(1);
    EXPECT_THROW(app->add_shutdown_callback(nullptr), std::runtime_error) << "refused when registered";
    EXPECT_EQ(app->add_shutdown_callback([&ran] { ran.push_back(3); }), 3);
    app->Shutdown();
    // The second call must find no callbacks left to run, or the list below would hold its numbers
    // twice.
    app->Shutdown();
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 3}));
}

// The push is queued, so a step has to run before the screen is on the stack. The plain screen is
// still on top afterwards: allowing the close does not disturb the stack.
TEST_F(AppTest, WithoutSurveyModeTheWindowClosesAtOnce) {
    system().push_owned_screen(std::make_unique<PlainFarmScreen>(system()));
    step();
    EXPECT_TRUE(app->can_close());
    EXPECT_TRUE(system().top_screen_name() == "plain_screen");
}

// Closing takes several requests, because each change of screens is queued until the next step.
// The first request queues the survey, which replaces the menu, so the stack size stays 1. The
// second queues the emptying, the third changes nothing, and after a step the answer is yes.
TEST_F(AppTest, SurveyModeShowsTheSurveyBeforeTheWindowCloses) {
    SurveyMode survey;
    // The test keeps this screen itself, unlike one given to push_owned_screen. It has left the
    // stack before it is destroyed.
    PlainFarmScreen menu(system());
    system().push_screen(&menu);
    step();
    EXPECT_FALSE(app->can_close()) << "the first request brings the survey";
    step();
    EXPECT_EQ(system().top_screen_name(), sun_vale::SurveyScreen::kName);
    EXPECT_EQ(system().stack().size(), 1u);
    EXPECT_FALSE(app->can_close()) << "the survey is on top: the stack empties";
    EXPECT_FALSE(app->can_close()) << "still queued";
    step();
    EXPECT_TRUE(system().is_empty());
    EXPECT_TRUE(app->can_close());
}

// A queued push counts as work even while the stack is still empty, so the program cannot end
// between the push and the step that carries it out. The pop likewise takes effect in the step
// after it.
TEST_F(AppTest, TheProgramEndsOnlyWithAnEmptyStackAndNothingQueued) {
    EXPECT_TRUE(app->is_finished());
    PlainFarmScreen screen(system());
    system().push_screen(&screen);
    EXPECT_FALSE(app->is_finished()) << "a push waits";
    step();
    EXPECT_FALSE(app->is_finished());
    system().pop_screen();
    step();
    EXPECT_TRUE(app->is_finished());
}

}  // namespace
}  // namespace farm_app_test
