// Bonuses by name: fresh copies, unknown names skipped, water up to the storage's capacity, and
// the farm-wide product and pour gifts.
#include "farm/pests/bonus.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/plants/product.h"
#include "farm/plants/water.h"
#include "pests_fixtures.h"

namespace {

// Sets up two ridges for the farm-wide gifts and a water storage that is full at two units, small
// enough for three gifts to overflow it.
class BonusTest : public pests_test::PestsTest {
protected:
    BonusTest() {
        ridges(2);
        location_ridge("at_start", 1, "100; 300", "48; 30");
        location_ridge("at_start", 2, "300; 300", "48; 30");
        storage_levels(kLocation, "water_storage", 1, 2);
    }
    std::int32_t water_count() {
        // The water made here is just a key: it picks the inventory that holds its kind and is
        // then counted there, without being added.
        const sun_vale::Water water;
        return game_->inventory_manager(water).items_count(water);
    }
};

TEST_F(BonusTest, EachRequestGetsAFreshBonusAndUnknownNamesGetNone) {
    sun_vale::BonusCreator& creator = game_->bonus_creator();
    for (const char* name : {"add_water", "new_product_all", "pour_all"}) {
        const auto first = creator.create_bonus(name);
        const auto second = creator.create_bonus(name);
        ASSERT_TRUE(first && second) << name;
        EXPECT_NE(first, second);
        EXPECT_STREQ(first->name(), name);
    }
    EXPECT_FALSE(creator.create_bonus("no_such_bonus"));
}

TEST_F(BonusTest, WaterStopsAtTheCapacityAndUnknownNamesAreSkipped) {
    farm();
    // The count goes 1, 2 and stays at 2. The unknown name sits after the first water, so a list
    // that stopped there would end at 1.
    sun_vale::apply_bonuses(*game_, {"add_water", "no_such_bonus", "add_water", "add_water"});
    EXPECT_EQ(water_count(), 2) << "the third finds the storage full";
}

TEST_F(BonusTest, NewProductsGrowOnlyInFreeSlotsAndPourAllWatersEveryPlant) {
    auto full = plant_on(farm().ridges().front());
    auto room = plant_on(farm().ridges().back());
    // The other plant keeps the fixture's default of no free slot, so one call covers both cases;
    // the slot number comes back in the product's name "@1".
    room->free_slot = 1;
    sun_vale::apply_bonuses(*game_, {"new_product_all", "pour_all"});
    EXPECT_TRUE(full->added_products.empty());
    EXPECT_EQ(room->added_products, (std::vector<std::string>{"@1"}));
    EXPECT_EQ(full->pours, 1);
    EXPECT_EQ(room->pours, 1);
}

}  // namespace
