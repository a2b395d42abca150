// The gathering flights (their lengths, their fade and shrink, where they end), the helper's
// fire burst, and a farm list holding one running controller of every saved kind surviving a
// save and a load.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "../field/farm_fixtures.h"
#include "../hud/hud_fixtures.h"
#include "farm/effects/drop_bug_item_controller.h"
#include "farm/effects/drop_bug_prize_controller.h"
#include "farm/effects/drop_product_controller.h"
#include "farm/effects/gather_bug_item_effect_controller.h"
#include "farm/effects/gather_dropped_bug_item_effect_controller.h"
#include "farm/effects/gather_product_effect_controller.h"
#include "farm/effects/helper_fire_controller.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "kestrel/a3d/animation_render.h"

namespace {

using Point = sun_vale::GatherFlight::Point;

constexpr char kFire[] = "data/bugs/helper/fire_attack_a3d/fire_attack.a3d";

class GatherEffectsTest : public farm_field_test::FarmTest {
protected:
    GatherEffectsTest() {
        const std::string levels =
            "root/locations/" + std::string(kLocation) + "/farm/change_capacity/product_storage/levels";
        storage_levels(kLocation, "product_storage", 3, 2);
        // A flight to storage ends at the middle of a level's rectangle: position plus half the
        // size in whole numbers. Level 2 at (200, 50) with 41 x 21 gives (200 + 20, 50 + 10) =
        // (220, 60).
        for (int n = 1; n <= 3; ++n) {
            set(levels + "/level_" + std::to_string(n), "position", std::to_string(100 * n) + "; 50");
            set(levels + "/level_" + std::to_string(n), "dimensions", "41; 21");
        }
        // The item and flight settings below are written after the game is made, and that is early
        // enough because the tests build their items and controllers later still.
        game_ = make_game();
        farm().product_storage().set_level(3);
        set("root/dropped_items/gold_exp", "image", "coin");
        set("root/common/gether_dropped_item_effect", "exp_end_position", "10; 20");
        set("root/common/gether_dropped_item_effect", "gold_end_position", "30; 40");
        set("root/common/gether_dropped_item_effect", "end_position", "50; 60");
        // Animations are registered under the path where the item of that name looks for its
        // picture. An item with no entry here has no picture, which one test below uses.
        give_animation("data/prize_items_a3d/coin.a3d", picture());
        give_animation("data/bug_items_a3d/wing.a3d", picture());
        give_animation("data/products_a3d/pear/pear.a3d", picture());
        give_animation("data/quest_items_a3d/key/key.a3d", picture());
    }
    static boost::shared_ptr<quill::kestrel::a3d::Animation> picture() {
        return items_test::rectangle_animation(0, 0, 10, 10, 0xFFFFFFFFu);
    }
    boost::shared_ptr<sun_vale::DroppedItem> prize(const std::string& name) {
        auto item = boost::make_shared<sun_vale::DroppedItem>();
        item->init(name);
        return item;
    }
    boost::shared_ptr<sun_vale::DroppedBugItem> wing() {
        auto item = boost::make_shared<sun_vale::DroppedBugItem>();
        item->init("wing", kLocation);
        return item;
    }
    boost::shared_ptr<sun_vale::Product> pear() {
        auto item = boost::make_shared<sun_vale::Product>();
        item->init("pear", kLocation);
        return item;
    }
    // Writes the fill of a level straight into its slot, without storing goods. Each level is set
    // up to hold 2, so an amount of 2 makes it full.
    void fill(int level, int amount) { farm().product_storage().level_slot(level).fill = amount; }

    // Steps of 0.01 s until the controller finishes (at most 2000).
    template <class C>
    static int steps_to_end(C& controller) {
        // A controller that never ends returns 2000, which fails the count instead of hanging the
        // test. A controller that is already finished returns 0.
        int steps = 0;
        while (!controller.is_finished() && steps < 2000) {
            controller.update(0.01f);
            ++steps;
        }
        return steps;
    }
};

TEST_F(GatherEffectsTest, FlightsTakeTheirTimeAndEndTransparentAtTheirEndScale) {
    sun_vale::GatherBugItemEffectController coin(Point(500, 500), prize("gold_exp"), &farm());
    sun_vale::GatherProductEffectController fruit(Point(500, 500), pear(), &farm());
    sun_vale::GatherDroppedBugItemEffectController drop(Point(500, 500), wing(), &farm());
    // The loop below reads through these pictures, so a missing one has to stop the test here.
    ASSERT_TRUE(coin.flight().render && fruit.flight().render && drop.flight().render);
    // At 0.01 s a step these are flights of about 3.02, 7.37 and 7.66 seconds. The tolerance of
    // one step absorbs rounding in the summed time.
    EXPECT_NEAR(steps_to_end(coin), 302, 1);
    EXPECT_NEAR(steps_to_end(fruit), 737, 1);
    EXPECT_NEAR(steps_to_end(drop), 766, 1);
    for (const sun_vale::GatherFlight* flight : {&coin.flight(), &fruit.flight(), &drop.flight()}) {
        // No final opacity is set in this test, so the fade runs all the way to 0.
        EXPECT_EQ(flight->render->color().mAlpha, 0);
        EXPECT_FLOAT_EQ(flight->render->scale, 1.0f) << "whatever the start scale";
        const auto at = flight->render->position();
        EXPECT_NEAR(at.x, static_cast<float>(flight->end.x), 0.01f);
        EXPECT_NEAR(at.y, static_cast<float>(flight->end.y), 0.01f);
    }
}

TEST_F(GatherEffectsTest, TheTuningSetsTheFinalOpacityAndSize) {
    set("root/common/gether_product_effect", "min_alpha", "0.5");
    set("root/common/gether_product_effect", "min_scale", "0.25");
    // Built after the settings above, because they have to be in place when the flight is made.
    sun_vale::GatherProductEffectController fruit(Point(500, 500), pear(), &farm());
    steps_to_end(fruit);
    // 0.5 x 255 + 0.5 is 128, and 255 - 128 leaves 127, one below what rounding the other way
    // would give.
    EXPECT_EQ(fruit.flight().render->color().mAlpha, 127) << "255 - trunc(0.5 x 255 + 0.5)";
    // The set value is what the picture loses, not the scale it ends at: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(fruit.flight().render->scale, 0.75f);
}

TEST_F(GatherEffectsTest, PrizesFlyToThePointTheirNameChooses) {
    set("root/dropped_items/gold_only", "image", "coin");
    set("root/dropped_items/gem", "image", "coin");
    // The name contains both gold and exp, so this also fixes the order: exp is looked for first.
    // Swapping the two checks would send it to (30, 40).
    EXPECT_EQ(sun_vale::GatherBugItemEffectController(Point(), prize("gold_exp"), &farm()).end(), Point(10, 20));
    EXPECT_EQ(sun_vale::GatherBugItemEffectController(Point(), prize("gold_only"), &farm()).end(), Point(30, 40));
    EXPECT_EQ(sun_vale::GatherBugItemEffectController(Point(), prize("gem"), &farm()).end(), Point(50, 60))
        << "neither exp nor gold: the common end point";
    auto key = boost::make_shared<sun_vale::QuestItem>();
    // A quest item takes its end point from a settings group of its own, whatever its name holds.
    key->set_identity("key", kLocation);
    set("root/common/gether_quest_item_effect", "end_position", "70; 80");
    EXPECT_EQ(sun_vale::GatherBugItemEffectController(Point(), key, &farm()).end(), Point(70, 80));
}

TEST_F(GatherEffectsTest, StorageFlightsEndAtTheFirstLevelWithRoomOrTheLastOne) {
    // Level 1 is now full, so the flight goes on to level 2, whose middle is (220, 60).
    fill(1, 2);
    EXPECT_EQ(sun_vale::GatherProductEffectController(Point(), pear(), &farm()).end(), Point(220, 60));
    fill(2, 2);
    fill(3, 2);
    // A bug item follows the same storage rule as the product above. With no room anywhere it
    // still needs a place to fly to, the middle of level 3: 300 + 20 and 50 + 10.
    EXPECT_EQ(sun_vale::GatherDroppedBugItemEffectController(Point(), wing(), &farm()).end(), Point(320, 60))
        << "every level full: the last one";
}

TEST_F(GatherEffectsTest, AFlightWithoutAPictureEndsAtItsFirstStep) {
    auto bare = boost::make_shared<sun_vale::DroppedBugItem>();
    // No animation is registered for this name, so both flights are built without a picture.
    bare->init("no_picture", kLocation);
    sun_vale::GatherBugItemEffectController as_prize(Point(), bare, &farm());
    sun_vale::GatherDroppedBugItemEffectController as_drop(Point(), bare, &farm());
    for (sun_vale::Controller* c :
         {static_cast<sun_vale::Controller*>(&as_prize), static_cast<sun_vale::Controller*>(&as_drop)}) {
        // The missing picture does not finish the controller in its constructor; it takes one
        // update. A fire without its animation differs in this and is finished from the start.
        EXPECT_FALSE(c->is_finished());
        c->update(0.01f);
        EXPECT_TRUE(c->is_finished());
    }
}

TEST_F(GatherEffectsTest, TheFireBurstPlaysItsAnimationOnce) {
    give_animation(kFire, hud_test::quad_animation(0, 0, 4, 4, 0xFFFF0000u, 8));
    sun_vale::HelperFireController burst(sun_vale::HelperFireController::PointF(40.0f, 50.0f));
    ASSERT_TRUE(burst.render());
    EXPECT_EQ(burst.render()->position(), sun_vale::HelperFireController::PointF(40.0f, 50.0f));
    // The animation has to last 4 seconds for the count below to hold: 4 / 0.25 = 16 steps. Since
    // 0.25 is exact in binary, the sum reaches 4 without rounding and needs no tolerance.
    ASSERT_FLOAT_EQ(burst.render()->play_time(), 4.0f);
    int steps = 0;
    while (!burst.is_finished() && steps < 100) {
        burst.update(0.25f);
        ++steps;
    }
    EXPECT_EQ(steps, 16) << "the step that reaches the play time ends it";
}

TEST_F(GatherEffectsTest, AFireWithoutAnAnimationHasEnded) {
    // This test registers nothing at the fire's path, so the controller finds no animation and is
    // finished as soon as it is built.
    sun_vale::HelperFireController missing(sun_vale::HelperFireController::PointF(40.0f, 50.0f));
    EXPECT_TRUE(missing.is_finished());
}

TEST_F(GatherEffectsTest, AFireOfNoPlayTimeEndsAtItsFirstStep) {
    // The plain rectangle has no play time. The burst still starts unfinished and ends in its
    // first update, which keeps it apart from the case of a missing animation.
    give_animation(kFire, picture());
    sun_vale::HelperFireController flash(sun_vale::HelperFireController::PointF(40.0f, 50.0f));
    ASSERT_FALSE(flash.is_finished());
    flash.update(0.01f);
    EXPECT_TRUE(flash.is_finished());
}

TEST_F(GatherEffectsTest, AFarmListWithEveryKindRunningSurvivesASaveAndEndsOnLoad) {
    auto key = boost::make_shared<sun_vale::QuestItem>();
    key->set_identity("key", kLocation);
    // Without this animation the fire would be finished from the start, and the list would not
    // hold it running before the save or after the load.
    give_animation(kFire, picture());
    sun_vale::ControllerList& list = farm().mutable_effect_controllers();
    list.push_back(boost::make_shared<sun_vale::DropBugItemController>(Point(10, 10), Point(300, 400), key));
    list.push_back(boost::make_shared<sun_vale::DropProductController>(Point(10, 10), Point(30, 40)));
    list.push_back(boost::make_shared<sun_vale::DropBugPrizeController>());
    list.push_back(
        boost::make_shared<sun_vale::GatherBugItemEffectController>(Point(1, 2), prize("gold_exp"), &farm()));
    list.push_back(boost::make_shared<sun_vale::GatherDroppedBugItemEffectController>(Point(1, 2), wing(), &farm()));
    list.push_back(boost::make_shared<sun_vale::GatherProductEffectController>(Point(1, 2), pear(), &farm()));
    list.push_back(boost::make_shared<sun_vale::HelperFireController>(sun_vale::HelperFireController::PointF(5, 6)));
    // The same pointer is stored again, so the saved list has eight entries but seven controllers.
    // Loading must join the two entries again instead of making a second copy.
    list.push_back(list.front());  // one object held twice

    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        sun_vale::save_controllers(out, list);
        ASSERT_TRUE(out.good());
    }
    sun_vale::ControllerList read;
    quill::io::IStream in(&buffer);
    sun_vale::load_controllers(in, read);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.size(), 8u);
    // Compares the pointers, not the contents: two equal but separate controllers would fail here.
    EXPECT_EQ(read.front(), read.back()) << "one shared controller for both references";
    std::vector<bool> finished;
    for (const auto& c : read) finished.push_back(c->is_finished());
    // The order is that of the pushes above: place 6 is the fire, and place 7 is the first fall
    // again, hence finished like place 0.
    EXPECT_EQ(finished, (std::vector<bool>{true, true, true, true, true, true, false, true}))
        << "all end at once but the fire, which ends at its first step";
    // The entry has to come back as its own class, and its item as a quest item, for these casts
    // to succeed.
    auto fall = boost::dynamic_pointer_cast<sun_vale::DropBugItemController>(read.front());
    ASSERT_TRUE(fall);
    auto loaded_key = boost::dynamic_pointer_cast<sun_vale::QuestItem>(fall->item());
    ASSERT_TRUE(loaded_key);
    EXPECT_EQ(loaded_key->field_position(), Point(300, 400));

    // This call erases the seven finished entries and gives the fire its first step. With no play
    // time the fire finishes in that step, but it stays listed until the next call erases it.
    sun_vale::update_controllers(read, 0.01f);
    EXPECT_EQ(read.size(), 1u) << "the fire is left";
    sun_vale::update_controllers(read, 0.01f);
    EXPECT_TRUE(read.empty());
}

}  // namespace
