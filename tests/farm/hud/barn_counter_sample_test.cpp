// The barn's counter as the sample lays it out: hovering the barn shows it with its button, which
// a player's pointer reaches from the barn. On the field a press sells one product; in the farm
// shop it sends the player to the town's selling.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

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
#include "farm/pests/skills.h"
#include "farm/plants/product.h"
#include "farm/rules/game.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/sv_storage_views.h"
#include "farm/shop/product_storage_obj.h"
#include "farm/towns/town.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/control_clicker.h"

namespace {

class BarnCounterSample : public farm_test::SampleSkinTest {};

// Three pears in the barn of the location's farm.
void store_pears(sun_vale::Game& game, const char* location) {
    for (int i = 0; i < 3; ++i) {
        auto pear = boost::make_shared<sun_vale::Product>();
        pear->init("pear", location);
        game.add_to_inventory(pear);
    }
}

// The middle of a button as the window sees it.
sun_vale::FieldControl::Point middle_of(const sun_vale::SVUniversalSpotButton& button) {
    const auto corner = button.absolute_position();
    return {corner.x + button.dimensions().width / 2, corner.y + button.dimensions().height / 2};
}

TEST_F(BarnCounterSample, ThePointerGoesFromTheBarnOntoItsButtonAndThePressSellsOneProduct) {
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        const farm_test::SynchronousRequests synchronous;
        const sun_vale::SVStorageViews views;
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location(location);
        game.item_creator().register_all(game.game_holder());
        const boost::shared_ptr<sun_vale::Farm> farm = game.current_farm();
        ASSERT_TRUE(farm);
        for (const auto& ridge : farm->ridges()) ridge->remove_vegetation();
        store_pears(game, location);
        game.set_money(100);
        sun_vale::ProductStorageObj& barn = farm->product_storage();
        ASSERT_EQ(barn.stored_count(), 3);
        ASSERT_LT(barn.stored_count(), barn.capacity() - 5) << "far from full: the counter shows on hover only";
        auto probe = boost::make_shared<sun_vale::Product>();
        probe->init("pear", location);
        const std::int32_t price = sun_vale::skill_sell_price(*probe, sun_vale::Skills());
        ASSERT_GT(price, 0);

        quill::kestrel::Control root;
        root.set_dimensions({1024, 768});
        farm->create_controls(&root);
        {
            auto& field = *dynamic_cast<sun_vale::FarmFieldControls&>(*farm->controls()).field();
            auto& counter = dynamic_cast<sun_vale::ChangeCapacityCountControl&>(*barn.count_control());
            kestrel_test::ControlClicker clicker(root);
            Brio::MemoryImage frame;
            frame.Create(1024, 768);
            const auto frame_step = [&] {
                barn.update_building(0.04f);
                field.update(0.04f);
                counter.on_update(0.04f);
                Brio::Graphics g(&frame);
                root.draw_at(g, 0, 0);
            };
            frame_step();
            ASSERT_FALSE(counter.is_visible()) << "not hovered, not nearly full: no counter";

            const auto level = barn.level_settings(1);
            ASSERT_TRUE(level);
            ASSERT_GT(level->art_size.height, 0);
            const sun_vale::FieldControl::Point from(level->position.x + level->art_size.width / 2,
                                                     level->position.y + level->art_size.height * 3 / 4);
            clicker.move(from.x, from.y);
            frame_step();
            ASSERT_TRUE(barn.is_hovered());
            frame_step();
            ASSERT_TRUE(counter.is_visible());
            EXPECT_EQ(counter.value().text_spot().text(), u"3 / 30");
            const sun_vale::SVUniversalSpotButton& sell = counter.buy_button();
            ASSERT_TRUE(sell.is_visible()) << "the hovered barn shows its button";
            ASSERT_TRUE(sell.is_enabled());
            const sun_vale::FieldControl::Point to = middle_of(sell);

            // Onto the button two pixels a frame, as a hand moves.
            const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 2);
            for (int n = 1; n <= steps; ++n) {
                clicker.move(from.x + (to.x - from.x) * n / steps, from.y + (to.y - from.y) * n / steps);
                frame_step();
                ASSERT_NE(counter.mode(), sun_vale::ChangeCapacityCountControl::fading)
                    << "faded at step " << n << " of " << steps;
            }
            ASSERT_TRUE(counter.is_visible());
            ASSERT_TRUE(sell.is_visible());

            clicker.press(to.x, to.y);
            clicker.release(to.x, to.y);
            frame_step();
            EXPECT_EQ(game.money(), 100 + price);
            EXPECT_EQ(barn.stored_count(), 2);
            EXPECT_EQ(counter.value().text_spot().text(), u"2 / 30");
            EXPECT_TRUE(counter.is_visible()) << "the pointer still on the barn's button";

            // Off the barn and its button: the counter fades and is gone.
            clicker.move(600, 600);
            frame_step();
            EXPECT_FALSE(barn.is_hovered());
            EXPECT_EQ(counter.mode(), sun_vale::ChangeCapacityCountControl::fading);
            for (int n = 0; n < 100 && counter.is_visible(); ++n) frame_step();
            EXPECT_FALSE(counter.is_visible());
            clicker.forget();
        }
        farm->destroy_field_control();
    }
    sun_vale::SVResourceManager::release_instance();
}

TEST_F(BarnCounterSample, InTheFarmShopThePressOnTheBarnsButtonMarksTheTownForSelling) {
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        const farm_test::SynchronousRequests synchronous;
        const sun_vale::SVStorageViews views;
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location(location);
        game.item_creator().register_all(game.game_holder());
        const boost::shared_ptr<sun_vale::Farm> farm = game.current_farm();
        const boost::shared_ptr<sun_vale::Town> town = game.current_town();
        ASSERT_TRUE(farm);
        ASSERT_TRUE(town);
        store_pears(game, location);
        game.set_money(100);
        sun_vale::ProductStorageObj& barn = farm->product_storage();

        quill::kestrel::Control shop;
        shop.set_dimensions({1024, 768});
        barn.attach_to_shop(shop);
        barn.on_inventory_changed(farm->inventory_manager());
        auto& counter = dynamic_cast<sun_vale::ChangeCapacityCountControl&>(*barn.count_control());
        counter.on_update(0.04f);
        ASSERT_TRUE(counter.is_visible());
        const sun_vale::SVUniversalSpotButton& sell = counter.buy_button();
        ASSERT_TRUE(sell.is_visible());
        ASSERT_TRUE(sell.is_enabled());
        const sun_vale::FieldControl::Point at = middle_of(sell);
        const auto level = barn.level_settings(1);
        ASSERT_TRUE(level);
        EXPECT_GE(at.x, level->position.x);
        EXPECT_LT(at.x, level->position.x + level->dimensions.width);
        EXPECT_GE(at.y, level->position.y);
        EXPECT_LT(at.y, level->position.y + level->dimensions.height) << "the button stands on the barn";

        kestrel_test::ControlClicker clicker(shop);
        clicker.move(at.x, at.y);
        clicker.press(at.x, at.y);
        clicker.release(at.x, at.y);
        EXPECT_TRUE(town->pending_farm_update());
        EXPECT_EQ(barn.stored_count(), 3) << "the shop's press sells nothing itself";
        EXPECT_EQ(game.money(), 100);
        clicker.forget();
        counter.detach_from_parent();
    }
    sun_vale::SVResourceManager::release_instance();
}

}  // namespace
