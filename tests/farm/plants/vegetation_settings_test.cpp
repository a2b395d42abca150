// A plant type's settings: the defaults of an empty node, the upgrade targets, the drawn upgrade
// time and live edits.
#include <gtest/gtest.h>

#include "farm/base/difficulty_table.h"
#include "platform/random.h"
#include "vegetation_fixtures.h"

namespace {

using vegetation_test::VegetationTest;
using VegetationSettingsTest = VegetationTest;

TEST_F(VegetationSettingsTest, AnEmptyTypeNodeGivesTheDefaults) {
    // The type "bare" gets no settings in this test, so the values below are the fallbacks a
    // designer gets by leaving an attribute out. The upgrade price of 20 follows from the default
    // price of 10, doubled.
    sun_vale::Vegetation plant("bare", kLocation);
    EXPECT_EQ(plant.hunger_min(), 25);
    EXPECT_EQ(plant.hunger_max(), 70);
    EXPECT_EQ(plant.max_life(), 10.0f);
    EXPECT_EQ(plant.life(), 10.0f);
    EXPECT_EQ(plant.base_life(), 10.0f);
    EXPECT_EQ(plant.price_sell(), 5);
    EXPECT_EQ(plant.price(), 10);
    EXPECT_EQ(plant.upgrade_price(), 20);
    EXPECT_EQ(plant.exp_for_pour(), 2);
    EXPECT_EQ(plant.height(), 300.0f);
    EXPECT_EQ(plant.base_height(), 300.0f);
    EXPECT_EQ(plant.functions(), "normal; producing");
    EXPECT_EQ(plant.art_folder(), "data/vegetations_a3d/bare");
    EXPECT_EQ(plant.a3d_path("bare"), "data/vegetations_a3d/bare/bare.a3d");
    EXPECT_TRUE(plant.upgrade_targets().empty());
    EXPECT_FALSE(plant.upgrade_has_choice());
    EXPECT_EQ(plant.upgrade_time(), -1.0f) << "no bounds, no upgrade time";
    EXPECT_EQ(plant.for_pour_dim_add(), sun_vale::Vegetation::Dimensions(0, 80));
    EXPECT_TRUE(plant.can_sell() && plant.can_attack() && plant.can_buy_upgrade() && plant.own_folder());
    EXPECT_EQ(plant.location(), kLocation);
    EXPECT_EQ(plant.type_name(), "vegetation");
}

TEST_F(VegetationSettingsTest, TargetsPricesAndEditsFollowTheDocument) {
    // The list is split at the semicolon and the blanks around the names are dropped. Two names
    // make a choice, while a single one, like the tulip's, is a target without a choice.
    type("rose", "upgrade_to_vegetation", "rose2 ; rose3");
    type("rose", "price_buy", "15");
    type("tulip", "upgrade_to_vegetation", "tulip2");
    sun_vale::Vegetation rose("rose", kLocation);
    EXPECT_EQ(rose.upgrade_targets(), (std::vector<std::string>{"rose2", "rose3"}));
    EXPECT_TRUE(rose.upgrade_has_choice());
    EXPECT_EQ(rose.upgrade_price(), 30) << "twice the buy price";
    sun_vale::Vegetation tulip("tulip", kLocation);
    EXPECT_EQ(tulip.upgrade_targets(), (std::vector<std::string>{"tulip2"}));
    EXPECT_FALSE(tulip.upgrade_has_choice());

    // The edit comes after the plant was made, so height and base height must follow the document
    // and not a value copied at construction.
    type("rose", "height", "120");
    EXPECT_EQ(rose.height(), 120.0f) << "a designer's edit reaches the plant";
    EXPECT_EQ(rose.base_height(), 120.0f);
}

TEST_F(VegetationSettingsTest, TheUpgradeTimeIsDrawnBetweenTheBoundsTimesTheDifficulty) {
    type("rose", "upgrade_time_min", "10");
    type("rose", "upgrade_time_max", "20");
    set("root/difficult/dif_0_casual", "pour_count", "2");
    // The pour count is set before the table is built, and the table is installed before any plant
    // is made, because the plant draws its upgrade time when it is constructed. With a factor of 2
    // the bounds 10 and 20 become 20 and 40.
    sun_vale::DifficultyTable table;
    sun_vale::set_difficulty_table(&table);
    // The time is random, so several plants are made to give a value outside the bounds more
    // chances to show. A new plant has its whole time left, hence the equal total.
    for (int i = 0; i < 20; ++i) {
        sun_vale::Vegetation rose("rose", kLocation);
        EXPECT_GE(rose.upgrade_time(), 20.0f);
        EXPECT_LE(rose.upgrade_time(), 40.0f);
        EXPECT_EQ(rose.upgrade_time(), rose.upgrade_time_total());
    }
    // A type without bounds keeps "no upgrade time" under any difficulty: a scaled -1 would
    // count as an upgrade time over at the first step.
    sun_vale::Vegetation bare("bare", kLocation);
    EXPECT_EQ(bare.upgrade_time(), -1.0f);
    // The table is a local variable and the setter takes its address, so the pointer has to be
    // cleared before the test returns. The checks above are EXPECT ones, which let the test run on
    // to this line after a failure.
    sun_vale::set_difficulty_table(nullptr);
}

TEST_F(VegetationSettingsTest, EqualBoundsGiveTheirTimeAndStillTakeADraw) {
    type("rose", "upgrade_time_min", "140");
    type("rose", "upgrade_time_max", "140");
    // The run from seed 7 is played once to learn its second number, then restarted. The plant
    // should use up the first number, so the next draw gives the second. If equal bounds skipped
    // the draw, the first would come out here, and later random results would shift with a type's
    // bounds.
    platform::srand(7);
    platform::rand();
    const int second = platform::rand();
    platform::srand(7);
    sun_vale::Vegetation rose("rose", kLocation);
    EXPECT_EQ(rose.upgrade_time(), 140.0f);
    EXPECT_EQ(platform::rand(), second) << "the plant took one number from the random run";
}

}  // namespace
