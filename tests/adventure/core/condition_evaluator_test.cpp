// Condition blocks: list handling, each kind's parameters and facts, the random draw's threshold,
// failing scripts, missing managers and hint objects, and the hintable-action search.
#include "adventure/core/condition_evaluator.h"

#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include "../scene_fixtures.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/tasks_game_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "kestrel/script/script_host.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;
using scene_test::SceneWorld;

// Parent node for the conditions in these tests: a list entry such as "have_marks_1" takes its
// parameters from the child node of that name, root/scenes/hall/block/have_marks_1.
const std::string kBlock = "root/scenes/hall/block";

// GoogleTest builds a new fixture for each test, so objects added to the scene or the game in one
// test are absent in the next. Tests use this by asking a condition first without the object it
// needs, then adding the object and asking again.
class ConditionEvaluator : public ::testing::Test {
protected:
    // One parameter of a condition's node.
    static void set(const std::string& condition, const std::string& key, const std::string& value) {
        SceneWorld::put_property(kBlock + "/" + condition, key, value);
    }
    // Parameters are read afresh at each evaluation, so a test may change a node with set()
    // between two calls and see the new answer.
    bool holds(const std::string& list) { return wt::evaluate_conditions(*world.scene, list, kBlock, "hall"); }
    // Returns the holder so that a test can add marks later; the conditions about scene marks are
    // answered from this object.
    boost::shared_ptr<wt::KeyHolderSceneObject> add_marks() {
        auto marks = boost::make_shared<wt::KeyHolderSceneObject>();
        world.scene->add_object(marks);
        return marks;
    }
    boost::shared_ptr<wt::MaterialSceneObject> add_object(const std::string& name) {
        auto object = boost::make_shared<wt::MaterialSceneObject>(name, 0);
        world.scene->add_object(object);
        // One short update runs before the caller asks any condition about the new object.
        world.scene->update(0.01f);
        return object;
    }

    SceneWorld world{{"lamp.png", "vase.png"}};
};

// The kind is the entry's name without its trailing number, so "have_marks_1" and "have_marks_2"
// are the same kind with separate nodes, and one list can ask it twice with different keys.
TEST_F(ConditionEvaluator, ListsReadEachNamedNodeAndStopAtTheFirstFailure) {
    EXPECT_TRUE(holds(""));
    EXPECT_FALSE(holds("have_marks")) << "no key holder";
    const auto marks = add_marks();
    EXPECT_TRUE(holds("have_marks")) << "empty keys with a key holder";
    set("have_marks_1", "keys", "a");
    set("have_marks_2", "keys", "b; c");
    marks->add_mark("a");
    // The first entry holds with "a", but the second still lacks b and c, and one failing entry
    // fails the list.
    EXPECT_FALSE(holds("have_marks_1;have_marks_2"));
    marks->add_mark("b");
    marks->add_mark("c");
    // The keys "b; c" count as the two marks b and c: the space after the semicolon is not part of
    // the name.
    EXPECT_TRUE(holds("have_marks_1;have_marks_2"));
    EXPECT_TRUE(holds("have_not_marks2")) << "its own node names no mark";
    set("have_not_marks2", "keys", "z; c");
    // One held mark is enough to fail the negative kind: z was never added, but c was.
    EXPECT_FALSE(holds("have_not_marks2"));

    EXPECT_FALSE(holds("true;false"));
    set("random", "percent", "1");
    // With percent "1" the random condition holds on every draw, so the answer can only come from
    // "false": a later success does not rescue the list.
    EXPECT_FALSE(holds("false;random"));
    EXPECT_TRUE(holds("have_mark; true")) << "a misspelt kind passes";
    EXPECT_TRUE(holds("12")) << "only digits: a kind of its own, unknown";
}

// Global marks belong to the game, not the scene, so these conditions work here without a key
// holder in the scene.
TEST_F(ConditionEvaluator, GlobalMarksTasksAndInventory) {
    set("have_global_marks", "keys", "door");
    set("have_not_global_marks", "keys", "door");
    EXPECT_FALSE(holds("have_global_marks"));
    EXPECT_TRUE(holds("have_not_global_marks"));
    world.game->add_global_mark("door");
    EXPECT_TRUE(holds("have_global_marks"));
    EXPECT_FALSE(holds("have_not_global_marks"));

    set("task_active", "name", "find");
    set("task_complete", "name", "find");
    set("task_complete_2", "name", "find");
    set("task_complete_2", "complete", "false");
    // The node asks for a task that is not complete, yet it still fails: the "complete" flag
    // reverses the comparison, not the answer given when the task object is absent.
    EXPECT_FALSE(holds("task_complete_2")) << "no task object";
    auto tasks = boost::make_shared<wt::TasksGameObject>();
    world.game->add_object(tasks);
    tasks->activate_task("find");
    // An activated task counts as active and not yet complete, so both entries hold together.
    EXPECT_TRUE(holds("task_active; task_complete_2"));
    tasks->complete_task("find");
    EXPECT_TRUE(holds("task_complete"));
    // Completing the task also ends its active state.
    EXPECT_FALSE(holds("task_active"));

    EXPECT_FALSE(holds("item_in_inventory")) << "no inventory";
    world.game->add_object(boost::make_shared<wt::InventoryGameObject>());
    EXPECT_TRUE(holds("item_in_inventory")) << "an empty list with an inventory";
    set("item_in_inventory", "name", "key");
    EXPECT_FALSE(holds("item_in_inventory"));
    set("item_in_inventory", "exist", "false");
    // With exist set to "false" the same missing key now satisfies the condition.
    EXPECT_TRUE(holds("item_in_inventory"));
}

TEST_F(ConditionEvaluator, ObjectsTheirVisibilityAndState) {
    set("object_visible", "name", "lamp; ghost");
    set("object_visible", "visible", "false");
    EXPECT_TRUE(holds("object_visible")) << "a name of no object counts as hidden";
    const auto lamp = add_object("lamp");
    // Every listed name must match the wanted visibility: ghost still counts as hidden, but the
    // visible lamp fails the list.
    EXPECT_FALSE(holds("object_visible"));
    lamp->hide();
    EXPECT_TRUE(holds("object_visible"));
    EXPECT_FALSE(holds("object_visible_2")) << "an empty list fails";

    set("object_state", "object_name", "lamp");
    set("object_state", "state_name", "normal");
    // The lamp is hidden at this point and still reports the state "normal", so visibility and
    // state are separate facts.
    EXPECT_TRUE(holds("object_state"));
    set("object_state", "equal_state", "false");
    EXPECT_FALSE(holds("object_state"));

    set("objects_crossing", "object_name_1", "lamp");
    set("objects_crossing", "object_name_2", "vase");
    // The lamp was hidden above; it is shown again so that the next failure is due to the absent
    // vase alone.
    lamp->set_visible(true);
    EXPECT_FALSE(holds("objects_crossing")) << "no vase";
    const auto vase = add_object("vase");
    vase->set_position(wt::MaterialSceneObject::Point(4, 2));
    EXPECT_TRUE(holds("objects_crossing"));
    // Only x changes, from 4 to 40, while y stays 2, so the answer turns on the horizontal overlap
    // with the lamp.
    vase->set_position(wt::MaterialSceneObject::Point(40, 2));
    EXPECT_FALSE(holds("objects_crossing"));
}

TEST_F(ConditionEvaluator, CurrentSceneItemInTaskAndHand) {
    EXPECT_TRUE(holds("current_scene")) << "the name defaults to the scene's own";
    set("current_scene", "in_scene", "false");
    EXPECT_FALSE(holds("current_scene"));
    set("current_scene_2", "name", "cellar");
    set("current_scene_2", "in_scene", "false");
    // The scene is hall, so "not in cellar" holds; the name and the in_scene flag are combined,
    // neither decides alone.
    EXPECT_TRUE(holds("current_scene_2"));

    set("item_in_task", "name", "vase");
    EXPECT_FALSE(holds("item_in_task"));
    auto list = boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    // The vase is put only into the list's task items and not into the scene, which shows that the
    // condition looks at the task list.
    list->task_items().add(boost::make_shared<wt::TakeableSceneObject>("vase", 0));
    world.scene->add_object(list);
    EXPECT_TRUE(holds("item_in_task"));

    set("item_in_hand", "name", "key");
    EXPECT_FALSE(holds("item_in_hand")) << "nothing in the hand";
    // The override names an item in hand without any real item being taken.
    wt::set_item_in_hand_override("key");
    EXPECT_TRUE(holds("item_in_hand"));
    // Cleared before the real item is taken; otherwise the last check could hold through the
    // override and prove nothing about the handler.
    wt::set_item_in_hand_override("");
    auto handler = boost::dynamic_pointer_cast<wt::WanderTrailSceneInputHandler>(world.scene->input_handler());
    ASSERT_TRUE(handler);
    handler->take_item_in_hand(scene_test::inventory_item("hall", "key"));
    EXPECT_TRUE(holds("item_in_hand"));
}

// The percent is a fraction of one, turned into a whole threshold out of 100. A draw lies in 0 to
// 99 and the condition holds when it is below the threshold: "0.25" gives 25, so draws 0 to 24
// hold and 25 fails.
TEST_F(ConditionEvaluator, RandomThresholdsFollowTheFloatValue) {
    // The generator is replayed, so each evaluation's draw is known.
    const struct {
        const char* percent;
        // The small values pin the rounding: 0.006 gives 1 but 0.005 gives 0, while 0.995 gives
        // 100. A value above one, such as 1.5, holds on every draw, and 0 on none.
        int threshold;
    } cases[] = {{"0", 0}, {"1", 100}, {"1.5", 100}, {"0.006", 1}, {"0.005", 0}, {"0.995", 100}, {"0.25", 25}};
    for (const auto& c : cases) {
        set("random", "percent", c.percent);
        platform::srand(7);
        std::vector<int> draws;
        for (int i = 0; i < 200; ++i) draws.push_back(platform::rand() % 100);
        // The same seed restarts the sequence just recorded. Each evaluation must take exactly one
        // number from the generator, or all later draws would be compared with the wrong threshold
        // result.
        platform::srand(7);
        for (int draw : draws) EXPECT_EQ(holds("random"), draw < c.threshold) << c.percent << " draw " << draw;
    }
}

TEST_F(ConditionEvaluator, GroupsBlinksHintsAndBlocksWithoutTheirObjectsFailOrPass) {
    set("group_collected", "name", "keys");
    set("items_by_name_collected", "group", "keys");
    // Neither the group nor its manager exists, and both kinds answer with a failure.
    EXPECT_FALSE(holds("group_collected"));
    EXPECT_FALSE(holds("items_by_name_collected"));
    EXPECT_FALSE(holds("hint_battery_full"));
    auto hint = boost::make_shared<wt::HintGameObject>();
    world.game->add_object(hint);
    hint->set_charge(0.99f);
    // Full means a charge of 1.0; 0.99 is not rounded up.
    EXPECT_FALSE(holds("hint_battery_full"));
    hint->set_charge(1.0f);
    EXPECT_TRUE(holds("hint_battery_full"));

    EXPECT_TRUE(holds("blink_enabled")) << "an empty name passes";
    EXPECT_TRUE(holds("skipable_block_entered")) << "an empty name passes";
    set("skipable_block_entered", "block_name", "intro");
    // Once a block is named, the condition holds only after the scene has entered that block.
    EXPECT_FALSE(holds("skipable_block_entered"));
    world.scene->skipable_blocks().enter_skipable_block("intro", 3);
    EXPECT_TRUE(holds("skipable_block_entered"));
}

TEST_F(ConditionEvaluator, AGroupCountsOnlyOnceEnabled) {
    auto manager = boost::make_shared<wt::ItemsByNameGroupManagerSceneObject>();
    world.scene->add_object(manager);
    set("items_by_name_collected", "group", "keys");
    // The manager is present here, unlike in the test above, so the failure comes from the group
    // itself.
    EXPECT_FALSE(holds("items_by_name_collected")) << "never enabled";
    Action enable("enable_group");
    enable.set_param("name", "keys");
    world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(enable));
    EXPECT_FALSE(holds("items_by_name_collected")) << "enabled, nothing collected";
}

// The base fixture's world is built before the script host opens and destroyed after it closes, so
// the world exists for the whole life of the Lua state.
class LuaConditions : public ConditionEvaluator {
protected:
    LuaConditions() { quill::sun_vale::script_init(); }
    ~LuaConditions() override { quill::sun_vale::script_close(); }
    // Returns void because ASSERT_EQ needs it; a failed assertion leaves this function, not the
    // calling test.
    void define(const char* text) {
        lua_State* state = quill::sun_vale::script_lua_state();
        ASSERT_EQ(luaL_dostring(state, text), 0);
    }
};

TEST_F(LuaConditions, AFailingOrNonBooleanFunctionFailsWithoutEndingTheGame) {
    // The number function returns 1, which Lua itself treats as true; the condition accepts only a
    // real boolean.
    define(
        "function ready(scene) return scene ~= nil end\n"
        "function broken(scene) error('no') end\n"
        "function number(scene) return 1 end");
    lua_State* state = quill::sun_vale::script_lua_state();
    // Taken after the definitions have run, as the level to which each evaluation must return. An
    // error message or result left behind would add up with every condition evaluated.
    const int top = lua_gettop(state);
    const struct {
        const char* function;
        bool expected;
    } cases[] = {{"ready", true}, {"broken", false}, {"number", false}, {"missing", false}};
    for (const auto& c : cases) {
        set("lua_function", "name", c.function);
        EXPECT_EQ(holds("lua_function"), c.expected) << c.function;
        EXPECT_EQ(lua_gettop(state), top) << c.function << " leaves the stack as found";
    }
}

// An action can be hinted when its hint conditions hold, its own conditions hold and it has not
// already run once.
TEST_F(ConditionEvaluator, HintableActionsNeedAllThreeTests) {
    // The two condition lists are passed separately so that either can fail alone; the differing
    // prop_base values tell the two records apart.
    const auto record = [](const std::string& hint, const std::string& conditions, const std::string& base) {
        Action action("hide_object");
        action.set_param("marked_for_hint_conditions", hint);
        action.set_param("marked_for_hint_conditions_prop_base", kBlock);
        action.set_param("conditions", conditions);
        action.set_param("conditions_prop_base", kBlock);
        action.set_param("property_manager_id", "hall");
        action.set_param("prop_base", base);
        return action;
    };
    EXPECT_FALSE(wt::has_hintable_action(std::vector<Action>{}, *world.scene));
    std::vector<Action> records = {record("false", "", "a"), record("", "true", "b")};
    EXPECT_FALSE(wt::has_hintable_action(std::vector<Action>{records[0]}, *world.scene))
        << "its own conditions hold, its hint conditions fail";
    // One hintable action is enough: the first record fails its hint conditions, the second passes
    // all three tests.
    EXPECT_TRUE(wt::has_hintable_action(records, *world.scene));
    ASSERT_TRUE(world.scene->try_execute_once(records[1]));
    // Now the first record fails by its conditions and the second by having run. Passing a
    // std::list also shows that the search is not tied to vectors.
    EXPECT_FALSE(wt::has_hintable_action(std::list<Action>(records.begin(), records.end()), *world.scene))
        << "the second has run once";
}

}  // namespace
