// The running game as the items use it: which inventory an item goes to, quest items awaited,
// and the record that rebuilds the registry of prototypes.
#include "farm/rules/game.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/plants/items_fixtures.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"

using items_test::CountingItem;

namespace {

using GameItemsTest = items_test::ItemsTest;

}  // namespace

// The water item is built with a fourth argument of true and lands in the current farm's
// inventory. The key leaves that argument at its default and lands in the game's own.
TEST_F(GameItemsTest, FarmItemsGoToTheCurrentFarmAndOthersToTheGame) {
    auto game = make_game();
    const auto water = boost::make_shared<CountingItem>("water", "water", "", true);
    const auto key = boost::make_shared<CountingItem>("key", "quest_item");
    game->add_to_inventory(water);
    game->add_to_inventory(key);
    EXPECT_EQ(&game->inventory_manager(*water), &game->current_farm()->inventory_manager());
    EXPECT_EQ(&game->inventory_manager(*key), &game->inventory_manager());
    EXPECT_EQ(game->current_farm()->inventory_manager().items_count(*water), 1);
    EXPECT_EQ(game->inventory_manager().items_count(*key), 1);

    // The lookup follows the current farm, so the same water object that counted 1 above now
    // resolves to another inventory and counts 0.
    game->set_location("location_2");
    EXPECT_EQ(game->inventory_manager(*water).items_count(*water), 0) << "another farm";
    // Asking for more than is held is allowed: with one key in stock, a request for three takes
    // one and returns that number.
    EXPECT_EQ(game->remove_from_inventory(*key, 3), 1);
    game->refresh_inventories();
    // The emptied entry is checked only after refresh_inventories, which must leave no "key" in
    // the item map.
    EXPECT_EQ(game->inventory_manager().inventory("quest_item")->items().count("key"), 0u);
    EXPECT_EQ(game->find_farm("location_1"), game->farm("location_1"));
    EXPECT_FALSE(game->find_farm("location_9"));
}

TEST_F(GameItemsTest, QuestItemsAreAwaitedUntilTheLastArrives) {
    auto game = make_game();
    game->need_items("key", 2);
    const auto key = game->item_creator().create_item("key");
    ASSERT_TRUE(boost::dynamic_pointer_cast<sun_vale::QuestItem>(key));
    game->add_to_inventory(key);
    EXPECT_EQ(game->items_needed_left().at("key"), 1);
    game->add_to_inventory(game->item_creator().create_item("key"));
    // The second key brings the awaited number from 1 to 0, and the entry then leaves both maps.
    // Hence count() here: at() would throw for an absent key.
    EXPECT_EQ(game->items_needed_left().count("key"), 0u);
    EXPECT_EQ(game->items_needed_total().count("key"), 0u);
}

TEST_F(GameItemsTest, ALoadedGameTakesItsInventoriesAndItsSavedPrototypes) {
    items_document(
        "<items><water price=\"5\" location_2_price=\"7\"/></items><weapons><game_axe attack=\"3\"/></weapons>");
    set("root/products", "products", "apple");
    auto game = make_game("location_2");
    // Registration runs after the documents are filled, so "apple" is among the prototypes that
    // save() writes.
    game->item_creator().register_all(game->game_holder());
    auto axe = boost::make_shared<sun_vale::Weapon>();
    axe->read("game_axe");
    game->add_to_inventory(axe);
    game->add_to_inventory(boost::make_shared<sun_vale::Water>());
    game->need_items("key", 3);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        game->save(out);
    }

    // The price belongs to the class and not to one item. Moving it to location_1 first means that
    // the 7 expected below must come from load() choosing location_2 again.
    sun_vale::Water::set_location_price("location_1");
    set("root/products", "products", "pear");
    sun_vale::Game read;
    quill::io::IStream in(&buffer);
    read.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(read.current_location(), "location_2");
    EXPECT_EQ(sun_vale::Water::water_price(), 7);
    EXPECT_EQ(read.inventory_manager().items_count(*axe), 1);
    EXPECT_EQ(read.items_needed_left().at("key"), 3);
    // The saved table replaces what the data lists now.
    EXPECT_TRUE(read.item_creator().item_registered("key"));
    EXPECT_TRUE(read.item_creator().item_registered("apple"));
    EXPECT_FALSE(read.item_creator().item_registered("pear"));
    // The loaded holder must point at the game that was read into, not at the one that was saved.
    EXPECT_EQ(read.game_holder()->game(), &read);
}

TEST_F(GameItemsTest, AHolderThatOutlivesItsGameReachesNoGame) {
    quill::SharedRef<sun_vale::GameHolder> kept;
    {
        auto game = make_game();
        // The reference outlives the inner block, so the game's destruction has to clear the
        // holder's pointer. Both helpers then answer null instead of following it.
        kept = game->game_holder();
        EXPECT_EQ(sun_vale::game_of(kept), game.get());
    }
    EXPECT_EQ(kept->game(), nullptr);
    EXPECT_EQ(sun_vale::current_farm_of(kept), nullptr);
}
