// Inventories and their manager: groups, counts, the oldest units taken first, purges, new
// keys, listeners, and the manager's record with the prototypes it registers.
#include "farm/plants/inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/plants/inventory_manager.h"
#include "farm/plants/item_creator.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "items_fixtures.h"

using items_test::CountingItem;
using sun_vale::Inventory;
using sun_vale::InventoryManager;

namespace {

// The game is declared before the manager because members are built in declaration order and the
// manager takes the game's pointer. They are destroyed in reverse, so the pointer stays valid for
// the manager's whole life.
class InventoryTest : public items_test::ItemsTest {
protected:
    std::unique_ptr<sun_vale::Game> game_ = make_game();
    InventoryManager manager_{game_.get()};
    std::vector<std::string> heard_;
    void listen() {
        // One entry is recorded per call, so the size of heard_ is the number of notifications.
        // Adding items notifies too, which is why the tests clear it after their setup.
        manager_.add_listener([this](const InventoryManager&) { heard_.push_back("changed"); });
    }
};

// A manager's record of one inventory "water" with one name "water", up to its item count.
void write_water_inventory_head(quill::io::OStream& out, std::int32_t count) {
    // The two 1s are the number of inventories and the number of names within the one inventory.
    // The order must match what InventoryManager::load() reads, since the damaged records are
    // built on this head.
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t{1});
    out.write_std_string("water");
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t{1});
    out.write_std_string("water");
    out.write_int(count);
}

// Gives the manager's record as plain bytes, so that a test can load it repeatedly or cut it
// short.
std::string saved_manager(const InventoryManager& manager) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        manager.save(out);
    }
    return buffer.str();
}

}  // namespace

TEST_F(InventoryTest, AnItemOfAGroupReplacesItsNamesholderAndIsAppliedEachTime) {
    // The third argument is the group. Having one is what makes the second sword replace the
    // first, where the carrots further down, which have none, pile up.
    const auto first = boost::make_shared<CountingItem>("sword", "weapon", "weapon");
    const auto second = boost::make_shared<CountingItem>("sword", "weapon", "weapon");
    manager_.add(first);
    manager_.add(second);
    // Counting goes by type and name, so the replaced sword still finds a count of 1. find_held()
    // looks for the object itself and no longer finds it.
    EXPECT_EQ(manager_.items_count(*first), 1);
    EXPECT_EQ(manager_.find_held(*second), second);
    EXPECT_FALSE(manager_.find_held(*first));
    EXPECT_EQ(first->applied, 1);
    EXPECT_EQ(second->applied, 1);
    EXPECT_TRUE(manager_.has_group_item(*first));

    manager_.add(boost::make_shared<CountingItem>("carrot", "vegetation"));
    manager_.add(boost::make_shared<CountingItem>("carrot", "vegetation"));
    EXPECT_EQ(manager_.items_count(CountingItem("carrot", "vegetation")), 2);
    EXPECT_FALSE(manager_.has_group_item(CountingItem("carrot", "vegetation")));
    EXPECT_EQ(manager_.inventory("vegetation")->items_count(), 2);
    // The type picks the inventory and the name picks the list in it, so a carrot of another type
    // is not counted.
    EXPECT_EQ(manager_.items_count(CountingItem("carrot", "product")), 0) << "another type";
    EXPECT_EQ(manager_.items_count(CountingItem("beet", "vegetation")), 0) << "a name not held";
}

TEST_F(InventoryTest, RemoveTakesTheOldestUnitsAndTellsTheListenersOnlyWhenItTookAny) {
    listen();
    const auto oldest = boost::make_shared<CountingItem>("carrot", "vegetation");
    const auto middle = boost::make_shared<CountingItem>("carrot", "vegetation");
    const auto newest = boost::make_shared<CountingItem>("carrot", "vegetation");
    for (const auto& item : {oldest, middle, newest}) manager_.add(item);
    heard_.clear();

    // The argument only says which type and name to take. The newest carrot is passed, yet the two
    // oldest are the ones that go.
    EXPECT_EQ(manager_.remove(*newest, 2), 2);
    EXPECT_TRUE(oldest->is_removed());
    EXPECT_TRUE(middle->is_removed());
    EXPECT_FALSE(newest->is_removed());
    EXPECT_EQ(manager_.remove(*newest, 5), 1) << "more than held takes what there is";
    // One notification per call that took something, not per unit: three units went in two calls.
    EXPECT_EQ(heard_.size(), 2u);

    EXPECT_EQ(manager_.remove(CountingItem("sword", "weapon"), 1), 0) << "a type without inventory";
    EXPECT_EQ(manager_.remove(CountingItem("beet", "vegetation"), 1), 0);
    EXPECT_EQ(heard_.size(), 2u);
    // The name asked for stays with an empty list, and a saved inventory lists it so.
    const Inventory::Items& items = manager_.inventory("vegetation")->items();
    // Asking for a name that is not held still creates its entry. Code that walks the items must
    // therefore expect empty lists.
    ASSERT_EQ(items.count("beet"), 1u);
    EXPECT_TRUE(items.at("beet").empty());
}

TEST_F(InventoryTest, APurgeDropsRemovedItemsAndEmptyNamesButTellsOnlyWhenAnItemWent) {
    listen();
    const auto kept = boost::make_shared<CountingItem>("carrot", "vegetation");
    const auto gone = boost::make_shared<CountingItem>("beet", "vegetation");
    manager_.add(kept);
    manager_.add(gone);
    manager_.remove(CountingItem("onion", "vegetation"), 1);  // leaves "onion" with an empty list
    heard_.clear();

    // The only thing to clean up is the empty "onion" list. It goes silently, since no item was
    // lost.
    manager_.purge_removed();
    EXPECT_TRUE(heard_.empty()) << "nothing flagged: nobody is told";
    EXPECT_EQ(manager_.inventory("vegetation")->items().count("onion"), 0u);

    // Flagging an item directly leaves it in its list, and nobody is told until the next purge
    // takes it out.
    gone->set_removed();
    manager_.purge_removed();
    EXPECT_EQ(heard_.size(), 1u);
    EXPECT_EQ(manager_.inventory("vegetation")->items().count("beet"), 0u);
    EXPECT_EQ(manager_.inventory("vegetation")->items_count(), 1);

    // Creating an inventory for a type that already has one replaces it, so the carrot that was
    // left is dropped.
    manager_.create_inventory("vegetation");
    EXPECT_EQ(manager_.inventory("vegetation")->items_count(), 0);
}

TEST_F(InventoryTest, ListenerIdsAreNeverGivenTwice) {
    InventoryManager manager(nullptr);
    EXPECT_EQ(manager.add_listener({}), 0);
    EXPECT_EQ(manager.add_listener({}), 1);
    // The freed id 1 is not handed out again. If it were, someone still holding the old id could
    // remove another's listener.
    manager.remove_listener(1);
    EXPECT_EQ(manager.add_listener({}), 2);
}

TEST_F(InventoryTest, RekeyMovesRenamedItemsAndNewDayReachesEveryItem) {
    const auto plant = boost::make_shared<CountingItem>("sprout", "vegetation");
    const auto other = boost::make_shared<CountingItem>("sprout", "vegetation");
    manager_.add(plant);
    manager_.add(other);
    // Renaming changes the item but not the key it is filed under, so lookups by the new name miss
    // it until rekey() runs.
    plant->rename("sunflower");
    Inventory& inventory = *manager_.inventory("vegetation");
    inventory.rekey();
    EXPECT_EQ(inventory.items().at("sunflower").front(), plant);
    // Only the renamed item moves. The other shares its old key and must stay behind.
    EXPECT_EQ(inventory.items().at("sprout").front(), other);

    manager_.on_new_day();
    EXPECT_EQ(plant->new_days, 1);
    EXPECT_EQ(other->new_days, 1);
}

TEST_F(InventoryTest, ALoadedManagerRecountsAcceptsTheLongCountAndRegistersItsPrototypes) {
    // This manager has no game, so building the record registers no prototypes and the check
    // before the loop holds.
    InventoryManager source(nullptr);
    source.add(boost::make_shared<sun_vale::Water>());
    source.add(boost::make_shared<sun_vale::Water>());
    source.remove(CountingItem("well_water", "water"), 1);  // an empty list under a name
    const std::string bytes = saved_manager(source);

    // The same record with the water count written as -2 and the count after it.
    std::stringbuf long_count;
    {
        quill::io::OStream out(&long_count);
        // A count of -2 is a marker, not an amount: the real count follows as the next integer,
        // here 2.
        write_water_inventory_head(out, -2);
        out.write_int(std::int32_t{2});
        // The item is written through a pointer to the base class, because an inventory's items
        // are read back as InventoryItem pointers.
        quill::io::write_item(out, boost::shared_ptr<sun_vale::InventoryItem>(new sun_vale::Water()));
        quill::io::write_item(out, boost::shared_ptr<sun_vale::InventoryItem>(new sun_vale::Water()));
    }
    ASSERT_FALSE(game_->item_creator().item_registered("water"));
    for (const std::string& record : {bytes, long_count.str()}) {
        InventoryManager manager(game_.get());
        // Something must already be held to show that loading replaces the contents and does not
        // merge into them.
        manager.add(boost::make_shared<CountingItem>("sword", "weapon"));  // replaced by the record
        std::stringbuf buffer(record);
        quill::io::IStream in(&buffer);
        manager.load(in);
        ASSERT_TRUE(in.good());
        EXPECT_EQ(manager.inventories().count("weapon"), 0u);
        EXPECT_EQ(manager.inventory("water")->items_count(), 2);
        EXPECT_EQ(manager.items_count(sun_vale::Water()), 2);
        EXPECT_TRUE(game_->item_creator().item_registered("water"));
    }
    // The empty "well_water" list exists only in the record made by saving, so that record is
    // loaded once more to look for it.
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    manager_.load(in);
    EXPECT_EQ(manager_.inventory("water")->items().count("well_water"), 1u) << "an empty list is saved too";
}

TEST_F(InventoryTest, DamagedRecordsFailTheStreamWithoutACrash) {
    InventoryManager source(nullptr);
    source.add(boost::make_shared<sun_vale::Water>());
    source.add(boost::make_shared<sun_vale::Weapon>());
    const std::string bytes = saved_manager(source);
    // Every proper prefix is tried, from no bytes to one short of the whole, so the cut falls
    // inside each field in turn. Each try gets a fresh manager, so nothing is left over from the
    // one before.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        InventoryManager manager(nullptr);
        std::stringbuf buffer(bytes.substr(0, length));
        quill::io::IStream in(&buffer);
        manager.load(in);
        EXPECT_FALSE(in.good()) << "cut at " << length;
    }
    // Counts far beyond the record: the names, then the items of one name.
    for (const std::int32_t huge : {0x7FFFFFFF, -5}) {
        std::stringbuf record;
        {
            quill::io::OStream out(&record);
            write_water_inventory_head(out, huge);
        }
        InventoryManager manager(nullptr);
        std::stringbuf buffer(record.str());
        quill::io::IStream in(&buffer);
        manager.load(in);
        EXPECT_FALSE(in.good()) << huge;
        // An inventory whose reading failed must not be left behind half filled.
        EXPECT_EQ(manager.inventories().count("water"), 0u);
    }
}
