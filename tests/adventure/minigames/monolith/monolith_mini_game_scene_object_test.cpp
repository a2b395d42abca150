/*
 * Drives the plate-repeating game through a scene world, with no real clock. Phases are written as
 * properties before start(), because the game reads them when it is attached to the scene. Time
 * then moves only by scene updates, and clicks go to the game directly or through the dispatcher.
 * Results are read from the game's getters and from the world's action log, which keeps growing
 * through a test unless it is cleared. The last suite saves and attaches a game again at three
 * moments of a phase.
 */
#include <gtest/gtest.h>

#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"
#include "adventure/objects/material_scene_object.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// The last part of the path must equal the name passed to start_mini_game(), or the game would
// find none of these settings.
const std::string monolith_node = "root/scenes/hall/mini_games/stones";

class MonolithTest : public ::testing::Test {
protected:
    // Phase 0 lights "a" then "b", phase 1 lights "b"; every time 0.5 s.
    void two_phases(const std::string& count = "2") {
        // Must run before start(). The `pahse_` spelling below has to match the key the game looks
        // up.
        SceneWorld::put_property(monolith_node, "phases_count", count);
        SceneWorld::put_property(monolith_node + "/pahse_0", "plates", "a; b");
        SceneWorld::put_property(monolith_node + "/pahse_1", "plates", "b");
    }
    boost::shared_ptr<wt::MonolithMiniGameSceneObject> start() {
        world_.scene->start_mini_game(wt::create_mini_game("monolith_plate", "stones"), "stones");
        // Fetched from the scene's objects, since current_mini_game() stays empty for this game.
        // The pointer is null once the game has removed itself.
        return scene_test::first_scene_object<wt::MonolithMiniGameSceneObject>(*world_.scene);
    }
    // With an empty `param` the action's name alone decides; otherwise the action must also carry
    // a "name" parameter equal to it.
    long actions_named(const std::string& name, const std::string& param = "") const {
        return std::count_if(world_.log->actions.begin(), world_.log->actions.end(), [&](const logic::Action& a) {
            std::string value;
            return a.name() == name && (param.empty() || (a.get_string_param("name", value) && value == param));
        });
    }
    // Lets the demonstration end.
    void watch(const boost::shared_ptr<wt::MonolithMiniGameSceneObject>& game) {
        while (game->show_timer() > 0) world_.scene->update(0.25f);
    }

    SceneWorld world_;
};

// No settings are written, so the phase list is empty. The game still waits in the scene for one
// update, which sends the completion action and removes it.
TEST_F(MonolithTest, NoPhasesCompletesAtTheFirstUpdate) {
    const auto game = start();
    ASSERT_TRUE(game);
    EXPECT_FALSE(world_.scene->current_mini_game()) << "self-contained: the scene does not track it";
    world_.scene->update(0.01f);
    EXPECT_EQ(actions_named("execute", "monolith_mini_game_complete"), 1);
    EXPECT_FALSE(scene_test::first_scene_object<wt::MonolithMiniGameSceneObject>(*world_.scene)) << "gone";
}

TEST_F(MonolithTest, AtMostTenPhasesArePlayed) {
    // No plates are written either: the size follows the clamped count, 12 down to 10, not the
    // phase nodes present.
    SceneWorld::put_property(monolith_node, "phases_count", "12");
    EXPECT_EQ(start()->phases().size(), 10u);
}

TEST_F(MonolithTest, TheDemonstrationLightsEachPlateInTurn) {
    two_phases();
    const auto game = start();
    ASSERT_EQ(game->phases().size(), 2u);
    EXPECT_FLOAT_EQ(game->show_timer(), 3.5f) << "2 x (0.5 + 0.5 + 0.5) + 0.5";
    world_.scene->update(0.001f);
    EXPECT_EQ(actions_named("show_object", "a_shine"), 0) << "the first plate starts after 0.5 s";
    // 0.501 s have passed, just beyond the first plate's 0.5 s lead.
    world_.scene->update(0.5f);
    EXPECT_EQ(actions_named("show_object", "a_shine"), 1);
    // At 1.501 s the first plate's 1.5 s slot is over, so its shine has been hidden.
    world_.scene->update(1.0f);
    EXPECT_EQ(actions_named("hide_object", "a_shine"), 1);
    // At 2.501 s the second slot, which began at 1.5 s, is past its own 0.5 s lead.
    world_.scene->update(1.0f);
    EXPECT_EQ(actions_named("show_object", "b_shine"), 1);
}

TEST_F(MonolithTest, ClicksRepeatThePhasesAndAWrongOneReplays) {
    two_phases();
    const auto game = start();
    game->on_click("a");
    // The click only queues its action; the next update delivers it to the log.
    EXPECT_EQ(actions_named("execute", "on_click_during_monolith_show"), 0);
    world_.scene->update(0.01f);
    EXPECT_EQ(actions_named("execute", "on_click_during_monolith_show"), 1) << "a click during the show";
    watch(game);

    game->on_click("b");
    EXPECT_EQ(game->clicked(), 0);
    EXPECT_FLOAT_EQ(game->show_timer(), 3.5f) << "the wrong plate replays the phase";
    watch(game);
    game->on_click("a");
    EXPECT_EQ(game->clicked(), 1);
    EXPECT_EQ(game->shown(), std::vector<std::string>{"a_shine"});
    // This completes the phase "a; b", which starts a 0.75 s pause. phase() moves on only when the
    // pause has run out, hence the 0.8 s step below.
    game->on_click("b");
    EXPECT_FLOAT_EQ(game->phase_delay(), 0.75f);
    game->on_click("a");
    EXPECT_EQ(game->clicked(), 2) << "a click in the phase delay is ignored";
    world_.scene->update(0.8f);
    EXPECT_EQ(game->phase(), 1);
    EXPECT_TRUE(game->shown().empty()) << "hidden by the next demonstration";
    watch(game);

    // The last phase, through the scene's click message.
    auto plate = boost::make_shared<wt::MaterialSceneObject>("b", 1);
    // The plate is never added to the scene: its name "b" is enough to match phase 1, whose single
    // plate ends the game after one more pause.
    world_.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::click_material_object, plate));
    world_.scene->update(0.8f);
    EXPECT_EQ(actions_named("execute", "monolith_mini_game_complete"), 1);
    EXPECT_FALSE(scene_test::first_scene_object<wt::MonolithMiniGameSceneObject>(*world_.scene));
}

TEST_F(MonolithTest, TheRecordKeepsThePhase) {
    two_phases();
    const auto game = start();
    watch(game);
    game->on_click("a");
    const auto back = scene_test::record_round_trip(*game);
    EXPECT_EQ(back->name(), "stones");
    EXPECT_EQ(back->phase(), 0);
    EXPECT_EQ(back->clicked(), 1);
    EXPECT_EQ(back->shown(), std::vector<std::string>{"a_shine"});
    // Compared with the original's timer, as watch() only promises a value no longer above zero.
    EXPECT_EQ(back->show_timer(), game->show_timer());
    EXPECT_TRUE(back->phases().empty()) << "read again from the settings on attachment";
}

// A player who comes back to the scene (or to a resumed or loaded game) is shown the current
// phase's order again, from its first plate, unless a demonstration or the pause before the next
// phase is still running, which goes on as it was.
struct ReturnCase {
    const char* when;
    std::vector<std::string> clicks;  // after the first demonstration; none: a quarter second into it
    bool shown_again;
    long first_plate_lights;  // in the 0.6 s after the return
};

class MonolithReturnTest : public MonolithTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MonolithReturnTest, AGameAttachedAgainShowsItsPhaseAgainUnlessOneIsRunning) {
    const ReturnCase& c = GetParam();
    two_phases();
    const auto game = start();
    if (c.clicks.empty()) world_.scene->update(0.25f);
    else watch(game);
    for (const std::string& plate : c.clicks) game->on_click(plate);
    // Delivers what the clicks queued while the old game is still attached, so that clearing the
    // log leaves only the returning game's actions.
    world_.scene->update(0.01f);
    const auto back = scene_test::record_round_trip(*game);
    world_.scene->remove_object(game.get());
    world_.log->actions.clear();
    world_.scene->add_object(back);

    EXPECT_EQ(back->phase(), 0);
    EXPECT_EQ(back->phases().size(), 2u);
    // A full 3.5 s means a restart. A demonstration that goes on has 3.5 - 0.25 - 0.01 = 3.24 s
    // left, and in the pause none is running.
    EXPECT_EQ(back->show_timer() == 3.5f, c.shown_again);
    EXPECT_EQ(back->clicked(), c.shown_again ? 0 : static_cast<std::int32_t>(c.clicks.size()));
    // A restarted show lights its first plate at 0.5 s, and the running one is at 0.86 s by now.
    // The pause has used 0.61 of its 0.75 s, so nothing lights yet.
    world_.scene->update(0.6f);
    EXPECT_EQ(actions_named("show_object", "a_shine"), c.first_plate_lights);
    if (c.shown_again) {
        EXPECT_EQ(actions_named("hide_object", "a_shine"), 1) << "the lit plate goes out first";
    }
    world_.scene->update(0.5f);
    EXPECT_EQ(back->phase(), c.clicks.size() == 2 ? 1 : 0) << "the pause goes on to the next phase";
}

INSTANTIATE_TEST_SUITE_P(Returns, MonolithReturnTest,
                         ::testing::Values(ReturnCase{"during the demonstration", {}, false, 1},
                                           ReturnCase{"between two clicks", {"a"}, true, 1},
                                           ReturnCase{"in the pause after the phase", {"a", "b"}, false, 0}));

}  // namespace
