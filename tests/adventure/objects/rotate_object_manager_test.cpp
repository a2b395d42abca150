// Object rotations: even turns, a replaced turn, and the saved final angles.
#include "adventure/objects/rotate_object_manager.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/renderable_scene_object.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Half of pi as a float, a quarter turn in radians; twice this value is a half turn.
constexpr float kHalfPi = 1.5707964f;

class Turns : public ::testing::Test {
protected:
    Turns() : world({"wheel.png"}) {
        wheel = boost::make_shared<wt::RenderableSceneObject>("wheel", 0);
        world.scene->add_object(wheel);
    }
    wt::RotateObjectManager& turns() { return world.scene->rotation_controller(); }

    SceneWorld world;
    boost::shared_ptr<wt::RenderableSceneObject> wheel;
};

// The turn is driven by the scene's update, so rotate alone moves nothing when it has a duration.
TEST_F(Turns, ATurnIsEvenAndEndsExactlyAtItsAngle) {
    turns().rotate(wheel, 2 * kHalfPi, {5, 5}, 2.0f);
    world.scene->update(0.5f);
    world.scene->update(0.5f);
    EXPECT_FLOAT_EQ(wheel->angle(), kHalfPi) << "half-way after 1 s of 2";
    EXPECT_TRUE(turns().is_rotating(wheel.get()));
    // The steps now add up to 2.5 s for a turn of 2 s. The angle must stop at its target and not
    // run on by the extra half second.
    world.scene->update(1.5f);
    EXPECT_FLOAT_EQ(wheel->angle(), 2 * kHalfPi);
    EXPECT_FALSE(turns().is_rotating(wheel.get()));

    // A duration of 0 sets the angle within the call, without waiting for an update.
    turns().rotate(wheel, 0, {0, 0}, 0);
    EXPECT_FLOAT_EQ(wheel->angle(), 0) << "no time turns at once";
}

TEST_F(Turns, ASecondTurnStartsFromWhereTheFirstHadGot) {
    turns().rotate(wheel, kHalfPi, {0, 0}, 1.0f);
    world.scene->update(0.5f);
    const float reached = wheel->angle();
    turns().rotate(wheel, reached + kHalfPi, {0, 0}, 1.0f);
    // One entry for the wheel: the new turn replaced the old one. Two at once would both write the
    // angle.
    ASSERT_EQ(turns().rotations().size(), 1u);
    world.scene->update(1.0f);
    EXPECT_FLOAT_EQ(wheel->angle(), reached + kHalfPi);
}

// The turn is only a quarter done when saved, yet the record holds its final angle, so nothing is
// left to continue after loading.
TEST_F(Turns, AGameSavedMidTurnLoadsAtTheFinalAngle) {
    turns().rotate(wheel, kHalfPi, {3, 4}, 2.0f);
    world.scene->update(0.5f);
    const auto back = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(back);
    const auto loaded = back->find_renderable_object("wheel");
    EXPECT_FLOAT_EQ(loaded->angle(), kHalfPi);
    EXPECT_FALSE(back->rotation_controller().is_rotating(loaded.get()));
}

}  // namespace
