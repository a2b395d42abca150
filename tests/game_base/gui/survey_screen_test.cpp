// The survey screen: when closing is held back, its five seconds, a click, and the survey
// address check.
#include "game_base/gui/survey_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "game_base/gui/game_app_fixture.h"
#include "kestrel/data_folder.h"

namespace game_gui_test {
namespace {

// A screen without behaviour of its own, used to fill the stack with something the survey has to
// clear away.
class PlainSurveyNeighbour : public quill::kestrel::BasicScreen {
public:
    explicit PlainSurveyNeighbour(quill::kestrel::ScreenSystem& system) : BasicScreen(system, "") {}
};

class SurveyTest : public GameAppTest {
protected:
    // The survey screen and the mode are reached through free functions and outlive a single test.
    // Both are reset before the base class takes the application down, and the first test relies
    // on the mode being off again.
    void TearDown() override {
        gui::release_survey_screen();
        gui::set_survey_mode(false);
        GameAppTest::TearDown();
    }
    kestrel_test::DataFolder data;
};

TEST_F(SurveyTest, ClosingIsHeldBackOnlyInSurveyModeWithASurveyImage) {
    EXPECT_FALSE(gui::show_survey_screen()) << "survey mode is off by default";
    gui::set_survey_mode(true);
    EXPECT_FALSE(gui::show_survey_screen()) << "no image named survey";

    // The screen is found by the image's name, so writing this file is what lets the next call
    // succeed. Mode and image are both required.
    data.png("survey.png", 40, 30, 0xFF0000FFu);
    PlainSurveyNeighbour menu(system()), dialog(system());
    system().push_screen(&menu);
    system().push_modal_screen(&dialog);
    // Pushes wait in a queue until calculate runs. Without this step the two neighbours would not
    // yet be on the stack when the survey is asked for.
    system().calculate(0.01f);
    ASSERT_TRUE(gui::show_survey_screen());
    EXPECT_TRUE(gui::has_survey_screen());
    EXPECT_FALSE(gui::show_survey_screen()) << "one survey screen at a time";
    system().calculate(0.01f);
    ASSERT_EQ(system().stack().size(), 1u) << "every other screen left";
    auto* survey = dynamic_cast<gui::SurveyScreen*>(system().top_screen());
    ASSERT_TRUE(survey);
    // The control takes its size from the picture, 40 by 30 here.
    EXPECT_EQ(survey->control().dimensions(), (quill::math::Dimensions2<int>{40, 30}));
    // Showing the survey holds the application open; it finishes once the survey has left the
    // stack, as the next tests check.
    EXPECT_FALSE(app->is_finished());
}

TEST_F(SurveyTest, TheScreenPopsItselfOnItsFiveHundredthStep) {
    data.png("survey.png", 4, 4, 0xFF0000FFu);
    gui::set_survey_mode(true);
    ASSERT_TRUE(gui::show_survey_screen());
    system().calculate(0.01f);  // carries out the queue and counts the screen's first step
    int steps = 1;
    // The limit of 1000 keeps the test from hanging if the screen does not pop itself. At 0.01 s a
    // step, 500 steps make up the five seconds.
    while (!system().has_pending_pop() && steps < 1000) {
        system().calculate(0.01f);
        ++steps;
    }
    EXPECT_EQ(steps, 500);
    // The pop is merely queued on step 500; one more calculate removes the screen, and with the
    // stack empty the application finishes.
    system().calculate(0.01f);
    EXPECT_TRUE(app->is_finished());
}

TEST_F(SurveyTest, AClickClosesTheScreenAtOnceAKeyDoesNot) {
    data.png("survey.png", 4, 4, 0xFF0000FFu);
    gui::set_survey_mode(true);
    ASSERT_TRUE(gui::show_survey_screen());
    system().calculate(0.01f);
    // The key messages come first and must leave the screen standing, so that the empty stack
    // further down can be put down to the click alone.
    system().process_message(256, 65, 0);
    system().process_message(257, 65, 0);
    system().calculate(0.01f);
    EXPECT_FALSE(system().is_empty());
    system().process_message(513, 1, 0);
    system().calculate(0.01f);
    EXPECT_TRUE(system().is_empty());
    EXPECT_TRUE(app->is_finished());
}

TEST_F(SurveyTest, TheSurveyScreenGoesWithItsScreenSystem) {
    data.png("survey.png", 4, 4, 0xFF0000FFu);
    gui::set_survey_mode(true);
    ASSERT_TRUE(gui::show_survey_screen());
    system().calculate(0.01f);
    app->release_screen_system();
    EXPECT_FALSE(gui::has_survey_screen()) << "a survey screen left behind would reach a deleted system";
    // Releasing again with no screen left must do nothing; TearDown makes the same call once more.
    gui::release_survey_screen();
}

TEST(SurveyUrl, OnlyWebAddressesAreOpened) {
    // Reading and judging are separate steps: the reader hands back a refused address unchanged,
    // and the second function decides. Key and scheme match in any letter case, a bare address
    // loses the blanks around it, while a blank or control character inside, or a scheme with no
    // host, is refused.
    const struct {
        const char* file_text;
        const char* url;
        bool opened;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.com/survey?a=1&b=2\r\n", "https://example.com/survey?a=1&b=2",
         true},
        {"[InternetShortcut]\nIconIndex=0\nurl=HTTP://Example.com\n", "HTTP://Example.com", true},
        {"  http://example.com/bare  \n", "http://example.com/bare", true},
        {"URL=file:///etc/passwd\n", "file:///etc/passwd", false},
        {"URL=javascript:alert(1)\n", "javascript:alert(1)", false},
        {"URL=--help\n", "--help", false},
        {"URL=http://example.com/a b\n", "http://example.com/a b", false},
        {"URL=http://example.com/\x1b[2J\n", "http://example.com/\x1b[2J", false},
        {"URL=https://\n", "https://", false},
        {"[InternetShortcut]\n", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        const std::string url = gui::survey_url_from_text(c.file_text);
        EXPECT_EQ(url, c.url) << c.file_text;
        EXPECT_EQ(gui::is_openable_survey_url(url), c.opened) << c.file_text;
    }
}

TEST(SurveyUrl, AMissingOrRefusedAddressFileStartsNothing) {
    kestrel_test::DataFolder data;
    EXPECT_FALSE(gui::open_survey_url()) << "no file";
    // This file exists and yields an address, so the false below comes from the address check and
    // not from a failed read.
    data.write("survey.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
    EXPECT_FALSE(gui::open_survey_url());
}

}  // namespace
}  // namespace game_gui_test
