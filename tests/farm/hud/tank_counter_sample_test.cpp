// The tank's counter on the field as the sample lays it out: hovering the tank shows it with its
// "+", and a player's pointer can go from the tank onto the "+" and press it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../app/installed_thread_resources.h"
#include "../app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/field/farm_controls.h"
#include "farm/field/ridge.h"
#include "farm/hud/farm_field_controls.h"
#include "farm/hud/field_control.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/sv_storage_views.h"
#include "farm/shop/water_storage_obj.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/control_clicker.h"

namespace {

class TankCounterSample : public farm_test::SampleSkinTest {};

TEST_F(TankCounterSample, ThePointerGoesFromTheTankOntoThePlusAndThePressBuysOneWater) {
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        const farm_test::SynchronousRequests synchronous;
        const sun_vale::SVStorageViews views;
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location(location);
        game.item_creator().register_all(game.game_holder());
        const boost::shared_ptr<sun_vale::Farm> farm = game.current_farm();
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

        quill::kestrel::Control root;
        root.set_dimensions({1024, 768});
        farm->create_controls(&root);
        {
            auto& field = *dynamic_cast<sun_vale::FarmFieldControls&>(*farm->controls()).field();
            auto& counter = dynamic_cast<sun_vale::ChangeCapacityCountControl&>(*tank.count_control());
            kestrel_test::ControlClicker clicker(root);
            Brio::MemoryImage frame;
            frame.Create(1024, 768);
            // A frame as the game runs it: the tank's step, the field's, the counter's, the drawing.
            const auto frame_step = [&] {
                tank.update_building(0.04f);
                field.update(0.04f);
                counter.on_update(0.04f);
                Brio::Graphics g(&frame);
                root.draw_at(g, 0, 0);
            };
            frame_step();
            ASSERT_FALSE(counter.is_visible()) << "not hovered, not short: no counter";

            // The first level's art, which the hover reads (drawn once, it is measured).
            const auto level = tank.level_settings(1);
            ASSERT_TRUE(level);
            ASSERT_GT(level->art_size.height, 0);
            const sun_vale::FieldControl::Point from(level->position.x + level->art_size.width / 2,
                                                     level->position.y + level->art_size.height * 3 / 4);
            clicker.move(from.x, from.y);
            frame_step();
            ASSERT_TRUE(tank.is_hovered());
            ASSERT_TRUE(counter.is_visible());
            frame_step();
            const sun_vale::SVUniversalSpotButton& plus = counter.buy_button();
            ASSERT_TRUE(plus.is_visible()) << "the hovered tank shows its \"+\"";
            const auto corner = plus.absolute_position();
            const sun_vale::FieldControl::Point to(corner.x + plus.dimensions().width / 2,
                                                   corner.y + plus.dimensions().height / 2);

            // Up onto the "+" two pixels a frame, as a hand moves.
            const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 2;
            for (int n = 1; n <= steps; ++n) {
                clicker.move(from.x + (to.x - from.x) * n / steps, from.y + (to.y - from.y) * n / steps);
                frame_step();
                ASSERT_NE(counter.mode(), sun_vale::ChangeCapacityCountControl::fading)
                    << "faded at step " << n << " of " << steps;
            }
            ASSERT_TRUE(counter.is_visible());
            ASSERT_TRUE(plus.is_visible());

            clicker.press(to.x, to.y);
            clicker.release(to.x, to.y);
            frame_step();
            EXPECT_EQ(game.money(), 100 - price);
            EXPECT_EQ(farm->inventory_manager().items_count(sun_vale::Water(location)), 5);
            EXPECT_EQ(counter.value().text_spot().text(), u"5 / 10");

            // Off the tank and the "+": the counter fades and is gone.
            clicker.move(300, 600);
            frame_step();
            EXPECT_FALSE(tank.is_hovered());
            EXPECT_EQ(counter.mode(), sun_vale::ChangeCapacityCountControl::fading);
            for (int n = 0; n < 100 && counter.is_visible(); ++n) frame_step();
            EXPECT_FALSE(counter.is_visible());
            clicker.forget();
        }
        farm->destroy_field_control();
    }
    sun_vale::SVResourceManager::release_instance();
}

}  // namespace
