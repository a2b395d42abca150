// The scene's exits: overlapping rectangles and their conditions with the cached result, edges,
// trimmed names, defaults, the common node and the busy find-by-name task.
#include "adventure/objects/scene_exit_rects_holder.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Each exit is a child node below this path, named after the exit.
const std::string kExits = "root/scenes/hall/params/exit_rects";

class ExitRects : public ::testing::Test {
protected:
    // Writes only the exit's own node. An exit counts once its name is in the "rects" property,
    // which each test sets itself.
    static void exit(const std::string& name, const std::string& position, const std::string& size) {
        SceneWorld::put_property(kExits + "/" + name, "position", position);
        SceneWorld::put_property(kExits + "/" + name, "dimensions", size);
    }
    wt::SceneExitRectsHolder& exits() { return world.scene->exit_rects(); }

    SceneWorld world;
};

// Exit a covers 50 to 150 and b covers 0 to 100 on both axes, so (60, 60) lies in both. The
// conditions of an exit are evaluated on entering it and kept while the cursor stays inside.
TEST_F(ExitRects, TheSmallestNameWinsAndItsCachedConditionsDecide) {
    exit("b", "0; 0", "100; 100");
    exit("a", "50; 50", "100; 100");
    // The property names the condition; its parameters are in a child node of the same name.
    SceneWorld::put_property(kExits + "/a", "conditions", "have_global_marks");
    SceneWorld::put_property(kExits + "/a/have_global_marks", "keys", "door");
    // Spaces and the empty entry after the last semicolon must be dropped. The names come back
    // sorted, whatever their order here.
    SceneWorld::put_property(kExits, "rects", " b ; a ;");
    std::vector<std::string> names;
    exits().exit_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));

    EXPECT_EQ(exits().exit_rect_inside(Point(60, 60)), "") << "a's conditions fail; b is not tried";
    // Moving to a point inside b alone leaves a, so the next call evaluates a's conditions again,
    // still without the mark.
    EXPECT_EQ(exits().exit_rect_inside(Point(10, 10)), "b");
    EXPECT_EQ(exits().exit_rect_inside(Point(60, 60)), "");
    world.game->add_global_mark("door");
    EXPECT_EQ(exits().exit_rect_inside(Point(70, 70)), "") << "still inside a: the cached result";
    EXPECT_EQ(exits().exit_rect_inside(Point(70, 70), true), "a") << "a press evaluates anew";
    world.game->remove_global_mark("door");
    EXPECT_EQ(exits().exit_rect_inside(Point(70, 70)), "a") << "hovering keeps the press's result";
    world.game->add_global_mark("door");
    // A point outside both exits ends the stay in a. The mark is back by then, so entering again
    // finds the conditions true.
    EXPECT_EQ(exits().exit_rect_inside(Point(300, 300)), "");
    EXPECT_EQ(exits().exit_rect_inside(Point(70, 70)), "a");

    EXPECT_EQ(exits().exit_rect_inside(Point(100, 10)), "") << "x at the right edge is outside";
    EXPECT_EQ(exits().exit_rect_inside(Point(99, 10)), "b");
    EXPECT_EQ(exits().rect("b"), quill::math::Box2<int>(0, 0, 100, 100));
}

// The exit's own node has only its actions. The target scene and the hint offset come from the
// common node, and the cursor is "exit_scene_" followed by the name.
TEST_F(ExitRects, DefaultsComeFromTheNameAndTheCommonNode) {
    SceneWorld::put_property("root/common/exit_rects/stairs", "exit_to_scene", "cellar",
                             quill::kestrel::kCommonPropertyManagerId);
    SceneWorld::put_property("root/common/exit_rects/stairs", "hint_offset", "3; 4",
                             quill::kestrel::kCommonPropertyManagerId);
    SceneWorld::put_property(kExits + "/stairs", "actions", "play_sound");
    SceneWorld::put_property(kExits, "rects", "stairs");
    EXPECT_EQ(exits().exit_to_scene("stairs"), "cellar");
    EXPECT_EQ(exits().cursor("stairs"), "exit_scene_stairs");
    EXPECT_EQ(exits().change_scene_effect("stairs"), "default");
    EXPECT_EQ(exits().hint_offset("stairs").x, 3);
    ASSERT_TRUE(exits().exit_actions("stairs"));
    EXPECT_EQ(exits().exit_actions("stairs")->size(), 1u);
    // An exit without conditions is open, while an unknown name, tested below, is closed.
    EXPECT_TRUE(exits().exit_conditions_hold("stairs"));

    EXPECT_EQ(exits().exit_to_scene("nowhere"), "");
    EXPECT_FALSE(exits().exit_conditions_hold("nowhere"));
    EXPECT_FALSE(exits().exit_actions("nowhere"));
    EXPECT_EQ(exits().rect("nowhere"), quill::math::Box2<int>());
}

TEST_F(ExitRects, ABusyFindByNameTaskRefusesEveryExit) {
    auto task = boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    world.scene->add_object(task);
    // The scene's attach loads the exits after its objects joined.
    exits().load(kExits, "hall");
    exit("door", "0; 0", "10; 10");
    SceneWorld::put_property(kExits, "rects", "door");
    EXPECT_EQ(exits().exit_rect_inside(Point(5, 5)), "door");
    auto vase = boost::make_shared<wt::ItemByNameSceneObject>("vase", 0);
    world.scene->add_object(vase);
    // The task is busy from here until the scene's next update has removed the vase, and all that
    // time the exit under the cursor is refused.
    task->take_now(vase);
    EXPECT_EQ(exits().exit_rect_inside(Point(5, 5)), "") << "a taken item waits for its removal";
    world.scene->update(0.01f);
    EXPECT_EQ(exits().exit_rect_inside(Point(5, 5)), "door");
}

}  // namespace
