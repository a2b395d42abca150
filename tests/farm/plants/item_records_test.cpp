// Every item class's record read back through its factory by the class name it is saved under,
// and cut records failing the stream.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "farm/plants/bug_item.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/upgrade_farm_item.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/shop/product_storage_obj_item.h"
#include "farm/shop/water_storage_obj_item.h"
#include "farm/shop/well_obj_item.h"
#include "items_fixtures.h"

namespace {

using ItemRecordsTest = items_test::ItemsTest;
using ItemPtr = boost::shared_ptr<sun_vale::InventoryItem>;

}  // namespace

// Each item is saved through a pointer to the base class, so the reader has nothing but the class
// name in the bytes to pick the right factory by. Comparing the second save with the first covers
// the fields that have no check of their own here.
TEST_F(ItemRecordsTest, EveryItemReadsBackAsItsClassAndWritesTheSameRecordAgain) {
    // The document has to be in place before the makers run, because Weapon and UpgradeFarmItem
    // look up records_axe and fence by name.
    items_document(
        "<items><upgrade_farm_items><fence price=\"40\"/></upgrade_farm_items></items>"
        "<weapons><records_axe attack=\"3\" cursor=\"axe\" price=\"90\"/></weapons>");
    // The storage and well makers capture this pointer by reference and run inside the loop, so
    // the game has to outlive the table.
    auto game = make_game();
    const struct {
        const char* class_name;
        std::function<ItemPtr()> make;
    } kinds[] = {
        {"class quill::sun_vale::Water", [] { return boost::make_shared<sun_vale::Water>(); }},
        {"class quill::sun_vale::Weapon",
         [] {
             // Fields are given values of their own, here and in the makers below, so that a field
             // dropped from the record changes the bytes of the second save.
             auto weapon = boost::make_shared<sun_vale::Weapon>();
             weapon->read("records_axe");
             return weapon;
         }},
        {"class quill::sun_vale::UpgradeFarmItem",
         [] {
             auto upgrade = boost::make_shared<sun_vale::UpgradeFarmItem>();
             upgrade->read("fence");
             return upgrade;
         }},
        {"class quill::sun_vale::DroppedBugItem",
         [] {
             auto drop = boost::make_shared<sun_vale::DroppedBugItem>();
             drop->init("shell", "location_1");
             drop->set_field_position({5, 6});
             return drop;
         }},
        {"class quill::sun_vale::DroppedItem",
         [] {
             auto prize = boost::make_shared<sun_vale::DroppedItem>();
             prize->init("gold_small");
             prize->set_field_position({7, 8});
             return prize;
         }},
        {"class quill::sun_vale::QuestItem",
         [] {
             auto key = boost::make_shared<sun_vale::QuestItem>();
             key->set_identity("key", "location_1");
             key->set_field_position({9, 10});
             return key;
         }},
        {"class quill::sun_vale::BugItem", [] { return boost::make_shared<sun_vale::BugItem>("old_wing"); }},
        {"class quill::sun_vale::Product",
         [] {
             auto apple = boost::make_shared<sun_vale::Product>();
             apple->init("apple", "location_1");
             apple->set_storage_index(2);
             return apple;
         }},
        {"class quill::sun_vale::WaterStorageObjItem",
         [&game] { return boost::make_shared<sun_vale::WaterStorageObjItem>(game->game_holder(), "water_storage"); }},
        {"class quill::sun_vale::ProductStorageObjItem",
         [&game] {
             return boost::make_shared<sun_vale::ProductStorageObjItem>(game->game_holder(), "product_storage");
         }},
        {"class quill::sun_vale::WellObjItem",
         [&game] { return boost::make_shared<sun_vale::WellObjItem>(game->game_holder(), "well"); }},
    };
    for (const auto& kind : kinds) {
        const ItemPtr item = kind.make();
        // The removed flag is set on each item, so the is_removed check below can pass only if the
        // flag came back from the record.
        item->set_removed();
        const std::string bytes = items_test::saved(item);
        // Reading back would still succeed if a class and its factory were renamed together.
        // Looking for the literal name pins the name that existing records were saved under.
        EXPECT_NE(bytes.find(kind.class_name), std::string::npos) << kind.class_name;
        bool good = false;
        const ItemPtr read = items_test::loaded<sun_vale::InventoryItem>(bytes, &good);
        ASSERT_TRUE(good && read) << kind.class_name;
        // typeid on the dereferenced pointers gives the dynamic class, since InventoryItem has
        // virtual methods. A record read back as some other item class fails here.
        EXPECT_EQ(typeid(*read), typeid(*item)) << kind.class_name;
        EXPECT_EQ(read->name(), item->name());
        EXPECT_EQ(read->type_name(), item->type_name());
        EXPECT_TRUE(read->is_removed());
        EXPECT_EQ(items_test::saved(read), bytes) << kind.class_name;

        // Every proper prefix is tried, from the empty one to one byte short: a record of 10 bytes
        // is cut to lengths 0 to 9. The full length is left out because it is the valid record.
        // What the reader returns is ignored and just the stream's state counts.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            bool cut_good = true;
            items_test::loaded<sun_vale::InventoryItem>(bytes.substr(0, length), &cut_good);
            EXPECT_FALSE(cut_good) << kind.class_name << " cut at " << length;
        }
    }
}
