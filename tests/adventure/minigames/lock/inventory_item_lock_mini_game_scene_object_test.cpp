/*
 * Checks the lock that is opened by placing inventory items on it, from the fit of one item to the
 * saved state. The animation's tracks name the items needed and where each belongs, and an item's
 * picture, centred on the cursor, decides whether it fits. The fixture builds a world with such an
 * animation and brings the game past its fade-in, after which the tests place items on the control
 * or use them through the scene object. The last item completes the game, and the leave then lasts
 * as long as the animation plays.
 */
#include <gtest/gtest.h>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/lock/inventory_item_lock_mini_game_scene_object.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/objects/inventory_game_object.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/a3d/transformation_controller.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

const std::string kLockNode = "root/scenes/hall/mini_games/lock";

// The lock animation: the tracks "key" at (100, 100) and "gear" at (300, 200), one second long. It
// lies in a folder of its own, since a folder with an animation lists no pictures.
boost::shared_ptr<quill::kestrel::a3d::Animation> lock_animation(float play_time = 1) {
    auto animation = scene_test::scene_test_animation(play_time, false);
    const auto place = [&animation](const std::string& name, float x, float y) {
        quill::g::TransformationController track;
        // The animation's y runs opposite to the screen's, so a track meant for (100, 100) is
        // stored as (100, -100, 0).
        track.set_position(quill::math::Vector3f(x, -y, 0));
        track.set_end(0);  // a constant place: no length of its own
        animation->tracks()[name] = track;
    };
    place("key", 100, 100);
    place("gear", 300, 200);
    return animation;
}

class LockTest : public ::testing::Test {
protected:
    // The play time is a parameter because the whole world, animation included, is built here; a
    // derived fixture can change the length only through this constructor.
    explicit LockTest(float play_time = 1)
        : world({"mini_games/lock/open_lock/open_lock.a3d", "mini_games/lock/key.png", "mini_games/lock/gear.png"},
                {{"mini_games/lock/open_lock/open_lock", lock_animation(play_time)}}, true,
                {{"mini_games/lock/key", scene_test::scene_test_image(40, 20)},
                 {"mini_games/lock/gear", scene_test::scene_test_image(40, 20)}}) {
        SceneWorld::put_property(kLockNode + "/on_place_item/key", "actions", "key_in");
    }
    boost::shared_ptr<wt::InventoryItemLockMiniGameSceneObject> start() {
        world.scene->start_mini_game(wt::create_mini_game("inventory_item_lock", "lock"), "lock");
        world.scene->update(0.01f);  // resources loaded: the control is made and fades in
        const auto lock =
            boost::dynamic_pointer_cast<wt::InventoryItemLockMiniGameSceneObject>(world.scene->current_mini_game());
        // 0.6 carries the fade-in past its end, and the scene step after it settles the game, so
        // the tests begin with a lock that shows its control and has no transition in the way.
        if (lock && lock->transition()) lock->transition()->on_update(0.6f);
        world.scene->update(0.01f);
        return lock;
    }
    long actions_named(const std::string& name) const {
        return std::count_if(world.log->actions.begin(), world.log->actions.end(),
                             [&name](const quill::kestrel_game::logic::Action& a) { return a.name() == name; });
    }

    SceneWorld world;
};

TEST_F(LockTest, AnItemFitsWhenItsTrackLiesInItsPictureAroundTheCursor) {
    const auto lock = start();
    ASSERT_TRUE(lock && lock->lock_control());
    const auto& control = *lock->lock_control();
    EXPECT_EQ(lock->saveable_data()->needed, (std::set<std::string>{"gear", "key"})) << "from the tracks";

    struct Case {
        Point cursor;
        bool fits;
    };
    // The picture 40 x 20 centred on the cursor: the track on its left or top edge fits, on the
    // right or bottom edge it does not.
    for (const Case& c :
         {Case{{80, 90}, false}, Case{{121, 110}, false}, Case{{120, 111}, false}, Case{{120, 110}, true}}) {
        // At (120, 110) the picture spans x 100 to 140 and y 100 to 120, so the track at (100,
        // 100) is on its top left corner and fits. At (121, 110) it begins at 101 and misses. The
        // fitting case is last because success places the item, and later tries would then fail
        // for that reason.
        EXPECT_EQ(lock->lock_control()->place_item("key", c.cursor), c.fits) << c.cursor.x << ", " << c.cursor.y;
    }
    EXPECT_FALSE(lock->lock_control()->place_item("key", Point(120, 110))) << "placed once only";
    EXPECT_FALSE(lock->lock_control()->place_item("wheel", Point(0, 0))) << "no track, no picture";
    EXPECT_EQ(control.saveable_data()->placed, std::set<std::string>{"key"});
    EXPECT_FALSE(lock->is_completed());
}

TEST_F(LockTest, AnItemUsedOnTheLockLeavesTheInventoryAndRunsItsActions) {
    const auto lock = start();
    // The world's game may have no inventory yet, and the check that the item was taken out needs
    // one.
    auto inventory = wt::find_inventory_game_object(*world.game);
    if (!inventory) {
        inventory = boost::make_shared<wt::InventoryGameObject>();
        world.game->add_object(inventory);
    }
    const auto key = scene_test::inventory_item("hall", "key");
    inventory->add_item(key);
    // The result says that the hand lets go, not that the item fitted: at (0, 0) nothing is
    // placed, no action runs, and the same key can be used again below.
    EXPECT_TRUE(lock->use_item(key, Point(0, 0))) << "released whether it fits or not";
    EXPECT_EQ(actions_named("key_in"), 0);
    EXPECT_TRUE(lock->use_item(key, Point(120, 110)));
    EXPECT_EQ(actions_named("key_in"), 1);
    EXPECT_EQ(inventory->items_count(), 0) << "taken out";
}

TEST_F(LockTest, TheLastItemPlaysTheLockOpenBeforeTheCompleteActions) {
    SceneWorld::put_property(kLockNode + "/on_complete", "actions", "lock_open");
    const auto lock = start();
    ASSERT_TRUE(lock->lock_control()->place_item("key", Point(120, 110)));
    // The picture spans 280 to 320 by 190 to 210 here, with the gear's track in its middle.
    ASSERT_TRUE(lock->lock_control()->place_item("gear", Point(300, 200)));
    EXPECT_TRUE(lock->is_completed());
    world.scene->update(0.01f);
    ASSERT_TRUE(lock->has_transition());
    const auto control = lock->lock_control();
    // Half of the one second the animation lasts. The scene step after it must not yet end the
    // leave, so the complete actions are still waiting.
    lock->transition()->on_update(0.5f);
    EXPECT_FLOAT_EQ(control->render()->time(), 0.5f) << "the animation plays during the leave";
    world.scene->update(0.01f);
    EXPECT_EQ(actions_named("lock_open"), 0);
    // Brings the total to 1.1, past the animation's end; the scene step that follows runs the
    // actions.
    lock->transition()->on_update(0.6f);
    world.scene->update(0.01f);
    EXPECT_EQ(actions_named("lock_open"), 1);
}

TEST_F(LockTest, PlacedItemsSurviveLeavingAndTheRecordAndASavedNeededSetWins) {
    const auto lock = start();
    ASSERT_TRUE(lock->lock_control()->place_item("key", Point(120, 110)));
    // Left with one of two items placed, so the lock goes to the store under its name instead of
    // being marked solved.
    lock->set_leave(true);
    world.scene->update(0.01f);
    if (lock->transition()) lock->transition()->on_update(0.6f);
    world.scene->update(0.01f);
    ASSERT_EQ(world.scene->stored_mini_games().at("lock"), lock);

    // No track is called "wheel", so this set cannot come from the animation. Finding it again
    // after the restart proves that the saved set was kept and not rebuilt as gear and key.
    lock->saveable_data()->needed = {"key", "wheel"};
    const auto back = scene_test::record_round_trip(*lock);
    EXPECT_EQ(back->name(), "lock");
    EXPECT_EQ(back->saveable_data()->placed, std::set<std::string>{"key"});
    EXPECT_EQ(back->saveable_data()->needed, (std::set<std::string>{"key", "wheel"}));

    // No new object is needed to go on with a stored game; the name is enough to find it. The
    // update after it makes the control again.
    world.scene->start_mini_game(nullptr, "lock");
    world.scene->update(0.01f);
    ASSERT_TRUE(lock->lock_control());
    EXPECT_EQ(lock->saveable_data()->needed, (std::set<std::string>{"key", "wheel"})) << "not taken again";
    EXPECT_EQ(lock->saveable_data()->placed, std::set<std::string>{"key"});
}

class ShortLockTest : public LockTest {
protected:
    // A play time of zero, to test a leave that has no animation to wait for.
    ShortLockTest() : LockTest(0) {}
};

TEST_F(ShortLockTest, ALockOfNoPlayTimeEndsOnTheFirstUpdateAfterCompletion) {
    const auto lock = start();
    lock->lock_control()->place_item("key", Point(120, 110));
    lock->lock_control()->place_item("gear", Point(300, 200));
    world.scene->update(0.01f);
    ASSERT_TRUE(lock->transition());
    // With a length of zero even this small step reaches the end, so the transition must finish at
    // once and not keep the scene waiting.
    lock->transition()->on_update(0.01f);
    EXPECT_TRUE(lock->transition()->is_finished());
}

}  // namespace
