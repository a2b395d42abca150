// The farm's day: its clock and end, the day loop, the day's preparation and start, and the
// weather with its rain.
#include <gtest/gtest.h>

#include "farm/base/visuals/visual_object.h"
#include "farm/effects/drop_product_controller.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/rain.h"
#include "farm/field/ridge.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/product.h"
#include "farm/plants/water.h"
#include "platform/random.h"

using farm_field_test::FarmTest;
using farm_field_test::TestPlant;

namespace {

// Takes a place in the farm's effect list and draws nothing, so a test can tell from the list's
// size alone whether the farm has dropped its effects.
class FarmDayEffect : public sun_vale::VisualObject {
public:
    std::int32_t draw_priority() override { return 0; }
    void draw(Brio::Graphics&) override {}
};

}  // namespace

TEST_F(FarmTest, FinishingTheDayEndsItAtTheNextStep) {
    farm_node("time=\"60\"");
    sun_vale::Farm& f = farm();
    f.mutable_visual_effects().push_back(boost::make_shared<FarmDayEffect>());
    // An ordinary step takes its second off the clock, 60 - 1 = 59, and leaves the effect in
    // place, so the later loss of the effect is down to the day's end.
    f.field_step(1.0f);
    EXPECT_FLOAT_EQ(f.time_left(), 59.0f);
    EXPECT_EQ(f.visual_effects().size(), 1u);
    // Two stages are checked: the time counts as up straight after this call, while the effects go
    // in the next field step, however short it is.
    f.finish_day();
    EXPECT_TRUE(f.is_time_up());
    f.field_step(0.01f);
    // The end of the time and day_finished() are separate answers: this one is still false after
    // the step that closed the field's effects.
    EXPECT_FALSE(f.day_finished());
    EXPECT_FLOAT_EQ(f.time_left(), 0.0f);
    EXPECT_TRUE(f.visual_effects().empty());
}

TEST_F(FarmTest, TheDayLoopRestartsTheClockAndRefillsTheWater) {
    farm_node("time=\"2\"");
    storage_levels(kLocation, "water_storage", 1, 3);
    sun_vale::Farm& f = farm();
    f.set_day_loop(true);
    // Two days are set so that a single passed day start shows as 1; with one day set, one start
    // and several could look alike.
    f.bug_arriver().set_no_bugs_days(2);
    f.update(1.5f);
    EXPECT_FLOAT_EQ(f.time_left(), 0.5f);
    // The clock holds 0.5 s and the step is 1.0 s, so it overshoots by 0.5 s. The new day still
    // begins with the full 2.0 s: the overshoot is not taken off it.
    f.update(1.0f);
    EXPECT_FLOAT_EQ(f.time_left(), 2.0f) << "the clock never stays at 0";
    EXPECT_FALSE(f.is_time_up());
    EXPECT_EQ(f.inventory_manager().items_count(sun_vale::Water(kLocation)), 3) << "filled up to the capacity";
    EXPECT_EQ(f.bug_arriver().no_bugs_days(), 1) << "the waves heard one day start";

    f.set_no_want_water_mode(true);
    // The storage is emptied by hand, so water found after the next step could come only from a
    // refill, which this mode must prevent.
    f.inventory_manager().remove(sun_vale::Water(kLocation), 3);
    f.update(2.0f);
    EXPECT_EQ(f.inventory_manager().items_count(sun_vale::Water(kLocation)), 0);
    f.set_day_loop(false);
    // With the loop off, a step of 2.5 s is longer than a whole day of 2 s, so the clock runs out
    // wherever the last step left it.
    f.update(2.5f);
    EXPECT_TRUE(f.is_time_up());
}

TEST_F(FarmTest, PreparingADayClearsTheFieldAndRenewsThePlants) {
    farm_node("time=\"60\"");
    sun_vale::Farm& f = farm();
    auto kept = boost::make_shared<TestPlant>("rose");
    auto gone = boost::make_shared<TestPlant>("tulip");
    gone->set_removed();
    f.ridges().front()->set_vegetation(kept);
    f.ridges().back()->set_vegetation(gone);
    // The number a blocker gets is also the key its item is filed under, so clearing the field has
    // to empty both the item maps and the grid.
    const std::int32_t drop = f.grid_map().add_round_blocker({480, 300}, 10);
    const std::int32_t prize = f.grid_map().add_round_blocker({600, 300}, 10);
    f.mutable_dropped_items()[drop] = boost::make_shared<TestPlant>("shell");
    f.mutable_prizes()[prize] = boost::make_shared<TestPlant>("gold_small");
    // The test keeps its own pointer to the fall and can still ask whether it was finished after
    // the farm has let go of the flying product.
    const auto fall = boost::make_shared<sun_vale::DropProductController>(
        sun_vale::DropProductController::Point(0, 0), sun_vale::DropProductController::Point(240, 150));
    const std::int32_t lying = f.grid_map().add_round_blocker({240, 150}, 10);
    f.mutable_flying_products().emplace_back(fall, nullptr, boost::make_shared<sun_vale::Product>(),
                                             quill::math::Point2<float>(0.0f, 0.0f), lying);
    f.set_timed_bouquet_decided(true);

    f.prepare_day();
    EXPECT_TRUE(f.dropped_items().empty());
    EXPECT_TRUE(f.prizes().empty());
    EXPECT_TRUE(f.grid_map().round_blockers().empty());
    EXPECT_TRUE(f.flying_products().empty());
    EXPECT_TRUE(fall->is_finished());
    EXPECT_EQ(kept->restart_count(), 1);
    // The plant notes its restart count when its effects run: 1 means the renewal came first, 0
    // would mean the effects did, and -1 that they never ran.
    EXPECT_EQ(kept->effects_after_restarts, 1) << "the effect pass follows the renewal";
    EXPECT_EQ(gone->restart_count(), 0);
    EXPECT_FALSE(f.ridges().back()->vegetation()) << "a removed plant leaves its ridge";
    EXPECT_FALSE(f.timed_bouquet_decided());

    // The weather chosen by prepare_day is dropped again here, so a start has to be followed by a
    // preparation before the weather can be relied on.
    f.start_new_day();
    EXPECT_EQ(kept->restart_count(), 1) << "the start of a day restarts no plant";
    EXPECT_EQ(f.days_played(), 1);
    EXPECT_TRUE(f.new_day_flag());
    EXPECT_FALSE(f.weather_chosen());
}

TEST_F(FarmTest, TheFirstFiveDaysAreNormal) {
    farm_node("time=\"60\"");
    sun_vale::Farm& f = farm();
    // A fixed seed makes the weather draws the same in each run.
    platform::srand(7);
    for (int day = 0; day < 12; ++day) {
        // The start comes before the preparation because it leaves the weather unchosen; in the
        // other order the check below would find no weather.
        f.start_new_day();
        f.prepare_day();
        EXPECT_TRUE(f.weather_chosen());
        // Only days numbered below 5 must have weather 0. Later days may draw anything, so for
        // them the loop checks just that a choice was made.
        if (game_->day() < 5) {
            EXPECT_EQ(f.weather(), 0) << "day " << game_->day();
        }
        game_->next_day();
    }
}

TEST_F(FarmTest, RainFallsInsideItsBounds) {
    farm_node("time=\"60\"");
    // Equal minimum and maximum values take chance out of the plan: rain starts at 2 s and lasts 5
    // s, so it falls from 2 s to 7 s.
    const std::string node = std::string("root/rain/") + kLocation + "/wheather/normal";
    set(node, "koef_rain_be", "1");
    set(node, "time_start_min_rain", "2");
    set(node, "time_start_max_rain", "2");
    set(node, "time_lenght_min_rain", "5");
    set(node, "time_lenght_max_rain", "5");
    set("root/rain", "count_drops", "50");
    sun_vale::Farm& f = farm();
    f.create_controls(nullptr);
    EXPECT_TRUE(f.rain_today());
    std::vector<bool> raining;
    for (int tenth = 1; tenth <= 80; ++tenth) {
        f.update_rain(0.1f);
        // Entry n holds the state after n + 1 tenths of a second, so entry 18 stands for 1.9 s and
        // entry 71 for 7.2 s. The entries checked keep clear of the exact bounds at 2 s and 7 s,
        // where the rounding of summed tenths could tip the answer.
        raining.push_back(f.is_raining());
    }
    EXPECT_FALSE(raining[18]) << "1.9 s";
    EXPECT_TRUE(raining[25]) << "2.6 s";
    EXPECT_TRUE(raining[68]) << "6.9 s";
    EXPECT_FALSE(raining[71]) << "7.2 s";
    // The plan is used up once its rain has passed, so this turns false within the same day.
    EXPECT_FALSE(f.rain_today());

    set(node, "koef_rain_be", "0");
    f.create_controls(nullptr);
    EXPECT_FALSE(f.rain_today()) << "a new plan each time the screen is built";
}
