// Object drops: the landing on the target, the stop where the object stands, and the saved
// targets of moves in flight.
#include "adventure/objects/drop_object_manager.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/renderable_scene_object.h"

namespace {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;
using scene_test::SceneWorld;

// Each test starts a move of the ball from 10, 20 to 110, 220 through the scene's drop controller
// and lets scene updates carry it along. A move ends in one of three ways: its time runs out and
// the ball is on the target, it is broken off and the ball stays put, or the game is saved and the
// loaded ball is already on the target.
class Drops : public ::testing::Test {
protected:
    Drops() : world({"ball.png"}) {
        ball = boost::make_shared<wt::RenderableSceneObject>("ball", 0);
        world.scene->add_object(ball);
        ball->set_position({10, 20});
    }
    wt::DropObjectManager& drops() { return world.scene->drop_controller(); }
    void drop(float time, bool click_enabled = false) {
        drops().drop_object(ball, {110, 220}, time, 0.0f, 0.0f, 0.0f, 0.0f, click_enabled);
    }

    SceneWorld world;
    boost::shared_ptr<wt::RenderableSceneObject> ball;
};

TEST_F(Drops, ADropLandsExactlyOnItsTargetInTheUpdateThatUsesItsTimeUp) {
    drop(0.5f, true);
    bool click_enabled = false;
    // The optional second argument receives the flag the drop was started with.
    EXPECT_TRUE(drops().is_dropping(ball.get(), &click_enabled));
    EXPECT_TRUE(click_enabled);
    world.scene->update(0.2f);
    world.scene->update(0.2f);
    EXPECT_TRUE(drops().is_dropping(ball.get()));
    EXPECT_NE(ball->position(), Point(110, 220)) << "still on its way after 0.4 s";
    EXPECT_NE(ball->position(), Point(10, 20));
    // 0.2 + 0.2 + 0.1 uses up the 0.5, and the ball must be exactly on the target, with no
    // rounding left over from the steps.
    world.scene->update(0.1f);
    EXPECT_EQ(ball->position(), Point(110, 220));
    EXPECT_FALSE(drops().is_dropping(ball.get()));
}

TEST_F(Drops, ABreakKeepsTheObjectWhereItIsAlsoInTheSavedGame) {
    drop(1.0f);
    world.scene->update(0.25f);
    world.scene->update(0.25f);
    drops().break_drop(ball.get());
    const Point stopped = ball->position();
    // Longer than the 0.5 that was left, so a move still alive would have reached the target by
    // now.
    world.scene->update(1.0f);
    EXPECT_EQ(ball->position(), stopped);
    const auto back = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(back);
    // The broken move must not leave its target in the save, or the loaded ball would jump there.
    EXPECT_EQ(back->find_renderable_object("ball")->position(), stopped);
}

TEST_F(Drops, AGameSavedMidFlightLoadsWithTheObjectOnItsTarget) {
    drop(1.0f);
    world.scene->update(0.25f);
    // Half of the time is used, so the ball is between its start and its target when the scene is
    // saved.
    world.scene->update(0.25f);
    const auto back = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(back);
    const auto loaded = back->find_renderable_object("ball");
    EXPECT_EQ(loaded->position(), Point(110, 220));
    EXPECT_FALSE(back->drop_controller().is_dropping(loaded.get())) << "no move resumes";
}

}  // namespace
