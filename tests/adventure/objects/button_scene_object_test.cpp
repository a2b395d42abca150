// The button: its three looks, and a click only for a press and a release over it.
#include "adventure/objects/button_scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../scene_fixtures.h"
#include "adventure/objects/scene_object_renderable.h"

namespace {

using quill::wander_trail::ButtonSceneObject;
using quill::wander_trail::SceneObjectRenderable;
using scene_test::SceneWorld;
using Point = ButtonSceneObject::Point;

// The hall's button "door" at (0, 0), 10 x 8, with its active and selected pictures and one
// action in its button list.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() : world({"door.png", "buttons/door_active.png", "buttons/door_selected.png"}) {
        const std::string list = SceneWorld::object_path("door") + "/button/actions";
        SceneWorld::put_property(list, "actions", "set_mark");
        SceneWorld::put_property(list + "/set_mark", "name", "door_pressed");
        door = boost::make_shared<ButtonSceneObject>("door", 1);
        world.scene->add_object(door);
    }

    boost::shared_ptr<Brio::Image> look() const {
        return boost::dynamic_pointer_cast<SceneObjectRenderable>(door->renderable())->image();
    }
    boost::shared_ptr<Brio::Image> picture(const std::string& id) const { return world.resources->resource(id); }
    long clicks() const {
        return std::count(world.log->lines.begin(), world.log->lines.end(), "game_button_open door");
    }
    long marks() const {
        return std::count_if(world.log->actions.begin(), world.log->actions.end(),
                             [](const quill::kestrel_game::logic::Action& a) { return a.name() == "set_mark"; });
    }

    SceneWorld world;
    boost::shared_ptr<ButtonSceneObject> door;
};

TEST_F(ButtonTest, APressThatEndsOutsideDoesNotClick) {
    door->on_mouse_enter();
    EXPECT_EQ(look(), picture("buttons/door_active"));
    door->on_click(Point(2, 2));
    EXPECT_EQ(look(), picture("buttons/door_selected"));
    door->on_mouse_leave();
    EXPECT_EQ(look(), picture("door"));
    door->on_release(Point(50, 50));
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(marks(), 0);
    EXPECT_FALSE(door->pressed());
    EXPECT_EQ(look(), picture("door"));
}

TEST_F(ButtonTest, LeavingAndComingBackBeforeTheReleaseClicksOnce) {
    door->on_mouse_enter();
    door->on_click(Point(2, 2));
    door->on_mouse_leave();
    door->on_mouse_enter();
    EXPECT_EQ(look(), picture("buttons/door_selected"));
    door->on_release(Point(3, 3));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(marks(), 1);
    EXPECT_EQ(look(), picture("buttons/door_active"));
    door->on_release(Point(3, 3));
    EXPECT_EQ(clicks(), 1) << "a release without a press";
}

TEST(ButtonSceneObjectLooks, AnAnimatedButtonClicksButKeepsItsLook) {
    // The wheel is hit through its input mask, since the bare test animation has no surface.
    SceneWorld world({"anims/wheel.a3d", "inputs/wheel_input.png"},
                     {{"anims/wheel", scene_test::scene_test_animation(1, true)}});
    auto wheel = boost::make_shared<ButtonSceneObject>("wheel", 1);
    wheel->set_resource_name("anims/wheel");
    world.scene->add_object(wheel);
    const auto renderable = wheel->renderable();
    wheel->on_mouse_enter();
    wheel->on_click(Point(1, 1));
    wheel->on_release(Point(1, 1));
    EXPECT_EQ(wheel->renderable(), renderable);
    EXPECT_EQ(std::count(world.log->lines.begin(), world.log->lines.end(), "game_button_open wheel"), 1);
    EXPECT_FALSE(wheel->pressed());
}

TEST(ButtonSceneObjectLooks, ASubSceneButtonLooksUnderItsSubSceneFolder) {
    SceneWorld world({"sub_scenes/cupboard/lever.png", "buttons/sub_scenes/cupboard/lever_active.png"});
    auto lever = boost::make_shared<ButtonSceneObject>("lever", 1);
    lever->set_sub_scene("cupboard");
    world.scene->add_object(lever);
    lever->on_mouse_enter();
    EXPECT_EQ(boost::dynamic_pointer_cast<SceneObjectRenderable>(lever->renderable())->image(),
              world.resources->resource("buttons/sub_scenes/cupboard/lever_active"));
    lever->on_click(Point(0, 0));
    EXPECT_EQ(boost::dynamic_pointer_cast<SceneObjectRenderable>(lever->renderable())->image(),
              world.resources->resource("sub_scenes/cupboard/lever"))
        << "no selected picture: the normal one";
}

}  // namespace
