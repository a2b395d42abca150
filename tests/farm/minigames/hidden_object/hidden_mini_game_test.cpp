// The farm's hidden-object mini-game: its game record, the scenes' skip timer, the hint and skip
// buttons, the contour cells, the task line and the hint tutorial, in a small adventure on disk.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "adventure/core/adventure_game_fixture.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/objects/hint_game_object.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/minigames/hidden_object/hidden_mini_game_objects.h"
#include "farm/minigames/hidden_object/hidden_mini_game_scene.h"
#include "farm/minigames/hidden_object/hidden_mini_game_tutorial_hint_object.h"
#include "framework/host/image_host.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/control.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using adventure_test::AdventureGameWorld;
using sun_vale::HiddenMiniGameGame;
using sun_vale::HiddenMiniGameScene;

// The record test compares the loaded scenario_path() with this same text, so set_scenario() and
// that check have to share one constant.
constexpr const char* kScenarioRoot = "root/wander_trail/scenario";

// The scene "hall" of a level whose parameters are `params` (attributes of its params node).
std::string level_with_params(const std::string& params) {
    // The text goes in unescaped, so a caller passes whole attributes such as skip_time="3". An
    // empty string leaves a params node without attributes.
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><scenes><hall>\n<params " + params +
           "/>\n<stored_actions/>\n</hall></scenes></root>\n";
}

// The adventure world running the farm's mini-game, its hall started.
class MiniGameWorld : public AdventureGameWorld {
public:
    // The base class first builds an adventure with an empty "hall" and a game of its own. The
    // body then replaces both, and each test begins with a scene that has already run two frames.
    explicit MiniGameWorld(const std::string& params = "")
        : AdventureGameWorld(std::vector<std::pair<std::string, std::string>>{{"hall", ""}}) {
        // The level has to be rewritten before set_scenario() and start_scene() below, otherwise
        // the scene would start without the attributes in params.
        put("xml/levels/hall.xml", level_with_params(params));
        // The session still holds the base's game here. It is let go before the farm's game takes
        // its place.
        session->detach_game();
        mini_game = boost::make_shared<HiddenMiniGameGame>();
        mini_game->set_name("hidden_object_1");
        // The inherited pointer and mini_game name the same object, so helpers of the base class
        // and the tests work on one game.
        game = mini_game;
        session->set_game(game, true);
        EXPECT_TRUE(mini_game->set_scenario(kScenarioRoot));
        EXPECT_TRUE(mini_game->start_scene(0));
        step(2);
    }
    // The cast to a reference throws std::bad_cast if the scene is of another type, so a test
    // stops there instead of going on with a wrong object.
    HiddenMiniGameScene& scene() const { return dynamic_cast<HiddenMiniGameScene&>(*mini_game->current_scene()); }
    sun_vale::HiddenMiniGameHintGameObjectControl& hint_control() const {
        return dynamic_cast<sun_vale::HiddenMiniGameHintGameObjectControl&>(
            *wt::find_hint_game_object(*mini_game)->control());
    }

    Brio::ImageHost host;
    boost::shared_ptr<HiddenMiniGameGame> mini_game;
};

// Installs its own image host for the whole process and puts the former one back at the end. Tests
// declare it before their world, so the world is destroyed first, while the host is still
// installed.
class ScreenHostScope {
public:
    ScreenHostScope() : previous_(Brio::ImageHost::GetProcessHost()) { Brio::ImageHost::SetProcessHost(&host_); }
    // The destructor's body runs before host_ is destroyed, so the process is not left pointing at
    // a dead host.
    ~ScreenHostScope() { Brio::ImageHost::SetProcessHost(previous_); }

private:
    Brio::ImageHost host_;
    Brio::ImageHost* previous_;
};

TEST(HiddenMiniGameGame, TheGameAndItsPartsAreTheFarms) {
    ScreenHostScope screen;
    MiniGameWorld world;
    EXPECT_TRUE(dynamic_cast<HiddenMiniGameScene*>(world.mini_game->current_scene().get()));
    EXPECT_TRUE(dynamic_cast<sun_vale::HiddenMiniGameInputHandler*>(world.scene().input_handler().get()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameHintGameObject>(
        wt::find_hint_game_object(*world.mini_game)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameInventoryGameObject>(
        wt::find_inventory_game_object(*world.mini_game)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameHiddenObjectsSceneBuilder>(
        world.mini_game->scenario()->builders().at("hidden_objects")));
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject>(
        sun_vale::HiddenMiniGameHiddenObjectsSceneBuilder().create_find_by_contour_object()));
    // No flight back into the inventory.
    sun_vale::HiddenMiniGameInputHandler handler;
    EXPECT_FALSE(handler.create_fly_back_renderable(nullptr, {0, 0}, nullptr, "key"));
}

// Two records are written one after the other into one buffer and read back in that order. The
// second loads properly only if the first load consumed exactly its own bytes.
TEST(HiddenMiniGameGame, AVersion1RecordKeepsNameAndSkipVersion0HasNeither) {
    ScreenHostScope screen;
    MiniGameWorld world;
    world.mini_game->set_skipped();
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        world.mini_game->save(out);
        // A version 0 record is made by hand: the number 0, then the base class's part alone. The
        // qualified call on the next line bypasses the farm's own save(), which would write the
        // name and the skip mark too.
        out.write_int(std::int32_t{0});
        world.mini_game->MosaicHunt3Game::save(out);
        ASSERT_TRUE(out.good());
    }
    quill::io::IStream in(&buffer);
    HiddenMiniGameGame v1;
    v1.load(in);
    HiddenMiniGameGame v0;
    // The name is filled beforehand so that the empty name expected below proves that load()
    // clears it, not merely that it was never set.
    v0.set_name("stale");
    v0.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(v1.name(), "hidden_object_1");
    EXPECT_TRUE(v1.skipped());
    EXPECT_EQ(v1.scenario_path(), kScenarioRoot);
    EXPECT_EQ(v0.name(), "");
    EXPECT_FALSE(v0.skipped());
    EXPECT_EQ(v0.scenario_path(), kScenarioRoot);
}

TEST(HiddenMiniGameScene, TheSkipTimerFillsToTheSkipTimeAndStays) {
    ScreenHostScope screen;
    MiniGameWorld world("skip_time=\"3\"");
    HiddenMiniGameScene& scene = world.scene();
    EXPECT_EQ(scene.skip_time(), 3.0f);
    EXPECT_TRUE(scene.skip_button()) << "shown without the setting";
    // The world's constructor has already stepped the scene, so the timer need not stand at 0. The
    // test measures the growth over one frame of 0.01 s.
    const float before = scene.skip_elapsed();
    world.step();
    EXPECT_NEAR(scene.skip_elapsed() - before, 0.01f, 1e-6f);
    float sum = scene.skip_elapsed();
    // The sum is kept apart from the scene's timer and adds the same 0.01 s for each frame. It may
    // pass 3, while the timer must not do so in any frame.
    while (sum < 3.0f) {
        world.step();
        sum += 0.01f;
        EXPECT_LE(scene.skip_elapsed(), 3.0f);
    }
    // Exact equality holds because the timer is cut off at the skip time. A plain sum of 0.01 s
    // frames could end slightly beside 3.
    EXPECT_EQ(scene.skip_elapsed(), 3.0f);
    world.step(5);
    EXPECT_EQ(scene.skip_elapsed(), 3.0f);

    // Saved with the scene.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        scene.save(out);
    }
    quill::io::IStream in(&buffer);
    // This scene belongs to no game and has no level, so the 3 seconds it reports can come only
    // from the record.
    HiddenMiniGameScene read;
    read.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(read.skip_elapsed(), 3.0f);
}

TEST(HiddenMiniGameScene, WithoutASkipTimeTheTimerNeverRunsAndTheButtonCanBeHidden) {
    ScreenHostScope screen;
    MiniGameWorld world("skip_button=\"false\"");
    // Ten frames would bring a running timer to about 0.1 s. With no skip_time attribute the limit
    // is 0 and the timer stays there.
    world.step(10);
    EXPECT_EQ(world.scene().skip_time(), 0.0f);
    EXPECT_EQ(world.scene().skip_elapsed(), 0.0f);
    EXPECT_FALSE(world.scene().skip_button());
}

TEST(HiddenMiniGameHintControl, TheSkipButtonWorksOnlyWhenFullThenStartsAgainAndMarksTheGame) {
    ScreenHostScope screen;
    MiniGameWorld world("skip_time=\"3\"");
    auto& control = world.hint_control();
    // An update of 0 s brings the gauge up to date with the scene's timer without adding time.
    control.on_update(0);
    control.on_sv_skip_clicked();
    EXPECT_EQ(world.sent("execute on_skip"), 0);
    EXPECT_EQ(world.sent("set_hint root/hints/@skip_not_ready"), 1) << "a click while it fills says so";
    EXPECT_FALSE(world.mini_game->skipped());
    EXPECT_GT(world.scene().skip_elapsed(), 0.0f) << "no reset before it is full";

    // The gauge shows the share of the skip time played, half of it after 1.5 of 3 seconds.
    world.step(150 - static_cast<int>(world.scene().skip_elapsed() / 0.01f + 0.5f));
    // The step count above takes off the frames already played. With 0.02 s on the timer, 0.02 /
    // 0.01 + 0.5 gives 2 after truncation, so 148 more frames reach 1.5 s, and 1.5 / 3 is a share
    // of 0.5.
    control.on_update(0);
    EXPECT_NEAR(control.skip_progress().progress(), 0.5f, 0.001f);
    EXPECT_FALSE(control.skip_progress().is_done());

    // From 1.5 s, 160 frames would reach 3.1 s. The margin of ten frames keeps rounding in the sum
    // from leaving the gauge just short of full.
    world.step(160);
    control.on_update(0);
    ASSERT_TRUE(control.skip_progress().is_done());
    control.on_sv_skip_clicked();
    EXPECT_EQ(world.sent("execute on_skip"), 1);
    EXPECT_TRUE(world.mini_game->skipped());
    // The bound of 0.02 leaves room for one frame after the reset, while a timer that had not been
    // reset would still read 3.
    EXPECT_LT(world.scene().skip_elapsed(), 0.02f);
    control.on_update(0);
    EXPECT_FALSE(control.skip_progress().is_done());
}

// The tower's skip asks first: the click only asks ("on_skip"), the answer that skips sends
// "skip_scene", and an answer that keeps exploring leaves the gauge full and the game unskipped.
TEST(HiddenMiniGameHintControl, ASkipThatAsksFirstIsTakenOnlyByTheAnswerThatSkips) {
    ScreenHostScope screen;
    MiniGameWorld world("skip_time=\"3\" skip_asks=\"true\"");
    auto& control = world.hint_control();
    // 310 frames are 3.1 s, enough to fill the 3 s gauge whatever the constructor's frames added.
    world.step(310);
    control.on_update(0);
    ASSERT_TRUE(control.skip_progress().is_done());
    control.on_sv_skip_clicked();
    EXPECT_EQ(world.sent("execute on_skip"), 1);
    // A frame passes and the gauge is refreshed before the checks, so a skip that took effect one
    // frame late would be noticed as well.
    world.step(1);
    control.on_update(0);
    EXPECT_FALSE(world.mini_game->skipped());
    EXPECT_TRUE(control.skip_progress().is_done()) << "the gauge is not spent by the question";

    // The action is dispatched directly in place of the dialog's answer. This is what marks the
    // game as skipped and empties the gauge, which in the test without skip_asks the click does by
    // itself.
    wt::dispatch_custom_actions(std::vector<logic::Action>{logic::Action("skip_scene")}, world.scene());
    EXPECT_TRUE(world.mini_game->skipped());
    control.on_update(0);
    EXPECT_FALSE(control.skip_progress().is_done());
}

TEST(HiddenMiniGameHintControl, AZeroSkipTimeIsNotFullUnlessFastSkipFillsIt) {
    ScreenHostScope screen;
    MiniGameWorld world;
    auto& control = world.hint_control();
    control.on_update(0);
    // With no skip_time the share would be 0 of 0 seconds. It has to read as 0, or the skip would
    // be free from the start.
    EXPECT_EQ(control.skip_progress().progress(), 0.0f);

    quill::kestrel::Config& config = quill::kestrel::app_config();
    config.set("debug/@mini_game_fast_skip", true);
    config.apply_values();
    control.on_update(0);
    EXPECT_TRUE(control.skip_progress().is_done());
    control.on_sv_skip_clicked();
    // The configuration is shared by the process, so the setting is put back before the last
    // check. The check above is an EXPECT and not an ASSERT, because an ASSERT that failed would
    // return early and leave fast skip on for later tests.
    config.set("debug/@mini_game_fast_skip", false);
    config.apply_values();
    EXPECT_EQ(world.sent("execute on_skip"), 1);
}

TEST(HiddenMiniGameHintControl, AHintBelowFullChargeShowsTheLowBatteryText) {
    ScreenHostScope screen;
    MiniGameWorld world;
    // The gauge shows the charge itself, so 0.5 here is the 0.5 expected from hint_progress()
    // below.
    wt::find_hint_game_object(*world.mini_game)->set_charge(0.5f);
    auto& control = world.hint_control();
    control.on_update(0);
    EXPECT_EQ(control.hint_progress().progress(), 0.5f);
    control.on_sv_hint_clicked();
    EXPECT_EQ(world.sent("set_hint root/hints/@cant_hint_low_battery"), 1);
}

TEST(HiddenMiniGameInterfaceControl, TheInventoryButtonShowsOnlyWhileThePanelIsClosedOrClosing) {
    ScreenHostScope screen;
    MiniGameWorld world;
    sun_vale::HiddenMiniGameInterfaceControl strip;
    EXPECT_FALSE(strip.inventory_button()) << "no game, no button";
    strip.set_game(world.mini_game.get());
    ASSERT_TRUE(strip.inventory_button());
    EXPECT_TRUE(strip.inventory_button()->visibility_effect()) << "it fades";
    // Without the fade, so the button's state shows at once.
    strip.inventory_button()->set_visibility_effect(nullptr);
    // The reference points into the button that the strip holds. It must not be used after
    // set_game(nullptr) below, which drops the button.
    const auto& button = *strip.inventory_button();
    const auto inventory = wt::find_inventory_game_object(*world.mini_game);
    const auto panel = inventory->inventory_control().lock();
    ASSERT_TRUE(panel);
    // The panel may already hang in another control. It is taken out so that the test alone
    // decides when it has a parent.
    if (panel->parent()) panel->detach_from_parent();
    strip.on_update(0.01f);
    EXPECT_FALSE(button.is_visible()) << "a panel outside the interface";

    quill::kestrel::Control interface;
    interface.add_child(panel.get());
    strip.on_update(0.01f);
    EXPECT_TRUE(button.is_visible()) << "closed";
    inventory->show_controller().lock()->request_show(1, 0);
    // The state is read and not assumed, since the request may leave the controller at any point
    // of its opening. Whatever it is, the button must show for 0 and 3 and hide for other values.
    const int state = inventory->show_controller().lock()->state();
    strip.on_update(0.01f);
    EXPECT_EQ(button.is_visible(), state == 0 || state == 3) << state;
    // The interface is a local that is destroyed before the world, so the panel is taken out while
    // its parent still exists.
    panel->detach_from_parent();
    strip.set_game(nullptr);
    EXPECT_FALSE(strip.inventory_button());
}

TEST(HiddenMiniGameContourControl, AContourFitsItsCellByTheLongerSideAndIsCentred) {
    struct Case {
        int image_width, image_height, cell_width, cell_height;
        float x, y, width, height;
    };
    // For 40x80 in a 60x60 cell the height decides: 60 / 80 = 0.75, so the width is 30 and x is
    // (60 - 30) / 2 = 15. The image of width 0 must give all zeros, without a division by its
    // size.
    for (const Case& c : {Case{40, 80, 60, 60, 15, 0, 30, 60}, Case{80, 40, 60, 60, 0, 15, 60, 30},
                          Case{60, 60, 60, 60, 0, 0, 60, 60}, Case{0, 10, 60, 60, 0, 0, 0, 0}}) {
        // The outputs start at -1, a value no case expects, so a result that place_contour()
        // leaves unwritten fails the checks, also for the empty image.
        float x = -1, y = -1, width = -1, height = -1;
        sun_vale::HiddenMiniGameNecessaryObjectsByContourControl::place_contour(
            c.image_width, c.image_height, c.cell_width, c.cell_height, x, y, width, height);
        EXPECT_EQ(x, c.x) << c.image_width << "x" << c.image_height;
        EXPECT_EQ(y, c.y) << c.image_width << "x" << c.image_height;
        EXPECT_EQ(width, c.width) << c.image_width << "x" << c.image_height;
        EXPECT_EQ(height, c.height) << c.image_width << "x" << c.image_height;
    }
}

TEST(HiddenMiniGameTasksControl, TheLatestOpenTaskShowsAndANewOneBlinks) {
    ScreenHostScope screen;
    sunvale_test::PropertyDocuments documents;
    // The control keeps a pointer to the tasks, so they are declared first and outlive it.
    sun_vale::HiddenMiniGameTaskGameObject tasks;
    sun_vale::HiddenMiniGameTasksControl control(&tasks);
    control.on_update(0.1f);
    EXPECT_EQ(control.shown_task(), "");
    tasks.activate_task("a");
    tasks.activate_task("b");
    // Task "b" was opened last but is complete, so the display has to fall back to "a", the latest
    // one still open.
    tasks.complete_task("b");
    control.on_update(0.1f);
    EXPECT_EQ(control.shown_task(), "a");
    // Let the blink of "a" run out.
    for (int i = 0; i < 100; ++i) control.blinker().on_update(0.1f);
    // The blinker must be at rest before "c" opens, otherwise the unsteady state checked below
    // could be left over from "a".
    ASSERT_TRUE(control.blinker().is_steady());
    tasks.activate_task("c");
    control.on_update(0.1f);
    EXPECT_EQ(control.shown_task(), "c");
    // The update is kept short, because a long one could carry the new blink past its end and the
    // blinker would be steady again.
    control.blinker().on_update(0.01f);
    EXPECT_FALSE(control.blinker().is_steady());
    tasks.complete_task("a");
    tasks.complete_task("c");
    control.on_update(0.1f);
    EXPECT_EQ(control.shown_task(), "") << "nothing open, nothing shown";
}

// The tutorial attached to the world's session, the hint full.
class TutorialWorld : public MiniGameWorld {
public:
    TutorialWorld() {
        wt::find_hint_game_object(*mini_game)->set_charge(1.0f);
        tutorial.set_session(session.get());
    }
    // The tutorial lets go of the session while the session still exists, as the base classes are
    // destroyed after this body.
    ~TutorialWorld() { tutorial.set_session(nullptr); }
    // Steps of 1/8 s, which add up without rounding.
    void idle(float seconds) {
        // Adding 0.5 rounds to whole steps, so 4.875 s gives 39 of them. Only the tutorial is
        // updated and the world stands still, so the charge a test has set stays as it is.
        for (int step = 0; step < static_cast<int>(seconds * 8.0f + 0.5f); ++step) tutorial.on_update(0.125f);
    }
    int shown() const { return sent("show_dialog tutorial_hint_button"); }

    sun_vale::HiddenMiniGameTutorialHintObject tutorial;
};

TEST(HiddenMiniGameTutorialHint, AFullHintLeftAloneShowsTheDialogEveryFiveSecondsThreeTimes) {
    ScreenHostScope screen;
    TutorialWorld world;
    // 39 steps stop one short of the five seconds, and the single step that follows is the 40th.
    // This pins the moment of the dialog to 1/8 s.
    world.idle(4.875f);
    EXPECT_EQ(world.shown(), 0);
    world.idle(0.125f);
    EXPECT_EQ(world.shown(), 1);
    world.idle(10.0f);
    EXPECT_EQ(world.shown(), 3);
    // Twenty more seconds would hold four further waits, but the three showings are used up.
    world.idle(20.0f);
    EXPECT_EQ(world.shown(), 3);
    EXPECT_EQ(world.tutorial.times_to_show(), 0u);

    // The spent count is kept with the profile.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        world.tutorial.save(out);
    }
    quill::io::IStream in(&buffer);
    // A new tutorial starts with showings left, so the 0 read here must come from the record.
    sun_vale::HiddenMiniGameTutorialHintObject read;
    read.load(in);
    EXPECT_EQ(read.times_to_show(), 0u);
}

TEST(HiddenMiniGameTutorialHint, TakingRestartsTheWaitAndALowChargeHoldsIt) {
    ScreenHostScope screen;
    TutorialWorld world;
    world.idle(4.875f);
    // Without this restart the two waits of 4.875 s would add up to 9.75 s and the dialog would
    // have appeared.
    world.session->action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::take_object, nullptr));
    world.idle(4.875f);
    EXPECT_EQ(world.shown(), 0) << "the wait started again";
    // A custom action not marked for the hint is not the player's.
    world.session->action_dispatcher().dispatch(logic::ActionMessage(logic::Action("show_object")));
    wt::find_hint_game_object(*world.mini_game)->set_charge(0.99f);
    world.idle(3.0f);
    EXPECT_EQ(world.shown(), 0);
    // The timer counts down: 5 - 4.875 leaves 0.125. The value shows that show_object did not
    // restart the wait and that the 3 s at a charge of 0.99 did not count. One more step at full
    // charge then brings the dialog.
    EXPECT_EQ(world.tutorial.timer(), 0.125f);
    wt::find_hint_game_object(*world.mini_game)->set_charge(1.0f);
    world.idle(0.125f);
    EXPECT_EQ(world.shown(), 1);
}

// The balloon points at the hint button, so it waits while the interface that holds the button is
// hidden (as during a find-the-camera task) and goes on where it stopped.
TEST(HiddenMiniGameTutorialHint, AHiddenHintButtonHoldsTheWait) {
    ScreenHostScope screen;
    TutorialWorld world;
    quill::kestrel::Control interface;
    interface.add_child(&world.hint_control());
    // The parent is hidden and not the button, so the tutorial has to take the button's parents
    // into account as well.
    interface.hide();
    world.idle(20.0f);
    EXPECT_EQ(world.shown(), 0);
    EXPECT_EQ(world.tutorial.timer(), 5.0f) << "no time passes while the button is away";
    interface.set_visible(true);
    world.idle(5.0f);
    EXPECT_EQ(world.shown(), 1);
    // The hint control belongs to the world, which outlives the local interface, so it is detached
    // before its parent is destroyed.
    world.hint_control().detach_from_parent();
}

}  // namespace
