// The product storage: capacity with the bonus, the stock over the levels, the indicator's
// warning and the quick sale.
#include "farm/shop/product_storage_obj.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/shop/storage_fixtures.h"

namespace {

class ProductStorageObjTest : public storage_test::StorageTest {
protected:
    // Adds the items one at a time under the given type, which decides the inventory they land in;
    // the price is what a sale of one brings.
    void stock(const std::string& type, int count, int price = 5) {
        for (int n = 0; n < count; ++n)
            farm().inventory_manager().add(
                boost::make_shared<items_test::CountingItem>("pear", type, std::string(), true, price));
    }
    sun_vale::ProductStorageObj& storage() { return farm().product_storage(); }
};

}  // namespace

TEST_F(ProductStorageObjTest, TheBonusEnlargesEveryLevelAndTheStockFillsThemInOrder) {
    levels("product_storage", {10, 20});
    // Capacity sums the levels from 1 to the current one, so both 10 and 20 count.
    storage().set_level(2);
    storage().load_levels();
    EXPECT_EQ(storage().capacity(), 30) << "no bonus";
    game_->bonuses()->add_product_capacity_per = 0.25f;
    // The bonus is rounded to the nearest whole: 30 * 0.25 is 7.5 and becomes 8.
    EXPECT_EQ(storage().capacity(), 38) << "30 + trunc(7.5 + 0.5)";
    stock("product", 30);
    storage().update_progress();
    // Level 1 grows from 10 to 13, as 12.5 rounds up, and fills first; the other 17 of the 30 go
    // to level 2.
    EXPECT_EQ(storage().level_settings(1)->fill, 13);
    EXPECT_EQ(storage().level_settings(2)->fill, 17);
    storage().set_level(0);
    EXPECT_EQ(storage().capacity(), 0);
}

TEST_F(ProductStorageObjTest, NearlyFullRevealsTheIndicatorEveryFrame) {
    levels("product_storage", {38});
    storage().load_levels();
    storage_test::RecordingIndicator* shown = indicator("product_storage", "product_count");
    ASSERT_TRUE(shown);
    stock("product", 32);
    // Building the storage may already have revealed the indicator, so only the difference from
    // here on counts.
    const int reveals = shown->reveals;
    storage().update_building(0.1f);
    EXPECT_EQ(shown->reveals, reveals) << "six places left";
    // A bug item takes a place like a product does: 33 of 38 leaves five, and the warning starts.
    stock("bug_item", 1);
    EXPECT_EQ(storage().stored_count(), 33);
    storage().update_building(0.1f);
    const int revealed = shown->reveals;
    EXPECT_GT(revealed, reveals);
    // Leaving the storage starts a fade, which the warning has to undo in the next update.
    storage().on_hover_end();
    storage().update_building(0.1f);
    EXPECT_EQ(shown->fades, 1);
    EXPECT_EQ(shown->reveals, revealed + 1) << "the next frame ends the fade";
}

TEST_F(ProductStorageObjTest, TheQuickSaleSellsOneProductAndNeverABugItem) {
    levels("product_storage", {20});
    storage().load_levels();
    record_sounds(storage());
    stock("product", 5, 4);
    stock("bug_item", 3);
    EXPECT_EQ(storage().stored_count(), 8);
    const int money = game_->money();
    // Only one of the five products goes, at its price of 4.
    storage().sell_one_product();
    EXPECT_EQ(game_->money(), money + 4);
    EXPECT_EQ(farm().inventory_manager().inventory("product")->items_count(), 4);
    EXPECT_EQ(farm().inventory_manager().inventory("bug_item")->items_count(), 3);
    EXPECT_EQ(sounds, std::vector<std::string>{"data/sounds/sell_one"});

    // Takes the four remaining products away so that only bug items are left in stock.
    farm().inventory_manager().remove(items_test::CountingItem("pear", "product"), 4);
    storage().sell_one_product();
    EXPECT_EQ(game_->money(), money + 4) << "nothing to sell";
    EXPECT_EQ(sounds.size(), 1u) << "and no sale played";
    // The general question counts bug items as sellable although the quick sale passes them over.
    EXPECT_TRUE(sun_vale::can_sell(*game_, farm().inventory_manager())) << "the bug items";
    game_->set_mark("cant_sell_items");
    EXPECT_FALSE(sun_vale::can_sell(*game_, farm().inventory_manager()));
}

TEST_F(ProductStorageObjTest, AFarmBuiltOverOldBytesReadsNoMemberBeforeItIsBuilt) {
    // A new career builds its farm where the game lists it already, in memory that held other
    // data; the storages show their counts at once and ask the farm for its bouquets.
    levels("product_storage", {20});
    // Empties the game's place for this location before the new farm is constructed.
    game_->put_farm(kLocation, nullptr);
    // Memory from the aligned operator new has to be released with the same alignment, so it is
    // kept for both calls.
    const std::align_val_t alignment{alignof(sun_vale::Farm)};
    void* place = ::operator new(sizeof(sun_vale::Farm), alignment);
    auto* bytes = static_cast<unsigned char*>(place);
    // Fresh memory is often zero, which would hide a read of an unset member. The factor is odd,
    // so the pattern runs through all 256 byte values.
    for (std::size_t i = 0; i < sizeof(sun_vale::Farm); ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    auto* built = new (place) sun_vale::Farm(*game_, kLocation);
    EXPECT_FALSE(built->has_bouquets());
    storage_test::RecordingIndicator* shown = indicator("product_storage", "product_count");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->buttons_enabled) << "nothing stored, no bouquets: nothing to sell";
    // Placement new leaves destruction to the caller, and the destructor has to run before the
    // memory is released.
    built->~Farm();
    ::operator delete(place, alignment);
}
