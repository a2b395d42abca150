// The screens that start and pause a game: the new-or-continue question (a new game confirmed,
// Escape and return), the difficulty screen (its tutorial box and the flags it leaves), and the
// pause screen (what closes it and what does not).
#include <gtest/gtest.h>

#include <vector>

#include "farm/screens/front_end/load_game_screen.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/front_end/pause_screen.h"
#include "farm/screens/new_or_continue_game_screen.h"
#include "farm/screens/select_difficult_screen.h"
#include "front_end_fixture.h"
#include "kestrel/gui/controls/events.h"

namespace farm_app_test {
namespace {

using sun_vale::MessageScreen;
using sun_vale::NewOrContinueGameScreen;
using sun_vale::PauseScreen;
using sun_vale::SelectDifficultScreen;

// A bare screen that lies at the bottom of the stack. When stack_names() gives "opener" alone, the
// screen under test has been popped and nothing below it went with it.
class ChoiceOpener : public sun_vale::SVBasicScreen {
public:
    explicit ChoiceOpener(sun_vale::App* app) : SVBasicScreen(*app->screen_system(), "", "opener") {}
};

class GameChoiceScreensTest : public FrontEndTest {
protected:
    // The base class is constructed first, so the application and its screen system exist by the
    // time the opener needs them. The push is queued and takes effect with a test's first step.
    GameChoiceScreensTest() : opener(app.get()) { system().push_screen(&opener); }
    static void click(sun_vale::SVStringButton& button) {
        // Selecting and then deselecting acts as a press and release on the button itself, with no
        // pointer position or input events involved.
        button.set_selected(true);
        button.set_selected(false);
    }

    ChoiceOpener opener;
};

TEST_F(GameChoiceScreensTest, ANewGameIsReportedOnlyOnceConfirmed) {
    std::vector<NewOrContinueGameScreen::Result> reports;
    // The callback writes to the vector by reference, so the vector is declared first and outlives
    // the screen. The push below passes a plain pointer, and the screen remains the test's own.
    NewOrContinueGameScreen screen(
        session(), [&](NewOrContinueGameScreen::Result result) { reports.push_back(result); }, "adventure", "");
    system().push_modal_screen(&screen);
    step();
    // The order matters: after "no" the screen must still be open for its button to be clicked
    // again, and "yes" then closes it.
    for (MessageScreen::ButtonType answer : {MessageScreen::no, MessageScreen::yes}) {
        click(screen.button(NewOrContinueGameScreen::new_game_button));
        // The question is reached through the screen after this step, and fetched anew on each
        // pass, because each click asks again.
        step();
        ASSERT_NE(screen.question(), nullptr);
        EXPECT_EQ(screen.question()->text_key(), "root/new_or_continue_game/@confirmation");
        screen.question()->choose(answer);
        // Several steps, because the question has to go before the screen below it can report and
        // be popped.
        step(3);
    }
    // Comparing the whole vector also shows that "no" reported nothing and "yes" reported once.
    EXPECT_EQ(reports, std::vector<NewOrContinueGameScreen::Result>{NewOrContinueGameScreen::new_game});
    EXPECT_EQ(stack_names(), "opener");
}

TEST_F(GameChoiceScreensTest, EscapeAndReturnCancel) {
    // Both ways out are run on a fresh screen and a fresh vector, so a report from the first pass
    // cannot satisfy the second.
    for (bool escape : {true, false}) {
        std::vector<NewOrContinueGameScreen::Result> reports;
        NewOrContinueGameScreen screen(
            session(), [&](NewOrContinueGameScreen::Result result) { reports.push_back(result); }, "adventure", "");
        system().push_modal_screen(&screen);
        step();
        if (escape) screen.on_escape();
        else click(screen.button(NewOrContinueGameScreen::return_button));
        step(2);
        EXPECT_EQ(reports, std::vector<NewOrContinueGameScreen::Result>{NewOrContinueGameScreen::cancel}) << escape;
        EXPECT_EQ(stack_names(), "opener");
    }
}

TEST_F(GameChoiceScreensTest, BackFromTheLoadScreenShowsTheQuestionAgain) {
    log_in(u"Ann");
    // There is no callback here: coming back from the load screen is not an answer, and the screen
    // stays on the stack.
    NewOrContinueGameScreen screen(session(), nullptr, "adventure", "");
    system().push_modal_screen(&screen);
    step();
    click(screen.button(NewOrContinueGameScreen::load_button));
    step();
    ASSERT_NE(screen.load_screen(), nullptr);
    screen.load_screen()->on_escape();
    step();
    EXPECT_EQ(stack_names(), "opener new_or_continue_game_screen");
    // The load screen's pointer is cleared once it is gone, so a caller must not keep the one it
    // got earlier.
    EXPECT_EQ(screen.load_screen(), nullptr);
}

// A player's first career: the box starts checked and casual leaves both flags; a later career
// starts unchecked and leaves the shown tutorial screens alone unless the box is checked.
TEST_F(GameChoiceScreensTest, TheDifficultyAndTheTutorialBox) {
    auto user = log_in(u"Ann");
    user->mark_tutorial_step_shown("first_day");
    const struct {
        bool started_before;
        bool check;
        sun_vale::Difficult difficulty;
        bool tutorial;
        bool steps_kept;
    } cases[] = {{false, true, sun_vale::casual, true, false},
                 {true, false, sun_vale::hardcore, false, true},
                 {true, true, sun_vale::hardcore, true, false}};
    // The cases depend on their order: a started mode stays with the user, so the first career has
    // to come before the two later ones.
    for (const auto& c : cases) {
        if (c.started_before) user->add_started_mode("adventure");
        // Marked again on every pass, because a case with the box checked clears it. Otherwise the
        // next case could not tell a kept step from a lost one.
        user->mark_tutorial_step_shown("first_day");
        // The difficulty and its marks are written to the current game, so each case gets a new
        // one, free of the marks left by the case before.
        session().saved_games()->new_game("adventure");
        int continued = 0;
        SelectDifficultScreen screen(session());
        screen.set_on_selected([&] { ++continued; });
        system().push_modal_screen(&screen);
        step();
        EXPECT_EQ(screen.tutorial_checked(), !c.started_before);
        screen.check_box().set_checked(c.check);
        // Neither Escape nor Enter may close this screen, since the game would then go on without
        // a difficulty.
        screen.on_escape();
        screen.on_enter();
        step();
        EXPECT_EQ(system().top_screen_name(), "select_difficult_screen") << "a difficulty must be chosen";
        click(c.difficulty == sun_vale::casual ? screen.casual_button() : screen.hardcore_button());
        step();
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(stack_names(), "opener");
        EXPECT_EQ(game()->difficulty(), static_cast<std::int32_t>(c.difficulty));
        EXPECT_TRUE(game()->has_mark(sun_vale::difficulty_name(c.difficulty)));
        // 1 - difficulty gives the other choice, which holds while the two values are 0 and 1.
        // Exactly one of the two marks may be set.
        EXPECT_FALSE(game()->has_mark(sun_vale::difficulty_name(1 - c.difficulty)));
        EXPECT_EQ(game()->has_mark("tutorial_enabled"), c.tutorial);
        // The opposite of the box: the second case leaves it unchecked and keeps "first_day" as
        // shown, while the third checks it and has the tutorial screens shown again.
        EXPECT_EQ(user->tutorial_step_shown("first_day"), c.steps_kept);
    }
}

TEST_F(GameChoiceScreensTest, OnlyASpaceOrAButtonReleaseEndsThePause) {
    app->set_pause_requested(true);
    auto pause = std::make_unique<PauseScreen>(host());
    // Taken before the pointer is moved into the screen system, which owns the screen from then
    // on. The reference is good until the screen is popped.
    PauseScreen& screen = *pause;
    system().push_owned_modal_screen(std::move(pause));
    // Enough frames for the opening effect to finish. step_all() is needed because step() alone
    // does not update the widgets that run it.
    step_all(40);
    ASSERT_EQ(stack_names(), "opener pause_screen");
    PauseScreen::InputHandler& input = screen.input_handler();
    const quill::kestrel::Input& state = system().input();
    EXPECT_FALSE(input.consumes_event(quill::kestrel::SelectPressEvent(state)));
    EXPECT_FALSE(input.on_event(quill::kestrel::SelectPressEvent(state)));
    EXPECT_FALSE(input.on_event(quill::kestrel::KeyPressEvent(state, 27, 0)));
    EXPECT_FALSE(input.on_event(quill::kestrel::KeyPressEvent(state, 13, 0)));
    screen.on_escape();
    screen.on_enter();
    // Closing takes a number of frames, so an immediate check would miss a close that had only
    // just begun.
    step_all(40);
    EXPECT_EQ(stack_names(), "opener pause_screen");
    EXPECT_TRUE(app->pause_requested());

    EXPECT_TRUE(input.consumes_event(quill::kestrel::KeyPressEvent(state, 32, 0)));
    // The handler acts on the key but returns false, so the same event can still reach the
    // handlers after it.
    EXPECT_FALSE(input.on_event(quill::kestrel::KeyPressEvent(state, 32, 0))) << "left to the others";
    // The request is dropped at once, while the screen is still on the stack and shrinking; the
    // game does not wait for the effect.
    EXPECT_FALSE(app->pause_requested());
    EXPECT_TRUE(screen.closing());
    // The pop destroys the owned screen, so neither it nor its input handler may be used after
    // these frames.
    step_all(40);
    EXPECT_EQ(stack_names(), "opener") << "shrunk, then popped";
}

TEST_F(GameChoiceScreensTest, AReleaseEndsThePauseToo) {
    app->set_pause_requested(true);
    auto pause = std::make_unique<PauseScreen>(host());
    PauseScreen& screen = *pause;
    system().push_owned_modal_screen(std::move(pause));
    step_all(40);
    // A release is taken where the press in the test above was not, so the click that ends the
    // pause counts when the button comes up.
    EXPECT_TRUE(screen.input_handler().consumes_event(quill::kestrel::SelectReleaseEvent(system().input())));
    screen.input_handler().on_event(quill::kestrel::SelectReleaseEvent(system().input()));
    EXPECT_FALSE(app->pause_requested());
    step_all(40);
    EXPECT_EQ(stack_names(), "opener");
}

}  // namespace
}  // namespace farm_app_test
