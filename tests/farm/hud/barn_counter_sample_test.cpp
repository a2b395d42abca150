// The barn's counter as the sample lays it out: hovering the barn shows it with its button, which
// a player's pointer reaches from the barn. On the field a press sells one product; in the farm
// shop it sends the player to the town's selling.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../app/installed_thread_resources.h"
#include "../app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/field_control.h"
#include "farm/pests/skills.h"
#include "farm/plants/product.h"
#include "farm/rules/game.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/sv_storage_views.h"
#include "farm/shop/product_storage_obj.h"
#include "farm/towns/town.h"
#include "kestrel/gui/control_clicker.h"
#include "storage_counter_walk.h"

namespace {

class BarnCounterSample : public farm_test::SampleSkinTest {};

// Three pears in the barn of the location's farm.
void store_pears(sun_vale::Game& game, const char* location) {
    // Each round makes its own Product, so the barn receives three separate objects and not one
    // object three times.
    for (int i = 0; i < 3; ++i) {
        auto pear = boost::make_shared<sun_vale::Product>();
        pear->init("pear", location);
        game.add_to_inventory(pear);
    }
}

TEST_F(BarnCounterSample, ThePointerGoesFromTheBarnOntoItsButtonAndThePressSellsOneProduct) {
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        farm_test::SampleFarmGame sample(location);
        sun_vale::Game& game = sample.game;
        const boost::shared_ptr<sun_vale::Farm>& farm = sample.farm;
        ASSERT_TRUE(farm);
        for (const auto& ridge : farm->ridges()) ridge->remove_vegetation();
        store_pears(game, location);
        game.set_money(100);
        sun_vale::ProductStorageObj& barn = farm->product_storage();
        ASSERT_EQ(barn.stored_count(), 3);
        // With 3 stored and a capacity of 30 this reads 3 < 25. Close to full, the counter could
        // show without a hover and the check before hovering would prove nothing.
        ASSERT_LT(barn.stored_count(), barn.capacity() - 5) << "far from full: the counter shows on hover only";
        // The expected price comes from a separate pear that never enters the barn, with default
        // Skills, so the stock stays at 3 and the sale can be checked to the coin.
        auto probe = boost::make_shared<sun_vale::Product>();
        probe->init("pear", location);
        const std::int32_t price = sun_vale::skill_sell_price(*probe, sun_vale::Skills());
        ASSERT_GT(price, 0);

        {
            farm_test::StorageCounterWalk walk(*farm, barn, barn.count_control());
            sun_vale::ChangeCapacityCountControl& counter = walk.counter();
            // One frame runs before any hovering, so the hidden state is the result of an update
            // and not just of construction.
            walk.frame();
            ASSERT_FALSE(counter.is_visible()) << "not hovered, not nearly full: no counter";

            // The returned point is where the pointer rests on the barn; the walk to the button
            // starts there.
            const sun_vale::FieldControl::Point from = walk.hover_building();
            ASSERT_TRUE(counter.is_visible());
            EXPECT_EQ(counter.value().text_spot().text(), u"3 / 30");
            const sun_vale::SVUniversalSpotButton& sell = counter.buy_button();
            ASSERT_TRUE(sell.is_visible()) << "the hovered barn shows its button";
            ASSERT_TRUE(sell.is_enabled());
            // Taken only once the counter is up and its button is known to be visible, so the
            // target is the spot a player would see.
            const sun_vale::FieldControl::Point to = farm_test::middle_of(sell);

            // Onto the button as a hand moves.
            ASSERT_TRUE(walk.walk(from, to));
            ASSERT_TRUE(counter.is_visible());
            ASSERT_TRUE(sell.is_visible());

            // One press must change three things together: money rises by exactly one price, the
            // stock drops from 3 to 2, and the counter's text follows.
            walk.press(to);
            EXPECT_EQ(game.money(), 100 + price);
            EXPECT_EQ(barn.stored_count(), 2);
            EXPECT_EQ(counter.value().text_spot().text(), u"2 / 30");
            EXPECT_TRUE(counter.is_visible()) << "the pointer still on the barn's button";

            // Off the barn and its button: the counter fades and is gone.
            walk.leave_to(600, 600);
        }
    }
    // Released after the loop, when the game and farm of both rounds have already been destroyed.
    sun_vale::SVResourceManager::release_instance();
}

TEST_F(BarnCounterSample, InTheFarmShopThePressOnTheBarnsButtonMarksTheTownForSelling) {
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        farm_test::SampleFarmGame sample(location);
        sun_vale::Game& game = sample.game;
        const boost::shared_ptr<sun_vale::Farm>& farm = sample.farm;
        const boost::shared_ptr<sun_vale::Town> town = game.current_town();
        ASSERT_TRUE(farm);
        ASSERT_TRUE(town);
        store_pears(game, location);
        game.set_money(100);
        sun_vale::ProductStorageObj& barn = farm->product_storage();

        // A plain control takes the place of the shop screen: the barn only needs a parent to
        // attach its counter to, and the clicker a root to send the pointer through.
        quill::kestrel::Control shop;
        shop.set_dimensions({1024, 768});
        barn.attach_to_shop(shop);
        // The barn is told of its inventory directly, after attaching, and the counter then gets
        // one update before its visibility is read.
        barn.on_inventory_changed(farm->inventory_manager());
        // The cast is to a reference, so a counter of another type throws std::bad_cast and fails
        // the test here.
        auto& counter = dynamic_cast<sun_vale::ChangeCapacityCountControl&>(*barn.count_control());
        counter.on_update(0.04f);
        ASSERT_TRUE(counter.is_visible());
        const sun_vale::SVUniversalSpotButton& sell = counter.buy_button();
        ASSERT_TRUE(sell.is_visible());
        ASSERT_TRUE(sell.is_enabled());
        const sun_vale::FieldControl::Point at = farm_test::middle_of(sell);
        const auto level = barn.level_settings(1);
        ASSERT_TRUE(level);
        // The four checks form a half-open rectangle: the left and top edges count as inside, the
        // right and bottom ones do not.
        EXPECT_GE(at.x, level->position.x);
        EXPECT_LT(at.x, level->position.x + level->dimensions.width);
        EXPECT_GE(at.y, level->position.y);
        EXPECT_LT(at.y, level->position.y + level->dimensions.height) << "the button stands on the barn";

        kestrel_test::ControlClicker clicker(shop);
        // The pointer is moved onto the button before the press, so the press arrives at a control
        // that has already been pointed at.
        clicker.move(at.x, at.y);
        clicker.press(at.x, at.y);
        clicker.release(at.x, at.y);
        // Here the press only leaves a mark on the town. Stock and money are compared with their
        // starting values to show that the field's direct sale did not run as well.
        EXPECT_TRUE(town->pending_farm_update());
        EXPECT_EQ(barn.stored_count(), 3) << "the shop's press sells nothing itself";
        EXPECT_EQ(game.money(), 100);
        clicker.forget();
        // The counter belongs to the barn and outlives the local shop control. It is taken off its
        // parent while the shop still exists, so that it does not keep a parent that is gone.
        counter.detach_from_parent();
    }
    sun_vale::SVResourceManager::release_instance();
}

}  // namespace
