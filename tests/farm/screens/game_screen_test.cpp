// The game screen: the pause from Space and from a request carried over, the day's end with its
// one continue-day screen and the full-farm counter, the skill-up notices one at a time, the
// loading screen on the first activation only, and a waiting load that keeps the screen still;
// a notice's sentence and its timing.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>

#include "../base/visuals/visuals_fixtures.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/skills.h"
#include "farm/plants/water.h"
#include "farm/rules/skill_events.h"
#include "farm/screens/continue_day_screen.h"
#include "farm/screens/front_end/location_screen_loading_screen.h"
#include "farm/screens/front_end/pause_screen.h"
#include "farm/screens/front_end/tutorial_screen.h"
#include "farm/screens/game_screen.h"
#include "farm_day_screens_fixtures.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace farm_screens_test {
namespace {

class GameScreenTest : public FarmDayScreensTest {
protected:
    // The game screen pushed and on top, its loading screen gone.
    std::unique_ptr<sun_vale::GameScreen> open() {
        auto screen = std::make_unique<sun_vale::GameScreen>(session);
        system().push_screen(screen.get());
        step(3);
        return screen;
    }
    // 32 is the character code of the space bar.
    void press_space() { system().dispatch(quill::kestrel::KeyPressEvent(system().input(), 32, 0)); }
};

TEST_F(GameScreenTest, SpaceBringsThePauseScreenOnceTheScreenWasDrawn) {
    auto screen = open();
    ASSERT_EQ(top_name(), "game_screen");
    press_space();
    EXPECT_TRUE(app->pause_requested());
    step(2);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 0) << "no frame drawn yet";
    // The request made before any drawing is kept, not dropped: after this single draw the pause
    // comes without a second press.
    draw(*screen);
    step(2);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 1);
    EXPECT_EQ(top_name(), "pause_screen");
    // The time is compared for exact equality, which works because a farm that stands still does
    // not touch the value at all.
    const float left = day_farm().time_left();
    step(5);
    EXPECT_EQ(day_farm().time_left(), left) << "the farm stands still under the pause";
    // The pause grows in and shrinks out over a quarter of a second; it takes keys once it stands.
    step(30);
    press_space();
    step(30);
    EXPECT_FALSE(app->pause_requested());
    EXPECT_EQ(top_name(), "game_screen");
    step(2);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 0) << "no second pause";
}

TEST_F(GameScreenTest, SpaceUnderATutorialDialogWaitsForTheDialogsEnd) {
    auto screen = open();
    run_tutorial_dialog();
    ASSERT_TRUE(tutorial_dialog_runs());
    // Drawn before the press, so the dialog is the one thing left that can hold the pause back.
    draw(*screen);
    press_space();
    step(3);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 0);
    EXPECT_TRUE(app->pause_requested()) << "the request waits";
    game->complete_current_tutorial();
    // The dialog is run out through its manager, not through frames. The cap of 100 rounds, one
    // second, makes a dialog that does not end fail the check below instead of hanging the test.
    for (int i = 0; i < 100 && tutorial_dialog_runs(); ++i) game->tutorial_manager().update(0.01f);
    ASSERT_FALSE(tutorial_dialog_runs());
    step(2);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 1);
}

TEST_F(GameScreenTest, APauseAskedBeforeTheScreenComesTheFrameAfterItsFirstDraw) {
    app->set_pause_requested(true);
    auto screen = open();
    // The request moves from the application to the screen, which hands it back in the first frame
    // after a draw. The pause screen is then pushed by the ordinary route, so it appears a frame
    // or so later than the request.
    EXPECT_TRUE(screen->pause_pending());
    EXPECT_FALSE(app->pause_requested()) << "taken over by the screen";
    step(3);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 0);
    draw(*screen);
    step();
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 0) << "the first drawn frame asks again";
    EXPECT_TRUE(app->pause_requested());
    step(2);
    EXPECT_EQ(on_stack<sun_vale::PauseScreen>(), 1);
}

TEST_F(GameScreenTest, TheDaysEndPushesOneContinueDayScreen) {
    auto screen = open();
    // 0.02 s is two frames of 10 ms, so the day ends within the three stepped.
    day_farm().set_time_left(0.02f);
    step(3);
    ASSERT_NE(screen->continue_day_screen(), nullptr);
    EXPECT_TRUE(screen->day_over());
    EXPECT_EQ(on_stack<sun_vale::ContinueDayScreen>(), 1);
    step(20);
    EXPECT_EQ(on_stack<sun_vale::ContinueDayScreen>(), 1) << "the held screen keeps the farm still";
    screen->continue_day_screen()->on_escape();
    // The stack is empty here although the test still owns the game screen object; the farm has
    // been left as well.
    step(3);
    EXPECT_TRUE(system().is_empty()) << "the continue-day screen takes the game screen with it";
    EXPECT_FALSE(game->location().in_farm);
}

TEST_F(GameScreenTest, TheFullFarmCounterCountsDaysWithEveryRidgePlanted) {
    ASSERT_FALSE(day_farm().ridges().empty());
    ASSERT_TRUE(day_farm().not_installed_ridges().empty());
    const auto plant_all = [this](bool leave_one_empty) {
        // Plants stay from one day to the next, so just the bare ridges are filled. On the fifth
        // day that includes the ridge cleared on the fourth.
        for (const auto& ridge : day_farm().ridges()) {
            if (!ridge->vegetation()) ridge->set_vegetation(boost::make_shared<farm_field_test::TestPlant>("rose"));
        }
        if (leave_one_empty) day_farm().ridges().back()->remove_vegetation();
    };
    // Each day: whether a ridge stays empty, then the counter after the day's end.
    const struct {
        bool empty_ridge;
        std::int32_t counter;
    } days[] = {{false, 0}, {false, 1}, {false, 2}, {true, 0}, {false, 1}};
    for (const auto& day : days) {
        auto screen = open();
        plant_all(day.empty_ridge);
        day_farm().set_time_left(0.01f);
        step(3);
        ASSERT_NE(screen->continue_day_screen(), nullptr);
        // Starts at -1, which is none of the expected values, so a counter that was not stored
        // cannot pass for a 0.
        std::int32_t counter = -1;
        EXPECT_TRUE(game->user()->statistics().get_int(sun_vale::GameScreen::kFullFarmCounter, counter));
        EXPECT_EQ(counter, day.counter);
        // The screens come off before the local game screen is destroyed at the end of the round.
        // Then the farm is entered again with a minute on the clock, so that the next round can
        // set its own end of day.
        system().pop_all_screens();
        step();
        game->enter_farm();
        day_farm().set_time_left(60.0f);
    }
}

// A plant whose thirst and products the test sets.
class TutorialTestPlant : public farm_field_test::TestPlant {
public:
    using TestPlant::TestPlant;
    // The game screen asks through this override, so a test can switch products on in mid-day by
    // setting the member.
    bool has_products() const override { return bears; }
    bool bears = false;
};

// With the tutorial switched on, the day's screen leads through its steps one at a time: the
// welcome, then the thirsty plant (made the tutorial plant) once there is water to pour, each
// once; a bearing plant's step waits while its product has no place to point at (the first pest
// and the flower are played in the scenario tutorial_first_day).
TEST_F(GameScreenTest, ATutorialDayShowsItsStepsInTurn) {
    game->set_mark("tutorial_enabled");
    auto plant = boost::make_shared<TutorialTestPlant>("rose");
    day_farm().ridges().front()->set_vegetation(plant);
    sun_vale::TutorialTracker& tracker = game->tutorial_tracker();
    // Closes whichever step is up, asking the tracker for its screen anew since each step gets one
    // of its own, and runs frames until the game screen is back on top.
    const auto close_step = [&] {
        auto* shown = dynamic_cast<sun_vale::TutorialScreen*>(tracker.screen());
        ASSERT_NE(shown, nullptr);
        shown->request_close();
        step(3);
    };
    auto screen = open();
    step(2);
    EXPECT_EQ(top_name(), "tutorial_screen");
    EXPECT_EQ(tracker.step(), "first_day");
    const float left = day_farm().time_left();
    step(5);
    EXPECT_EQ(day_farm().time_left(), left) << "the day waits under the step";
    close_step();
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_TRUE(tracker.step().empty());

    const sun_vale::Water water(kLocation);
    // The water has to go before the plant turns thirsty; otherwise the water step would come at
    // once and the wait below could not be seen.
    day_farm().inventory_manager().remove(water, 1000);
    day_farm().inventory_manager().purge_removed();
    plant->thirsty = true;
    step(5);
    EXPECT_EQ(top_name(), "game_screen") << "an empty tank: the step could not be done";
    day_farm().inventory_manager().add(boost::make_shared<sun_vale::Water>(kLocation));
    step(2);
    EXPECT_EQ(tracker.step(), "water");
    EXPECT_EQ(game->tutorial_plant(), plant);
    close_step();
    // With the thirst gone, the frames that follow depend on the products alone.
    plant->thirsty = false;

    plant->bears = true;
    step(5);
    EXPECT_EQ(top_name(), "game_screen") << "no product drawn: nothing to point at yet";
    EXPECT_FALSE(game->user()->tutorial_step_shown("flower"));
    for (const char* seen : {"first_day", "water"}) EXPECT_TRUE(game->user()->tutorial_step_shown(seen));
    // There is water and a thirsty plant again, the same conditions that brought the step before;
    // the player's record of it is what keeps it away now.
    plant->thirsty = true;
    step(5);
    EXPECT_EQ(top_name(), "game_screen") << "each step once";
}

TEST_F(GameScreenTest, WithoutTheTutorialNoStepIsShownOrCounted) {
    auto plant = boost::make_shared<TutorialTestPlant>("rose");
    // The plant gives cause for both plant steps, so it is the absent "tutorial_enabled" mark that
    // keeps the screen quiet.
    plant->thirsty = plant->bears = true;
    day_farm().ridges().front()->set_vegetation(plant);
    auto screen = open();
    step(5);
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_FALSE(game->user()->tutorial_step_shown("first_day")) << "a later tutorial game still shows it";
    EXPECT_FALSE(game->have_tutorial_key("first_bug"));
}

// Counts its activations: a loading screen pushed over it deactivates it and its pop activates it
// again.
class CountingGameScreen : public sun_vale::GameScreen {
public:
    using GameScreen::GameScreen;
    void on_activate() override {
        ++activations;
        GameScreen::on_activate();
    }
    int activations = 0;
};

TEST_F(GameScreenTest, TheLoadingScreenComesOnTheFirstActivationOnly) {
    // The screen is a local object on the stack by plain pointer, so the test pops it itself at
    // the end.
    CountingGameScreen screen(session);
    system().push_screen(&screen);
    step();
    EXPECT_EQ(screen.activations, 2) << "beneath the loading screen, which closed at once, and back";
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_EQ(sun_vale::SVResourceManager::instance().current_location(), kLocation);
    EXPECT_FALSE(game->location_changed());
    // Covered by a screen and uncovered again: no second loading screen.
    PlainFarmScreen cover(app.get());
    const auto cover_and_uncover = [&] {
        system().push_screen(&cover);
        step(2);
        system().pop_screen();
        step();
    };
    cover_and_uncover();
    // Counting on from 2: uncovering activates the screen once more and no loading screen follows,
    // so one is added.
    EXPECT_EQ(screen.activations, 3);
    // Another location loaded meanwhile: the loading screen comes again.
    sun_vale::SVResourceManager::instance().set_current_location("location_2");
    cover_and_uncover();
    EXPECT_EQ(screen.activations, 5);
    EXPECT_EQ(top_name(), "game_screen");
    system().pop_screen();
    step();
}

TEST_F(GameScreenTest, TwoRaisedSkillsShowOneNoticeAfterTheOther) {
    auto screen = open();
    sun_vale::SkillEvents& events = game->user()->skill_events();
    // Two chains of one stage each complete in the same frame.
    for (const char* key : {"buy_goods", "attack"}) {
        sun_vale::SkillEvents::Stage stage;
        // One count reaches the value 1, so a single event completes the stage and, as the chain
        // has no other, the chain.
        stage.value = 1.0f;
        stage.increments[key] = 0.1f;
        events.chains()[key] = sun_vale::SkillEvents::Chain{stage};
        events.count(key, key);
    }
    step();
    ASSERT_EQ(screen->skill_up_queue().size(), 2u);
    EXPECT_EQ(screen->skill_up_queue().front()->skill(), "attack") << "in the map's order";
    // The plain pointer stays good when the first notice is dropped, because the queue still owns
    // this one.
    const auto* second = screen->skill_up_queue().back().get();
    EXPECT_EQ(second->parent(), nullptr) << "only the first notice is shown";
    EXPECT_EQ(screen->skill_up_queue().front()->parent(), &screen->control());
    int frames = 0;
    // The loop ends when the first notice leaves the queue; the limit of 1000 frames keeps a
    // notice that does not fade from hanging the test.
    while (screen->skill_up_queue().size() == 2u && frames < 1000) {
        step();
        ++frames;
    }
    // 0.8 s in, 2 s held, 0.8 s out at 10 ms steps.
    EXPECT_NEAR(frames, 360, 3);
    ASSERT_EQ(screen->skill_up_queue().size(), 1u);
    // The second notice gets its parent in the same frame in which the first one goes, with no
    // empty frame between them.
    EXPECT_EQ(second->parent(), &screen->control());
}

TEST_F(GameScreenTest, AWaitingLoadKeepsTheOfferedContinueDayScreenBack) {
    auto screen = std::make_unique<sun_vale::GameScreen>(session);
    // The offer is made before the screen is on the stack, and the screen has to remember it
    // through the waiting load.
    screen->offer_continue_day();
    // A slot number of 0 or more stands for a load that waits; -1 below clears it.
    session->set_pending_adventure_slot(1);
    system().push_screen(screen.get());
    step(3);
    EXPECT_EQ(screen->continue_day_screen(), nullptr);
    EXPECT_EQ(top_name(), "game_screen");
    session->set_pending_adventure_slot(-1);
    // Covering and uncovering activates the game screen again, this time with no load waiting, and
    // the offer made at the start is still honoured.
    PlainFarmScreen cover(app.get());
    system().push_screen(&cover);
    step();
    system().pop_screen();
    step(2);
    EXPECT_NE(screen->continue_day_screen(), nullptr);
    EXPECT_EQ(top_name(), "continue_day_screen");
}

}  // namespace
}  // namespace farm_screens_test

namespace farm_screens_test {
namespace {

class SkillUpControlTest : public FarmDayScreensTest {
protected:
    SkillUpControlTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        // The skin is shared by the whole program, so it is built here with the sentences these
        // tests need and destroyed with the fixture, before another test can meet it.
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        skin.set_string_value("root/skill_up/@new_product_specific_text", u"More %vegetation_name%!");
        skin.set_string_value("root/skill_up/@attack_specific_text", u"Beware, %bug%!");
        skin.set_string_value("root/skill_up/@text", u"Better %skill_characteristic_name%");
        skin.set_string_value("root/item_names/@rose", u"roses");
        skin.set_string_value("root/bug_names/@beetle", u"beetle");
        skin.set_string_value("root/skill_characteristic_names/@xattack_specific_beetle", u"odd");
    }
    ~SkillUpControlTest() override { quill::kestrel::destroy_skin(); }
    // Frames of 10 ms until the sheet has faded out; -1 past 10 s.
    static int lifetime(sun_vale::GameScreen::SkillUpControl& sheet) {
        for (int frames = 1; frames <= 1000; ++frames) {
            sheet.advance(0.01f);
            if (sheet.is_finished()) return frames;
        }
        return -1;
    }
};

TEST_F(SkillUpControlTest, TheSentenceFollowsTheNamesPrefixAndTheRiseIsAppliedOnce) {
    sun_vale::Skills skills;
    const struct {
        const char* name;
        const char16_t* sentence;
    } cases[] = {
        {"new_product_specific_rose", u"More roses!"},
        {"attack_specific_beetle", u"Beware, beetle!"},
        {"xattack_specific_beetle", u"Better odd"},
    };
    for (const auto& c : cases) {
        sun_vale::GameScreen::SkillUpControl sheet(skills, c.name, 0.1f);
        EXPECT_EQ(sheet.sentence(), c.sentence) << c.name;
    }
    skills_document("<character><skill_limits attack=\"1\"/></character>");
    sun_vale::Skills own = sun_vale::Skills::from_document();
    // Two separate copies: "once" is raised by hand to give the expected values, and "own" is
    // handed to the sheet.
    sun_vale::Skills once = own;
    once.add_k("attack", 0.1f);
    // Makes sure that a rise of 0.1 really moves the skill; otherwise the comparisons below would
    // hold even if nothing had been applied.
    ASSERT_NE(once.skill_k("attack"), 1.0f);
    sun_vale::GameScreen::SkillUpControl sheet(own, "attack", 0.1f);
    // No advance has run yet: building the sheet is what applies the rise. The lifetime run
    // afterwards shows that the frames do not apply it again.
    EXPECT_FLOAT_EQ(own.skill_k("attack"), once.skill_k("attack"));
    EXPECT_FLOAT_EQ(sheet.progress_after(), once.k_progress("attack"));
    lifetime(sheet);
    EXPECT_FLOAT_EQ(own.skill_k("attack"), once.skill_k("attack")) << "showing it changes nothing more";
}

TEST_F(SkillUpControlTest, ASheetFadesInHoldsAndFadesOutAndBadTimingsEndItAtOnce) {
    sun_vale::Skills skills;
    const std::string path = sun_vale::GameScreen::SkillUpControl::kSkinPath;
    const struct {
        const char* show_time;
        const char* show_accel;
        int frames;
    } cases[] = {
        {"2.0", "1.25", 360},  // 0.8 s in, 2 s held, 0.8 s out
        {"0", "1.25", 160},    // nothing to hold: in and out
        {"2.0", "0", 1},       // a sheet that would never show goes at once
        {"2.0", "-1", 1},
    };
    for (const auto& c : cases) {
        // Both properties are written before the sheet is built, and both are set in each case, so
        // no value is left over from the case before.
        farm_test::set_node_property(quill::kestrel::kLangPropertyManagerId, path, "show_time", c.show_time);
        farm_test::set_node_property(quill::kestrel::kLangPropertyManagerId, path, "show_accel", c.show_accel);
        sun_vale::GameScreen::SkillUpControl sheet(skills, "attack", 0.1f);
        // The tolerance of 2 frames takes up the rounding from adding 0.01 many times.
        EXPECT_NEAR(lifetime(sheet), c.frames, 2) << c.show_time << " " << c.show_accel;
        EXPECT_FLOAT_EQ(sheet.alpha(), 0.0f);
    }
}

}  // namespace
}  // namespace farm_screens_test
