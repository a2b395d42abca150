// Ridges: their node, anchor, draw order, obstacle, editing and record; the farm's ridge lists
// and planting.
#include "farm/field/ridge.h"

#include <gtest/gtest.h>

#include "farm/field/farm_fixtures.h"
#include "farm/field/obstacle.h"

using farm_field_test::FarmTest;
using farm_field_test::TestPlant;

namespace {

// The at-start ridges of the location, their count first.
void at_start_ridges(int count) {
    // The tests that use this call it before they first ask for farm(), so the farm finds the
    // count in place.
    items_test::set_common_property(std::string("root/locations/location_1/farm/ridges/at_start"), "ridges_count",
                                    std::to_string(count));
}

// The names keep the order of the list, which is what the tests of set_ridges() compare.
std::vector<std::string> ridge_plants(const sun_vale::Farm::RidgeList& ridges) {
    std::vector<std::string> names;
    for (const auto& ridge : ridges) names.push_back(ridge->vegetation_name());
    return names;
}

}  // namespace

TEST_F(FarmTest, ARidgeAnchorsAtItsPositionLessTheOffset) {
    at_start_ridges(1);
    location_ridge("at_start", 1, "100; 200", "60; 40");
    set(ridges_node("at_start") + "/ridge_1", "ridge_offset", "10; 20");
    // The anchor is (100 - 10, 200 - 20) = (90, 180); the size of 60 x 40 has no part in it.
    const auto ridge = farm().ridges().front();
    EXPECT_EQ(ridge->center_position(), sun_vale::Ridge::Point(90, 180));
    EXPECT_EQ(ridge->center_position_f(), sun_vale::Ridge::PointF(90.0f, 180.0f));
    EXPECT_EQ(ridge->draw_priority(), -9841);
    EXPECT_FALSE(ridge->hit_test({120, 220})) << "no animation, no hit";
}

// The document is edited while the farm exists, so the ridge, its obstacle and the grid must all
// follow a live change.
TEST_F(FarmTest, AResizedRidgeKeepsItsCentreAndTakesItsObstacleAlong) {
    at_start_ridges(1);
    location_ridge("at_start", 1, "100; 200", "60; 40");
    sun_vale::Farm& f = farm();
    const auto ridge = f.ridges().front();
    int moves = 0;
    f.set_ridge_moved_handler([&moves] { ++moves; });
    set(ridges_node("at_start") + "/ridge_1", "dimensions", "80; 40");
    // Twenty pixels more in width shift the position by half of that, ten; the height is
    // unchanged, and so is y.
    EXPECT_EQ(ridge->position(), sun_vale::Ridge::Point(110, 200));
    EXPECT_EQ(ridge->obstacle()->position(), sun_vale::Obstacle::Point(110, 200));
    EXPECT_EQ(ridge->obstacle()->dimensions(), sun_vale::Obstacle::Dimensions(80, 40));
    // The obstacle changes at once, but the grid takes up its new rectangle only in sync(), so
    // this must come before the cell is read.
    f.grid_map().sync();
    // The point tells the old rectangle from the new: x 170 is past 100 + 60 = 160 but within 110
    // + 80 = 190.
    const auto left = f.grid_map().cell_of({170, 220});
    EXPECT_FALSE(f.grid_map().is_free(left.column, left.row)) << "the obstacle blocks where the ridge is";
    // The handler is for a changed "position" only. A resize shifts the ridge too and still
    // doesn't call it.
    EXPECT_EQ(moves, 0);
    set(ridges_node("at_start") + "/ridge_1", "position", "300; 300");
    EXPECT_EQ(ridge->obstacle()->position(), sun_vale::Obstacle::Point(300, 300));
    EXPECT_EQ(moves, 1);
}

TEST_F(FarmTest, RidgeHoldersAreEditableOnTheirLocationsScreensOnly) {
    // A holder needs both: its own location must be the current one, and a screen that allows
    // editing must be shown.
    sun_vale::RidgeRectangleHolder holder("root/x/ridge_1", {0, 0}, {50, 50}, kLocation);
    sun_vale::RidgeRectangleHolder::set_current_location(kLocation);
    sun_vale::RidgeRectangleHolder::set_game_screen_shown(false);
    sun_vale::RidgeRectangleHolder::set_shop_screen_shown(false);
    EXPECT_FALSE(holder.is_editable());
    sun_vale::RidgeRectangleHolder::set_shop_screen_shown(true);
    EXPECT_TRUE(holder.is_editable());
    sun_vale::RidgeRectangleHolder::set_current_location("location_2");
    EXPECT_FALSE(holder.is_editable());
    // The location and the screen flags are static and shared by all holders, so they are put back
    // for the tests that run later.
    sun_vale::RidgeRectangleHolder::set_current_location("");
    sun_vale::RidgeRectangleHolder::set_shop_screen_shown(false);
}

// set_ridges(installed, for sale) deals out all the farm's ridges again, including those it
// removed before; what neither number covers goes to the removed list.
TEST_F(FarmTest, SetRidgesInstallsPlantedRidgesFirst) {
    at_start_ridges(2);
    set(ridges_node("not_installed"), "ridges_count", "3");
    sun_vale::Farm& f = farm();
    auto& for_sale = f.not_installed_ridges();
    (*std::next(for_sale.begin()))->set_vegetation(boost::make_shared<TestPlant>("rose"));
    // The test keeps its own pointer, so the plant can still be asked after its ridge has let it
    // go.
    auto tulip = boost::make_shared<TestPlant>("tulip");
    for_sale.back()->set_vegetation(tulip);
    EXPECT_EQ(f.ridges().size(), 2u);

    // Two ridges on the field and three for sale make five, and 4 + 2 asks for six.
    f.set_ridges(4, 2);
    EXPECT_EQ(f.ridges().size(), 2u) << "more asked for than there are: nothing changes";
    // The two planted ridges were both for sale, yet they take the two places ahead of the bare
    // ones already on the field.
    f.set_ridges(2, 0);
    EXPECT_EQ(ridge_plants(f.ridges()), (std::vector<std::string>{"rose", "tulip"}));
    EXPECT_EQ(f.removed_ridges().size(), 3u);
    EXPECT_TRUE(f.not_installed_ridges().empty());

    // All five are dealt out again: one on the field, one for sale, three removed.
    f.set_ridges(1, 1);
    EXPECT_EQ(ridge_plants(f.ridges()), (std::vector<std::string>{"rose"}));
    EXPECT_TRUE(tulip->is_removed()) << "a plant on a ridge left off the field is lost";
    EXPECT_EQ(f.not_installed_ridges().size(), 1u);
    EXPECT_EQ(f.removed_ridges().size(), 3u);
}

TEST_F(FarmTest, APlantGoesFirstToAFreeRidgeMadeForItsKind) {
    at_start_ridges(4);
    set(ridges_node("at_start") + "/ridge_3", "veg_name", "rose");
    sun_vale::Farm& f = farm();
    // The ridge is otherwise picked at random, and five rounds in a row would hit one of four by
    // luck only once in 1024 times.
    for (int round = 0; round < 5; ++round) {
        for (const auto& ridge : f.ridges()) ridge->set_vegetation(nullptr);
        auto rose = boost::make_shared<TestPlant>("rose");
        ASSERT_TRUE(f.plant_on_random_ridge(rose));
        // Two past the first is the third ridge, the one whose "veg_name" was set.
        EXPECT_EQ(rose->ridge(), std::next(f.ridges().begin(), 2)->get());
    }
    // The rose of the last round still stands on its ridge, so three lilies fill the other three.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.plant_on_random_ridge(boost::make_shared<TestPlant>("lily")));
    auto last = boost::make_shared<TestPlant>("lily");
    EXPECT_FALSE(f.plant_on_random_ridge(last)) << "every ridge carries a plant";
    // A failed planting must leave the plant without a ridge, so that it can be tried again, as it
    // is below.
    EXPECT_FALSE(last->ridge());
    // The ridge still holds the plant, which is only marked as removed, and that alone makes the
    // ridge count as empty.
    f.ridges().front()->vegetation()->set_removed();
    EXPECT_TRUE(f.has_empty_ridge());
    EXPECT_TRUE(f.plant_on_random_ridge(last)) << "a removed plant makes room";
}

TEST_F(FarmTest, TheShopListMovesARepeatedNameToTheEnd) {
    sun_vale::Farm& f = farm();
    f.add_buyable_vegetation("rose");
    f.add_buyable_vegetation("tulip");
    f.add_buyable_vegetation("rose");
    EXPECT_EQ(f.buy_vegetation_set(), (std::list<std::string>{"tulip", "rose"}));
    // Removing a name that is not on the list changes nothing.
    f.remove_buyable_vegetation("lily");
    f.remove_buyable_vegetation("tulip");
    EXPECT_EQ(f.buy_vegetation_set(), (std::list<std::string>{"rose"}));
}
