// The find-by-type task: the size of a started type, the flight into the type's slot, the
// collected item in its place, the type's actions, the task's end and the panel's holds.
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/items_by_type.h"
#include "game_base/render/base_renderable.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// The scene's full stock is five coins and two bells, and the totals expected below rest on these
// counts.
std::vector<std::string> by_type_files() {
    return {"coin_1.png", "coin_2.png", "coin_3.png", "coin_4.png", "coin_5.png", "bell_1.png", "bell_2.png"};
}

// Sets up a scene with the items, the inventory and the task, and gives it one update before a
// test begins. Tests start a type, click its items and let time pass with step(), then compare the
// inventory's slots and the task's counts.
class ByType : public ::testing::Test {
public:
    ByType() {
        for (const std::string& file : by_type_files()) {
            // Cutting the four characters of ".png" turns "coin_1.png" into "coin_1", and the part
            // before the underscore, "coin", becomes the type. The type is written to the document
            // before the item is made.
            const std::string name = file.substr(0, file.size() - 4);
            SceneWorld::put_property(SceneWorld::object_path(name), "type_name", name.substr(0, name.find('_')));
            items.push_back(boost::make_shared<wt::ItemByTypeSceneObject>(name, 1));
            world.scene->add_object(items.back());
        }
        world.game->add_object(inventory);
        world.scene->add_object(task);
        world.scene->update(0.01f);
    }
    // The inventory belongs to the game and not to the scene. It is taken out here because the
    // destructor's body runs while the world still exists.
    ~ByType() override { world.game->remove_object(inventory.get()); }

    // The need is written before the action is sent, since the task takes it up when the type
    // starts. Without a need the document is left as it is.
    void start(const std::string& type, const char* need = nullptr) {
        if (need) SceneWorld::put_property("root/scenes/hall/collect_in_groups/by_type/" + type, "need_objects", need);
        logic::Action started("items_by_type_task");
        started.set_param("name", type);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(started));
    }
    // The fixture keeps its own pointers to the items, so a click can still be sent for one that
    // has already left the scene. An unknown name sends nothing.
    void click(const std::string& name) {
        for (const auto& item : items)
            if (item->name() == name)
                world.session.action_dispatcher().dispatch(
                    logic::ObjectAction(logic::action_names::click_takeable_object, item));
    }
    // Scene updates with the flights the task put on the screen.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            // The scene goes first, so a flight it launches is moved in the same round. The log
            // also holds flights that are over, and those are skipped.
            world.scene->update(0.01f);
            for (const auto& added : world.log->added)
                if (!added.renderable->is_removed()) added.renderable->update(0.01f);
        }
    }
    std::vector<std::string> slots() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < inventory->items_count(); ++i)
            names.push_back(inventory->item_at(i).lock()->object_name());
        return names;
    }
    int sent(const std::string& line) const {
        return static_cast<int>(std::count(world.log->lines.begin(), world.log->lines.end(), line));
    }

    // Declared first, so it is ready before the other members are made and destroyed after them.
    SceneWorld world{by_type_files()};
    std::vector<boost::shared_ptr<wt::ItemByTypeSceneObject>> items;
    boost::shared_ptr<wt::InventoryGameObject> inventory = boost::make_shared<wt::InventoryGameObject>();
    boost::shared_ptr<wt::NecessaryObjectsByTypeSceneObject> task =
        boost::make_shared<wt::NecessaryObjectsByTypeSceneObject>();
};

// The total is the smaller of the need and the five coins in the scene: 3 stays 3 and 7 becomes 5.
// A need of 0 stands for all of them.
TEST_F(ByType, AStartedTypeAsksForItsNeedUpToTheScenesCount) {
    for (const auto& [need, total] : {std::pair{"3", 3u}, {"7", 5u}, {"0", 5u}}) {
        start("coin", need);
        ASSERT_TRUE(task->find_task_type("coin")) << need;
        EXPECT_EQ(task->find_task_type("coin")->total(), total) << need;
        start("coin", "1");
        EXPECT_EQ(task->task_count(), 1u) << "a listed type starts once";
        // A fresh task for the next case.
        world.scene->remove_object(task.get());
        task = boost::make_shared<wt::NecessaryObjectsByTypeSceneObject>();
        world.scene->add_object(task);
    }
    start("lamp");
    EXPECT_FALSE(task->find_task_type("lamp")) << "no object of the type";
}

// The bell is started first so that the coin's slot has index 1. The collected item has to replace
// the slot at that index, and the stored actions of the type run once, not once per coin.
TEST_F(ByType, TheLastCoinTurnsTheSlotIntoTheCollectedItemAndRunsTheTypesActionsOnce) {
    const std::string actions = "root/scenes/hall/stored_actions/necessary_objects_by_type_taked/types/coin";
    SceneWorld::put_property(actions, "actions", "set_global_mark");
    SceneWorld::put_property(actions + "/set_global_mark", "name", "coins_found");
    start("bell");
    start("coin", "3");
    step(1);
    EXPECT_EQ(slots(), (std::vector<std::string>{"bell", "coin"}));
    for (const char* coin : {"coin_1", "coin_2", "coin_3"}) {
        click(coin);
        step(100);
    }
    EXPECT_EQ(slots(), (std::vector<std::string>{"bell", "coin_collected"})) << "at the type's index";
    EXPECT_EQ(sent("custom_action set_global_mark"), 1);
    EXPECT_FALSE(task->find_task_type("coin"));
    EXPECT_TRUE(task->find_task_type("bell"));
    // Coins are left over, but the type has ended, so this click changes nothing.
    click("coin_4");
    step(100);
    EXPECT_EQ(slots(), (std::vector<std::string>{"bell", "coin_collected"})) << "a type not listed is not taken";
}

// Slots are made during an update. The coin is started and taken with no step between, so there is
// no slot to replace and the collected item is added at the end.
TEST_F(ByType, ATypeEndedBeforeItsSlotWasMadeLeavesTheCollectedItemLast) {
    start("bell");
    step(1);
    start("coin", "1");
    logic::Action take("take_object");
    take.set_param("name", "coin_1");
    take.set_param("instantly", true);
    world.session.action_dispatcher().dispatch(logic::ActionMessage(take));
    step(2);
    EXPECT_EQ(slots(), (std::vector<std::string>{"bell", "coin_collected"})) << "and no slot for the ended type";
}

// The end belongs to the whole task, so it waits until no started type is left. The bell has no
// need set and takes both of its objects.
TEST_F(ByType, OnlyTheSecondTypeToEndSendsTheTasksEnd) {
    std::vector<std::string> ends;
    logic::ActionConnections completion(&world.session.action_dispatcher());
    completion.connect(logic::action_names::necessary_objects_by_type_taked,
                       [&ends](const logic::BaseAction& m) { ends.push_back(m.id.name()); });
    start("bell");
    start("coin", "1");
    step(1);
    click("coin_2");
    step(100);
    EXPECT_TRUE(ends.empty());
    click("bell_1");
    click("bell_2");
    step(100);
    EXPECT_EQ(ends.size(), 1u);
}

// The hold's two seconds run from the landing, which comes within a second of the click. At 200
// updates after the click the timer is therefore still running, and at 300 it has gone.
TEST_F(ByType, TheInventoryPanelIsHeldUntilTwoSecondsAfterTheLanding) {
    start("coin", "2");
    step(1);
    click("coin_1");
    EXPECT_EQ(task->takes_in_flight_count(), 1u);
    click("coin_1");
    step(100);
    EXPECT_EQ(task->takes_in_flight_count(), 0u);
    EXPECT_EQ(task->find_task_type("coin")->remaining(), 1u) << "a second click on a flying coin counts nothing";
    EXPECT_EQ(task->release_timers_count(), 1u);
    step(100);
    EXPECT_EQ(task->release_timers_count(), 1u) << "the flight landed after the start";
    step(100);
    EXPECT_EQ(task->release_timers_count(), 0u);
}

// The take is saved as still in flight, so straight after the load it is not yet counted and the
// type remains listed.
TEST_F(ByType, AFlyingTakeSavedIsCountedAtTheFirstUpdateAfterTheLoad) {
    start("coin", "2");
    step(1);
    click("coin_1");
    const auto loaded = scene_test::record_round_trip(*task);
    EXPECT_EQ(loaded->takes_in_flight_count(), 1u);
    EXPECT_EQ(loaded->task_count(), 1u);
}

}  // namespace
