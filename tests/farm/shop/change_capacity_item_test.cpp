// Storage levels as items: their answers follow the current farm's building, and their record
// keeps the link to the game's holder.
#include "farm/shop/change_capacity_item.h"

#include <gtest/gtest.h>

#include "farm/base/difficulty_table.h"
#include "farm/field/farm.h"
#include "farm/plants/item_creator.h"
#include "farm/plants/items_fixtures.h"
#include "farm/shop/product_storage_obj_item.h"
#include "farm/shop/water_storage_obj_item.h"
#include "farm/shop/well_obj_item.h"

namespace {

using ChangeCapacityItemTest = items_test::ItemsTest;

}  // namespace

// Treats a storage level as an inventory item that owns no building state. The item holds the
// game's holder and a building name, and asks the building of the current farm for price, level
// and whether another level is left. Applying it, directly or by adding it to the inventory, buys
// the next level there. A record therefore has to restore the link to the holder, or the item
// would have no building to answer for.
TEST_F(ChangeCapacityItemTest, TheItemAnswersForItsBuildingOnTheCurrentFarm) {
    storage_levels("location_1", "well", 3, 10, 40);  // levels priced 40, 80, 120
    set("root/difficult/dif_0_casual", "buy_price", "1.5");
    sun_vale::DifficultyTable table;
    // The table is a local object installed as a global pointer, so it must be taken out again
    // before this test ends.
    sun_vale::set_difficulty_table(&table);
    user_->skills().set_skill_k("buy_goods", 0.75f);
    auto game = make_game();
    sun_vale::ChangeCapacityObj& well = game->current_farm()->well();
    const auto item = boost::make_shared<sun_vale::WellObjItem>(game->game_holder(), "well");
    EXPECT_EQ(item->type_name(), "well_inventory");
    EXPECT_TRUE(item->farm_inventory());
    EXPECT_TRUE(item->is_capacity_item());
    EXPECT_EQ(item->capacity_object(), &well);

    well.set_level(1);
    // At level 1 the item sells level 2, whose base price is 80. The skill factor and the
    // difficulty factor both multiply it.
    EXPECT_EQ(item->price(), 90) << "80 x 0.75 x 1.5";
    EXPECT_EQ(item->level(), 1);
    EXPECT_TRUE(item->tradeable());
    EXPECT_FALSE(item->storage_full(*game));
    game->add_to_inventory(item);
    // The level is changed through the building itself, which shows that the item applies at once
    // when it is added. It is also counted in the farm's inventory.
    EXPECT_EQ(well.level(), 2) << "applying buys the level";
    EXPECT_EQ(game->current_farm()->inventory_manager().items_count(*item), 1);

    well.set_level(3);
    // With all three levels bought there is nothing to sell: the price drops to 0, the storage
    // reads as full and a further apply is harmless to the level.
    EXPECT_EQ(item->price(), 0);
    EXPECT_TRUE(item->storage_full(*game));
    EXPECT_FALSE(item->tradeable());
    EXPECT_EQ(item->level(), 3);
    item->apply(*game);
    EXPECT_EQ(well.level(), 3) << "no level is left";
    EXPECT_EQ(game->current_farm()->water_capacity(), 0) << "the water storage has no levels";
    // Cleared before the first ASSERT below, which could leave the test early with the pointer
    // still set to the local table.
    sun_vale::set_difficulty_table(nullptr);

    const auto clone = boost::dynamic_pointer_cast<sun_vale::WellObjItem>(item->clone());
    ASSERT_TRUE(clone);
    // The clone shares the holder, so it answers for the same game as the original.
    EXPECT_EQ(clone->game_holder().get(), game->game_holder().get());
    EXPECT_EQ(
        boost::make_shared<sun_vale::WaterStorageObjItem>(game->game_holder(), "water_storage")->capacity_object(),
        &game->current_farm()->water_storage());
    EXPECT_EQ(sun_vale::ProductStorageObjItem(game->game_holder(), "product_storage").capacity_object(),
              &game->current_farm()->product_storage());
    // A default item has neither holder nor name, so it must return null and a price of 0 without
    // reaching for a farm.
    EXPECT_EQ(sun_vale::WellObjItem().capacity_object(), nullptr) << "an item never loaded reaches nothing";
    EXPECT_EQ(sun_vale::WellObjItem().price(), 0);
}

TEST_F(ChangeCapacityItemTest, ARecordKeepsTheLinkToTheSavedGamesHolder) {
    auto game = make_game();
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // The head with the holder goes before the item, and reading follows the same order, so
        // that the holder exists when the item looks for its link.
        sun_vale::write_game_head(out, game->game_holder());
        // The item is written through a base pointer. The record must carry the concrete type, or
        // the cast after reading would yield null.
        quill::io::write_item(
            out, boost::shared_ptr<sun_vale::InventoryItem>(new sun_vale::WellObjItem(game->game_holder(), "well")));
    }
    quill::io::IStream in(&buffer);
    quill::SharedRef<sun_vale::GameHolder> holder;
    sun_vale::read_game_head(in, holder, nullptr);
    boost::shared_ptr<sun_vale::InventoryItem> read;
    quill::io::read_item(in, read);
    ASSERT_TRUE(in.good());
    const auto well = boost::dynamic_pointer_cast<sun_vale::WellObjItem>(read);
    ASSERT_TRUE(well);
    // The item must point to the holder created by reading the head, not to the one of the game
    // that was saved.
    EXPECT_EQ(well->game_holder().get(), holder.get());
    EXPECT_EQ(well->name(), "well");
    EXPECT_EQ(well->type_name(), "well_inventory");
}
