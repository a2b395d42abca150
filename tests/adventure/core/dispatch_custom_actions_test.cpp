// The action-list runner: hand-over to other scenes, conditions with their else lists, delays
// and run-once actions.
#include "adventure/core/dispatch_custom_actions.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "../scene_fixtures.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "game_base/logic/action_names.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;
using scene_test::SceneWorld;

// Runs small action lists through dispatch_custom_actions and reads the outcome from three places:
// the log of actions sent, the game's store of actions for other scenes, and the scene's queue of
// delayed actions. Actions start from a name and at most one parameter; cases that need more set
// them by hand. The boolean result and the log are checked separately because they can differ: a
// queued action gives true with an empty log, and a failing else list gives false after an earlier
// action was logged. The last tests cover the lookup of the inventory and the hint, and the
// lifetime of the want-hint message.
Action runner_action(const std::string& name, const std::string& key = "", const std::string& value = "") {
    Action action(name);
    if (!key.empty()) action.set_param(key, value);
    return action;
}

TEST(DispatchCustomActions, AnEmptyListRunsNothing) {
    SceneWorld world;
    // Both kinds of container, vector and list, are accepted, and false means that nothing was
    // run.
    EXPECT_FALSE(wt::dispatch_custom_actions(std::vector<Action>(), *world.scene));
    EXPECT_FALSE(wt::dispatch_custom_actions(std::list<Action>(), *world.scene));
    EXPECT_TRUE(world.log->actions.empty());
}

TEST(DispatchCustomActions, AnActionOfThisSceneRunsAndOneOfAnotherSceneIsKeptForIt) {
    SceneWorld world;
    const std::vector<Action> actions = {runner_action("here", "scene_name", "hall"),
                                         runner_action("there", "scene_name", "garden")};
    EXPECT_TRUE(wt::dispatch_custom_actions(actions, *world.scene));
    // A log of exactly one entry shows that the action kept for the garden was not run here as
    // well.
    ASSERT_EQ(world.log->actions.size(), 1u);
    EXPECT_EQ(world.log->actions[0].name(), "here");
    // The ASSERT protects the next check: at() on a missing key would throw instead of reporting a
    // plain failure.
    ASSERT_EQ(world.game->stored_scene_actions().count("garden"), 1u);
    EXPECT_EQ(world.game->stored_scene_actions().at("garden").front().name(), "there");
}

TEST(DispatchCustomActions, ADelayQueuesTheActionInTheScene) {
    SceneWorld world;
    // Queuing counts as handled, so the result is true although the log stays empty.
    EXPECT_TRUE(
        wt::dispatch_custom_actions(std::list<Action>{runner_action("later", "action_delay", "0.50")}, *world.scene));
    EXPECT_TRUE(world.log->actions.empty());
    ASSERT_EQ(world.scene->delayed_actions().size(), 1u);
    // The text "0.50" becomes 0.5, which a float holds exactly, so plain equality is enough.
    EXPECT_EQ(world.scene->delayed_actions().front().delay, 0.5f);
}

TEST(DispatchCustomActions, ARunOnceActionRunsOnce) {
    SceneWorld world;
    Action once = runner_action("once", "execute_once", "true");
    // The vector copies the action before prop_base is set below, so this list stays without an
    // identity.
    const std::vector<Action> without_identity = {once};
    EXPECT_FALSE(wt::dispatch_custom_actions(without_identity, *world.scene)) << "no prop_base, never";
    once.set_param("prop_base", "root/scenes/hall/stored_actions/on_start/once");
    const std::vector<Action> actions = {once};
    // The same list is sent twice: the first pass runs it, the second finds it already done and
    // returns false, and the log stays at one entry.
    EXPECT_TRUE(wt::dispatch_custom_actions(actions, *world.scene));
    EXPECT_FALSE(wt::dispatch_custom_actions(actions, *world.scene));
    EXPECT_EQ(world.log->actions.size(), 1u);

    // The keys are the scene's: another scene runs the same action once too.
    const auto garden = boost::make_shared<wt::WanderTrailScene>("garden");
    world.game->add_object(garden);
    EXPECT_TRUE(wt::dispatch_custom_actions(actions, *garden));
    EXPECT_FALSE(wt::dispatch_custom_actions(actions, *garden));
    EXPECT_EQ(world.log->actions.size(), 2u);
    world.game->remove_object(garden.get());
}

TEST(DispatchCustomActions, AFailingActionRunsItsElseListWhoseResultReplacesTheRunsBefore) {
    SceneWorld world;
    const std::string failing = "root/scenes/hall/stored_actions/on_start/b";
    // The else list is looked up under the failing action's prop_base: "actions" names c, and c
    // has a condition block of its own one level deeper.
    SceneWorld::put_property(failing + "/else_actions", "actions", "c");
    SceneWorld::put_property(failing + "/else_actions/c/conditions", "conditions", "false");
    Action a("a");
    Action b("b");
    b.set_param("conditions", "false");
    // The two paths serve different lookups: conditions_prop_base leads to the condition block,
    // prop_base to the else list. property_manager_id names the manager that reads them.
    b.set_param("conditions_prop_base", failing + "/conditions");
    b.set_param("prop_base", failing);
    b.set_param("property_manager_id", "hall");
    EXPECT_FALSE(wt::dispatch_custom_actions(std::vector<Action>{a, b}, *world.scene))
        << "a ran, then b's else list ran nothing";
    // The single entry is a. Neither b, whose condition fails, nor c, whose own condition is
    // false, reaches the log.
    ASSERT_EQ(world.log->actions.size(), 1u);

    // The else list is read at dispatch, so changing c's stored condition between two calls is
    // enough: b still fails, c now runs, and the result turns true.
    SceneWorld::put_property(failing + "/else_actions/c/conditions", "conditions", "true");
    EXPECT_TRUE(wt::dispatch_custom_actions(std::vector<Action>{b}, *world.scene));
    EXPECT_EQ(world.log->actions.back().name(), "c");

    Action without_manager = b;
    without_manager.params().erase("property_manager_id");
    without_manager.set_param("conditions_prop_base", failing + "/conditions");
    without_manager.params()["conditions"] = "false";
    // The log already holds entries from the calls above, so the check below counts from here.
    const std::size_t sent = world.log->actions.size();
    std::vector<Action> lonely = {without_manager};
    // Without a manager the block cannot be read: it holds, and no else list is looked for.
    EXPECT_TRUE(wt::dispatch_custom_actions(lonely, *world.scene));
    // The action itself was sent although its condition text says "false".
    EXPECT_EQ(world.log->actions.size(), sent + 1);
}

TEST(DispatchCustomActions, TheConditionListDecidesWhetherTheRecordRuns) {
    SceneWorld world;
    struct Case {
        const char* conditions;
        bool holds;
    };
    // The parts between semicolons must all hold, and an empty list holds. The spelling matters:
    // have_mark_2 passes and have_marks_2 fails with the same "true" behind it, and "false3"
    // counts as false.
    for (const Case c : {Case{"", true}, Case{"true", true}, Case{"have_mark_2; true", true},
                         Case{"have_marks_2; true", false}, Case{"true; false", false}, Case{"false3", false}}) {
        Action action("guarded");
        action.set_param("conditions", c.conditions);
        // Path and manager are the same for every case, so the outcomes differ by the condition
        // text alone.
        action.set_param("conditions_prop_base", "root/scenes/hall/x/conditions");
        action.set_param("property_manager_id", "hall");
        EXPECT_EQ(wt::dispatch_custom_actions(std::vector<Action>{action}, *world.scene), c.holds) << c.conditions;
    }
}

TEST(DispatchCustomActions, TheInventoryAndTheHintAreTheGamesFirst) {
    SceneWorld world;
    // A game without such objects gives an empty pointer.
    EXPECT_FALSE(wt::find_inventory_game_object(*world.game));
    EXPECT_FALSE(wt::find_hint_game_object(*world.game));
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    world.game->add_object(inventory);
    // The second inventory is there to be passed over. The pointers are compared by address, so
    // another object of the same type would not satisfy the check below.
    world.game->add_object(boost::make_shared<wt::InventoryGameObject>());
    EXPECT_EQ(wt::find_inventory_game_object(*world.game), inventory);
    auto hint = boost::make_shared<wt::HintGameObject>();
    world.game->add_object(hint);
    world.game->add_object(boost::make_shared<wt::HintGameObject>());
    EXPECT_EQ(wt::find_hint_game_object(*world.game), hint);
}

TEST(DispatchCustomActions, AWantHintMessageHoldsItsObjectUntilItGoes) {
    auto object = boost::make_shared<wt::InventoryGameObject>();
    {
        // The inner block ends the message's life. While it lives the object has two owners, the
        // local pointer and the message; afterwards the count must be back to one.
        const auto message = wt::make_want_hint_message(object);
        EXPECT_EQ(message.id, quill::kestrel_game::logic::action_names::want_hint);
        EXPECT_EQ(message.object, object);
        EXPECT_EQ(object.use_count(), 2);
    }
    EXPECT_EQ(object.use_count(), 1);
}

}  // namespace
