// The farm as the items use it: its inventories and the start of a day, which clears away the
// products lying on the field.
#include "farm/field/farm.h"

#include <gtest/gtest.h>

#include "farm/effects/drop_product_controller.h"
#include "farm/plants/items_fixtures.h"
#include "farm/plants/product.h"

using items_test::CountingItem;

namespace {

using FarmItemsTest = items_test::ItemsTest;

}  // namespace

TEST_F(FarmItemsTest, ADayStartsWithItsItemsAndNoProductsLeftOnTheField) {
    auto game = make_game();
    sun_vale::Farm& farm = *game->current_farm();
    EXPECT_TRUE(farm.inventory_manager().inventory("product"));
    EXPECT_TRUE(farm.inventory_manager().inventory("bug_item"));
    const auto plant = boost::make_shared<CountingItem>("carrot", "vegetation", "", true);
    game->add_to_inventory(plant);

    const std::int32_t blocker = farm.grid_map().add_round_blocker({240, 150}, 10);
    const sun_vale::WayMap::NodeIndex cell = farm.grid_map().cell_of({240, 150});
    ASSERT_FALSE(farm.grid_map().is_free(cell.column, cell.row));
    const auto fall = boost::make_shared<sun_vale::DropProductController>(
        sun_vale::DropProductController::Point(0, 0), sun_vale::DropProductController::Point(240, 150));
    farm.flying_products().emplace_back(fall, nullptr, boost::make_shared<sun_vale::Product>(),
                                        quill::math::Point2<float>(0.0f, 0.0f), blocker);
    farm.set_whether(sun_vale::whether_rain);

    game->next_day();
    EXPECT_EQ(game->day(), 1);
    EXPECT_EQ(plant->new_days, 1);
    EXPECT_TRUE(farm.flying_products().empty());
    EXPECT_TRUE(farm.grid_map().is_free(cell.column, cell.row));
    EXPECT_TRUE(fall->is_finished());
    EXPECT_EQ(farm.whether(), sun_vale::whether_normal) << "normal weather before day 5";
}
