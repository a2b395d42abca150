// The item creator: prototypes from the data, clones, locations' drops and its table.
#include "farm/plants/item_creator.h"

#include <gtest/gtest.h>

#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/upgrade_farm_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/shop/well_obj_item.h"
#include "items_fixtures.h"

namespace {

class ItemCreatorTest : public items_test::ItemsTest {
protected:
    // The documents are filled before any test makes a game. "shell" is deliberately both a
    // product and a drop of location_1, and "wing" is a drop of two locations, so that the order
    // of registration shows.
    ItemCreatorTest() {
        items_document(
            "<items><water price=\"5\"/><upgrade_farm_items><fence price=\"40\"/></upgrade_farm_items></items>"
            "<weapons><creator_sword attack=\"1\"/><creator_axe attack=\"3\" cursor=\"creator_axe\" "
            "price=\"90\"/></weapons>");
        set("root/products", "products", "apple; shell");
        set("root/locations/location_1/dropped_bug_items", "dropped_bug_items", "shell");
        set("root/locations/location_2/dropped_bug_items", "dropped_bug_items", "wing; antenna");
        set("root/locations/location_3/dropped_bug_items", "dropped_bug_items", "wing");
    }
};

}  // namespace

TEST_F(ItemCreatorTest, RegistersTheDataWithLaterListsWinningAndMakesIndependentClones) {
    auto game = make_game();
    sun_vale::ItemCreator& creator = game->item_creator();
    creator.register_all(game->game_holder());
    for (const char* name : {"apple", "shell", "creator_sword", "creator_axe", "water", "product_storage",
                             "water_storage", "well", "fence"}) {
        EXPECT_TRUE(creator.item_registered(name)) << name;
    }
    // "shell" stands in two lists but counts once, because the table is keyed by name: the nine
    // names checked above are the whole table.
    EXPECT_EQ(creator.prototypes().size(), 9u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::DroppedBugItem>(creator.create_item("shell")))
        << "the location's drops come after the products";
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::WellObjItem>(creator.create_item("well")));
    // An unknown name gives a null pointer and no exception, so callers have to test the result.
    EXPECT_FALSE(creator.create_item("pear"));

    const auto one = boost::dynamic_pointer_cast<sun_vale::Weapon>(creator.create_item("creator_axe"));
    const auto two = boost::dynamic_pointer_cast<sun_vale::Weapon>(creator.create_item("creator_axe"));
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->attack(), 3.0f);
    EXPECT_EQ(one->cursor(), "creator_axe");
    // Flagging one clone must touch neither its sibling nor the prototype. A shared prototype
    // would hand out items that are already removed.
    one->set_removed();
    EXPECT_FALSE(two->is_removed());
    EXPECT_FALSE(creator.prototypes().at("creator_axe")->is_removed());

    // An edit of a list registers its items again.
    set("root/products", "products", "pear");
    // No second register_all() is needed, as the edit itself brings the new product in. It only
    // adds, so "apple" stays although the list no longer names it.
    EXPECT_TRUE(creator.item_registered("pear"));
    EXPECT_TRUE(creator.item_registered("apple")) << "nothing is taken away";
}

TEST_F(ItemCreatorTest, AnotherLocationAddsItsDropsAndKeepsThoseOfTheFirst) {
    auto game = make_game();
    game->item_creator().register_all(game->game_holder());
    // Changing the location is enough to register its drops. Those of location_1 stay in the table
    // beside them.
    game->set_location("location_2");
    const auto antenna =
        boost::dynamic_pointer_cast<sun_vale::DroppedBugItem>(game->item_creator().create_item("antenna"));
    ASSERT_TRUE(antenna);
    EXPECT_EQ(antenna->location(), "location_2");
    EXPECT_TRUE(game->item_creator().item_registered("shell"));
    game->set_location("location_3");
    const auto wing = boost::dynamic_pointer_cast<sun_vale::DroppedBugItem>(game->item_creator().create_item("wing"));
    ASSERT_TRUE(wing);
    // "wing" was first registered for location_2. The later registration under the same name
    // replaces it, so new clones carry location_3.
    EXPECT_EQ(wing->location(), "location_3") << "a drop of the same name is the new location's";

    set("root/products", "products", "");
    set("root/locations/location_1/dropped_bug_items", "dropped_bug_items", "");
    // The location is set back first, because register_all() takes the drops of the current one,
    // whose list is now empty.
    game->set_location("location_1");
    game->item_creator().register_all(game->game_holder());
    // The nine names of the full data without "apple" and "shell" leave 7. "wing" and "antenna"
    // are gone as well, so register_all() starts the table afresh.
    EXPECT_EQ(game->item_creator().prototypes().size(), 7u) << "empty lists register nothing";
}

TEST_F(ItemCreatorTest, ALoadedTableReplacesTheRegistry) {
    auto game = make_game();
    sun_vale::ItemCreator& creator = game->item_creator();
    // The argument is a temporary that ends with this statement, so the creator has to keep a copy
    // of its own.
    creator.register_item(sun_vale::Water());
    sun_vale::QuestItem key;
    key.set_identity("key", "location_1");
    creator.register_item(key);
    const std::size_t saved_count = creator.prototypes().size();  // with the location's drop
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        creator.save(out);
    }
    // Refills the table after the save, so that it differs from the record. Without "apple" in it,
    // the load could not be seen to take anything away.
    creator.register_all(game->game_holder());
    ASSERT_TRUE(creator.item_registered("apple"));

    quill::io::IStream in(&buffer);
    creator.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(creator.prototypes().size(), saved_count);
    EXPECT_FALSE(creator.item_registered("apple"));
    // The quest item comes from no list in the data, so only the record can have brought it back,
    // along with its location.
    const auto read = boost::dynamic_pointer_cast<sun_vale::QuestItem>(creator.create_item("key"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->location(), "location_1");
}

TEST_F(ItemCreatorTest, AWeaponTheDocumentLacksThrowsTheSystemsException) {
    sun_vale::Weapon weapon;
    EXPECT_THROW(weapon.read("club"), quill::Exception);
    sun_vale::UpgradeFarmItem upgrade;
    // EXPECT_THROW checks only the type. The exception is caught by hand here because its text,
    // which names the missing item, matters too.
    try {
        upgrade.read("barn");
        FAIL() << "no element";
    } catch (const quill::Exception& e) {
        EXPECT_STREQ(e.what(), "Can't find product: barn");
    }
}

TEST_F(ItemCreatorTest, PlantsComeFirstSoAProductOfTheSameNameWins) {
    set("root/vegetations", "vegetations", "rose; apple");
    auto game = make_game();
    sun_vale::ItemCreator& creator = game->item_creator();
    // "apple" is both a plant and a product in this data. Plants are registered first and the
    // later product overwrites the entry, so swapping the two steps would turn the apple into a
    // plant.
    creator.register_all(game->game_holder());
    const auto rose = boost::dynamic_pointer_cast<sun_vale::Vegetation>(creator.create_item("rose"));
    ASSERT_TRUE(rose);
    // The functions must be present on the clone itself, since a plant without them would exist
    // but do nothing.
    EXPECT_EQ(rose->function_list().size(), 2u) << "a plant made from the table behaves";
    EXPECT_EQ(rose->location(), "") << "a plant prototype belongs to no location";
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::Product>(creator.create_item("apple")));
    set("root/vegetations", "vegetations", "lily");
    // An edit of the plant list registers the new plant at once, just as an edit of the product
    // list does.
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::Vegetation>(creator.create_item("lily")));
}
