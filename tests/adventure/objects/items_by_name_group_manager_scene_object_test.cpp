// Groups of items collected by name: whole groups, "need_objects", the whole-group switch, a
// saved count, enabling and moving items between groups, and the completion list run once.
#include "adventure/objects/items_by_name_group_manager_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/core/debug_values.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "kestrel/config/config.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using logic::Action;
using scene_test::SceneWorld;

// The settings node of the group, where the tests put the number of items needed.
const std::string kKeysNode = "root/scenes/hall/collect_in_groups/by_name/keys";

class Groups : public ::testing::Test {
protected:
    // Puts the completion list and five items in place, and adds the manager last, so that it
    // joins a scene already holding the whole group. No update runs here; tests that want the
    // items counted first call it themselves.
    Groups() {
        SceneWorld::put_property("root/scenes/hall/stored_actions/on_group_complete/keys", "actions", "open_door");
        for (int i = 0; i < 5; ++i) {
            const std::string name = "key_" + std::to_string(i);
            // The group name is a property of the item and is put before the item is made and
            // attached.
            SceneWorld::put_property(SceneWorld::object_path(name), "group", "keys");
            keys.push_back(boost::make_shared<wt::ItemByNameSceneObject>(name, 0));
            world.scene->add_object(keys.back());
        }
        world.scene->add_object(manager);
    }
    // The item leaves the scene and the group manager counts it, as a find-by-name task does.
    void collect(int index) {
        // The take is announced while the item is still in the scene, and the removal follows. A
        // manager that has not counted yet does so on this message; with the order turned round it
        // would find one item too few.
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::take_object_by_name, keys[static_cast<std::size_t>(index)]));
        world.scene->remove_object(keys[static_cast<std::size_t>(index)].get());
    }
    // Counts how often the completion list ran, by its single action in the log.
    int opened() const {
        return static_cast<int>(
            std::count(world.log->lines.begin(), world.log->lines.end(), "custom_action open_door"));
    }

    SceneWorld world;
    std::vector<boost::shared_ptr<wt::ItemByNameSceneObject>> keys;
    // Made before the constructor body runs, which then adds it to the scene. Tests may replace it
    // with a loaded one.
    boost::shared_ptr<wt::ItemsByNameGroupManagerSceneObject> manager =
        boost::make_shared<wt::ItemsByNameGroupManagerSceneObject>();
};

TEST_F(Groups, AWholeGroupCompletesAtItsLastItem) {
    collect(0);
    EXPECT_EQ(manager->need_count("keys"), 5) << "a take before the first update counts first";
    for (int i = 1; i < 4; ++i) collect(i);
    EXPECT_FALSE(manager->is_group_collected("keys"));
    EXPECT_EQ(opened(), 0);
    collect(4);
    EXPECT_TRUE(manager->is_group_collected("keys"));
    EXPECT_EQ(opened(), 1);
    // The update counts the scene again and finds it empty. The collected items must still stand,
    // or the finished group would turn unfinished.
    world.scene->update(0.01f);
    EXPECT_TRUE(manager->is_group_collected("keys")) << "no items left, collected ones remain";
}

TEST_F(Groups, ANeedOfTwoCompletesAtTheSecondAndRunsItsListOnce) {
    // The need is put before the first update, which reads it while counting the group.
    SceneWorld::put_property(kKeysNode, "need_objects", "2");
    world.scene->update(0.01f);
    EXPECT_EQ(manager->need_count("keys"), 2);
    collect(0);
    EXPECT_EQ(opened(), 0);
    collect(1);
    EXPECT_EQ(opened(), 1);
    // One more than needed: the count rises to 3, but the list has already run and stays at one
    // run.
    collect(2);
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(manager->collected_count("keys"), 3);
}

TEST_F(Groups, TheWholeGroupSwitchNeedsAllFive) {
    SceneWorld::put_property(kKeysNode, "need_objects", "2");
    quill::kestrel::Config& app = quill::kestrel::app_config();
    // The switch beats the stored need of 2 and asks for the full five. It is turned off right
    // after the update, before the check, so it cannot reach other tests; the need already counted
    // stays.
    app.set("debug/@collect_whole_group", true);
    app.apply_values();
    world.scene->update(0.01f);
    app.set("debug/@collect_whole_group", false);
    app.apply_values();
    EXPECT_EQ(manager->need_count("keys"), 5);
}

TEST_F(Groups, ASavedCountAddsToTheItemsLeft) {
    world.scene->update(0.01f);
    for (int i = 0; i < 3; ++i) collect(i);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        manager->save(out);
    }
    // The copy is loaded before it joins a scene, so it knows 3 collected items but still has to
    // count those left.
    auto read = boost::make_shared<wt::ItemsByNameGroupManagerSceneObject>();
    quill::io::IStream in(&buffer);
    read->load(in);
    ASSERT_TRUE(in.good());
    // The old manager goes first; with both attached, each would hear the later takes and the list
    // could run twice.
    world.scene->remove_object(manager.get());
    world.scene->add_object(read);
    world.scene->update(0.01f);
    EXPECT_EQ(read->need_count("keys"), 5) << "two in the scene and three collected";
    EXPECT_EQ(read->collected_count("keys"), 3);
    collect(3);
    EXPECT_EQ(opened(), 0);
    collect(4);
    EXPECT_EQ(opened(), 1);
}

TEST_F(Groups, EnablingAndMovingItemsBetweenGroups) {
    world.scene->update(0.01f);
    Action enable("enable_group");
    // This first action has no name and must enable nothing, not even a group with an empty name.
    // The same action is then sent again with a name.
    world.session.action_dispatcher().dispatch(logic::ActionMessage(enable));
    enable.set_param("name", "keys");
    world.session.action_dispatcher().dispatch(logic::ActionMessage(enable));
    EXPECT_TRUE(manager->is_group_enabled("keys"));
    EXPECT_FALSE(manager->is_group_enabled(""));

    Action move("item_by_name_change_group");
    // The third name belongs to no object and is passed over. Two of five items move, leaving 3 in
    // the old group and 2 in the new one, without a scene update in between.
    move.set_param("items", "key_0; key_1; ghost");
    move.set_param("group_name", "spare");
    world.session.action_dispatcher().dispatch(logic::ActionMessage(move));
    EXPECT_EQ(manager->need_count("keys"), 3) << "counted again at once";
    EXPECT_EQ(manager->need_count("spare"), 2);
    EXPECT_EQ(keys[0]->group(), "spare");
}

}  // namespace
