// The object in hand: drops with no targets, overlapping targets chosen by scene order and deep
// level, keep_in_hand, pick-up conditions with the cursor and cant-take list, designer edits of
// the targets and the target names.
#include "adventure/objects/object_in_hand_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "kestrel/config/config.h"
#include "platform/os/debug_output.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Every action list in these tests is a single set_mark with its own name, so the log tells which
// lists ran and in what order.
class ObjectInHand : public ::testing::Test {
protected:
    // This node holds the "objects" list of target names, and one child node per target with that
    // target's actions. The any_click list sits beside them as if it were a target.
    static std::string targets() { return SceneWorld::object_path("key") + "/use_on_objects"; }
    // A target's list: one set_mark naming the mark.
    static void use_list(const std::string& target, const std::string& mark) {
        // A list takes two properties: "actions" names the action to run, and the child node of
        // that name holds its parameters.
        SceneWorld::put_property(targets() + "/" + target, "actions", "set_mark");
        SceneWorld::put_property(targets() + "/" + target + "/set_mark", "name", mark);
    }
    // The position is written before the object is made and added. Targets left at the default
    // share one spot and so overlap each other.
    void add_target(const std::string& name, std::int32_t deep_level, const std::string& position = "0; 0") {
        SceneWorld::put_property(SceneWorld::object_path(name), "position", position);
        world.scene->add_object(boost::make_shared<wt::MaterialSceneObject>(name, deep_level));
    }
    std::vector<std::string> marks() const {
        std::vector<std::string> out;
        for (const auto& action : world.log->actions) out.push_back(action.params().at("name"));
        return out;
    }
    // Called once the properties and targets are in place, so the key's first update already finds
    // them.
    void add_key() {
        world.scene->add_object(key);
        world.scene->update(0.01f);
    }

    // Members are built in this order and destroyed in reverse, so the key is created after the
    // world and released before it.
    SceneWorld world{{"key.png", "lock.png", "chest.png", "door.png"}};
    boost::shared_ptr<wt::ObjectInHandSceneObject> key = boost::make_shared<wt::ObjectInHandSceneObject>("key", 10);
};

// any_click is listed among the target names although no target was set. A true result from use()
// means that the object leaves the hand.
TEST_F(ObjectInHand, WithoutTargetsOnlyAnyClickRunsAndTheObjectLeavesTheHand) {
    use_list("any_click", "dropped");
    add_key();
    std::vector<std::string> names;
    key->target_names(names);
    EXPECT_EQ(names, std::vector<std::string>{"any_click"});
    EXPECT_TRUE(key->use());
    EXPECT_EQ(marks(), std::vector<std::string>{"dropped"});
}

// The door has the lowest level, 0, but lies at 200; 200, out of the key's reach. Of the two that
// overlap the key, the chest at level 1 wins over the lock at 3. The ghost names no object in the
// scene and is passed over.
TEST_F(ObjectInHand, TheLowestOverlappingTargetGetsTheUseThenAnyClickRuns) {
    add_target("lock", 3);
    add_target("chest", 1);
    add_target("door", 0, "200; 200");
    SceneWorld::put_property(targets(), "objects", "lock; chest; door; ghost");
    use_list("lock", "lock_used");
    use_list("chest", "chest_used");
    use_list("door", "door_used");
    use_list("any_click", "dropped");
    add_key();
    EXPECT_TRUE(key->use());
    EXPECT_EQ(marks(), (std::vector<std::string>{"chest_used", "dropped"}));

    // keep_in_hand changes only the result: the chest's list and any_click still run as before. It
    // is set while the key is already in the scene, so edits take effect without adding it again.
    SceneWorld::put_property(targets() + "/chest", "keep_in_hand", "true");
    world.log->actions.clear();
    EXPECT_FALSE(key->use()) << "kept in the hand";
    EXPECT_EQ(marks(), (std::vector<std::string>{"chest_used", "dropped"}));

    // With the chest hidden, the lock is the next overlapping target. It has no keep_in_hand, so
    // the result is true again.
    world.scene->find_object("chest")->hide();
    world.log->actions.clear();
    EXPECT_TRUE(key->use()) << "a hidden target is passed over";
    EXPECT_EQ(marks(), (std::vector<std::string>{"lock_used", "dropped"}));

    // The lock still overlaps the key and its list is still in the properties, but it is no longer
    // named in "objects", so only any_click runs.
    SceneWorld::put_property(targets(), "objects", "door");
    world.log->actions.clear();
    EXPECT_TRUE(key->use());
    EXPECT_EQ(marks(), std::vector<std::string>{"dropped"}) << "the lock's list went with the edit";
}

TEST_F(ObjectInHand, FailingPickUpConditionsShowNormalAndRunTheCantTakeList) {
    SceneWorld::put_property(SceneWorld::object_path("key") + "/can_take", "conditions", "false");
    SceneWorld::put_property(SceneWorld::object_path("key") + "/cant_take_actions", "actions", "set_mark");
    SceneWorld::put_property(SceneWorld::object_path("key") + "/cant_take_actions/set_mark", "name", "too_hot");
    add_key();
    EXPECT_FALSE(key->scene_object_conditions_hold());
    EXPECT_EQ(key->cursor(), "normal");
    EXPECT_TRUE(key->run_cant_take_actions());
    EXPECT_EQ(marks(), std::vector<std::string>{"too_hot"});
    // The condition is replaced while the key is in the scene, and the cursor follows at once with
    // no update between.
    SceneWorld::put_property(SceneWorld::object_path("key") + "/can_take", "conditions", "");
    EXPECT_EQ(key->cursor(), "active_object");
    EXPECT_TRUE(key->place_back());
}

TEST_F(ObjectInHand, InDesignModeAnObjectThatStaysWhereDroppedWarnsOnceOfObjectsAboveIt) {
    // Swaps the debug sink and turns design mode on for the length of the test. The destructor
    // undoes both, even when a failed ASSERT leaves the test early. The sink holds a pointer to
    // this object, so it must stay where it was built.
    struct DesignWarnings {
        DesignWarnings() {
            previous = platform::os::set_debug_sink([this](const std::string& text) {
                if (text.find("[message box] Warning") != std::string::npos) lines.push_back(text);
            });
            set_design(true);
        }
        ~DesignWarnings() {
            set_design(false);
            platform::os::set_debug_sink(previous);
        }
        static void set_design(bool on) {
            quill::kestrel::Config& app = quill::kestrel::app_config();
            app.set("debug/@design_mode", on);
            app.apply_values();
        }
        std::vector<std::string> lines;
        platform::os::DebugSink previous;
    } warnings;
    // The lock has the key's own level, 10, and joined the scene earlier; it still counts as above
    // the key.
    add_target("lock", 10);
    SceneWorld::put_property(SceneWorld::object_path("key"), "place_back", "false");
    add_key();
    // add_key has already run one update, so this second one shows that the warning is not
    // repeated.
    world.scene->update(0.01f);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("Warning"), std::string::npos);
    EXPECT_NE(warnings.lines[0].find("lock"), std::string::npos);
    EXPECT_NE(warnings.lines[0].find("( key )"), std::string::npos);

    // The spare key has the same level but no place_back property, so it goes back after a drop
    // and adds no warning.
    auto other = boost::make_shared<wt::ObjectInHandSceneObject>("spare_key", 10);
    world.scene->add_object(other);
    world.scene->update(0.01f);
    EXPECT_EQ(warnings.lines.size(), 1u) << "placed back: no warning";
}

}  // namespace
