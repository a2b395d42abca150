// The tank's counter on the field as the sample lays it out: hovering the tank shows it with its
// "+", and a player's pointer can go from the tank onto the "+" and press it.
#include <gtest/gtest.h>

#include "../app/installed_thread_resources.h"
#include "../app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/field_control.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/sv_storage_views.h"
#include "farm/shop/water_storage_obj.h"
#include "storage_counter_walk.h"

namespace {

class TankCounterSample : public farm_test::SampleSkinTest {};

TEST_F(TankCounterSample, ThePointerGoesFromTheTankOntoThePlusAndThePressBuysOneWater) {
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        farm_test::SampleFarmGame sample(location);
        sun_vale::Game& game = sample.game;
        const boost::shared_ptr<sun_vale::Farm>& farm = sample.farm;
        ASSERT_TRUE(farm);
        // Nothing planted asks for water today, so the counter shows only while the tank is
        // hovered; 4 of the 10 are stored and the purse affords the field's price.
        for (const auto& ridge : farm->ridges()) ridge->remove_vegetation();
        game.remove_from_inventory(sun_vale::Water(location), 100);
        for (int i = 0; i < 4; ++i) game.add_to_inventory(game.item_creator().create_item("water"));
        game.set_money(100);
        sun_vale::WaterStorageObj& tank = farm->water_storage();
        const std::int32_t price = tank.water_price();
        ASSERT_GT(price, 0);

        {
            farm_test::StorageCounterWalk walk(*farm, tank, tank.count_control());
            sun_vale::ChangeCapacityCountControl& counter = walk.counter();
            walk.frame();
            ASSERT_FALSE(counter.is_visible()) << "not hovered, not short: no counter";

            const sun_vale::FieldControl::Point from = walk.hover_building();
            ASSERT_TRUE(counter.is_visible());
            const sun_vale::SVUniversalSpotButton& plus = counter.buy_button();
            ASSERT_TRUE(plus.is_visible()) << "the hovered tank shows its \"+\"";
            const sun_vale::FieldControl::Point to = farm_test::middle_of(plus);

            // Up onto the "+" as a hand moves.
            ASSERT_TRUE(walk.walk(from, to));
            ASSERT_TRUE(counter.is_visible());
            ASSERT_TRUE(plus.is_visible());

            walk.press(to);
            EXPECT_EQ(game.money(), 100 - price);
            EXPECT_EQ(farm->inventory_manager().items_count(sun_vale::Water(location)), 5);
            EXPECT_EQ(counter.value().text_spot().text(), u"5 / 10");

            // Off the tank and the "+": the counter fades and is gone.
            walk.leave_to(300, 600);
        }
    }
    sun_vale::SVResourceManager::release_instance();
}

}  // namespace
