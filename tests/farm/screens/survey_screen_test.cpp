// The survey farewell: the menu's exit without and with survey mode, the group "survey" loaded
// behind a loading screen before the animation plays, and a key that empties the stack.
#include "farm/screens/survey_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "farm/screens/front_end/main_menu_screen.h"
#include "front_end/front_end_fixture.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/events.h"

namespace farm_app_test {
namespace {

// Drives the real main menu and its exit through the screen system, with survey mode switched by
// one configuration value. push_menu logs a player in before it builds the menu and then gives the
// menu to the screen system, so the reference it returns is good only while the menu stays on the
// stack. The destructor turns the mode off again because the configuration is global and would
// otherwise carry it into later tests.
class SurveyTest : public FrontEndTest {
protected:
    ~SurveyTest() override { set_survey_mode(false); }
    static void set_survey_mode(bool on) {
        quill::kestrel::app_config().set("survey_mode/@survey_mode_enabled", on);
        quill::kestrel::app_config().apply_values();
    }
    sun_vale::MainMenuScreen& push_menu() {
        log_in(u"Ann");
        auto screen = std::make_unique<sun_vale::MainMenuScreen>(session());
        sun_vale::MainMenuScreen& menu = *screen;
        system().push_owned_screen(std::move(screen));
        step_all();
        return menu;
    }
};

TEST_F(SurveyTest, WithoutSurveyModeTheExitClosesTheMenu) {
    sun_vale::MainMenuScreen& menu = push_menu();
    menu.on_exit();
    step_all();
    EXPECT_EQ(stack_names(), "");
}

TEST_F(SurveyTest, TheSurveyLoadsItsGroupFirstThenAnyKeyEmptiesTheStack) {
    set_survey_mode(true);
    // The list names one animation, and the path registered with the loader next must be the same
    // one, or the load finds nothing.
    sunvale_test::write_bytes(sun_vale::SVResourceManager::group_list_path("survey"),
                              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><survey>"
                              "<node type=\"a3d_animation\" filename=\"data/survey/survey.a3d\"/>"
                              "</survey></root>\n");
    resources.loader->existing.insert("data/survey/survey.a3d");
    sun_vale::MainMenuScreen& menu = push_menu();
    menu.on_exit();
    step_all(2);
    // Index 1 is read below, so a shorter stack has to stop the test here.
    ASSERT_GE(system().stack().size(), 3u) << stack_names();
    EXPECT_EQ(system().stack()[1]->name(), sun_vale::SurveyScreen::kName);
    auto* survey = static_cast<sun_vale::SurveyScreen*>(system().stack()[1]);
    EXPECT_FALSE(survey->animation()) << "nothing plays before the group is there";
    // Each round runs the worker and then steps the screens, until only the menu and the survey
    // remain. The bound of 400 turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 400 && system().stack().size() > 2; ++i) {
        resources.run_worker();
        step_all();
    }
    ASSERT_EQ(system().top_screen(), survey) << stack_names();
    ASSERT_TRUE(survey->animation());
    EXPECT_TRUE(survey->animation()->has_animation());
    survey->control().handle_event(quill::kestrel::KeyPressEvent(system().input(), 'A', 0));
    step_all();
    EXPECT_EQ(stack_names(), "");
}

}  // namespace
}  // namespace farm_app_test
