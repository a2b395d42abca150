// The well: filling over time after its delay, a use moving what the water storage has room
// for, and the full well at each day's start.
#include "farm/shop/well_obj.h"

#include <gtest/gtest.h>

#include "farm/rules/game.h"
#include "farm/rules/game_events.h"
#include "farm/shop/storage_fixtures.h"

namespace {

// Keeps the count of each water_from_well event in order, so a test can check both how much moved
// and that a refused use sent nothing.
class WellEvents : public sun_vale::GameEventsListener {
public:
    void water_from_well(std::int32_t count, const sun_vale::EventPosition&, sun_vale::Game&) override {
        counts.push_back(count);
    }
    std::vector<std::int32_t> counts;
};

class WellObjTest : public storage_test::StorageTest {
protected:
    // A well of capacity 10 at level 1 and a water storage of the given capacity.
    sun_vale::WellObj& well_with(const char* delay, const char* fill_time, int storage_capacity) {
        // The level data has to be written before the buildings load it. The water storage is
        // loaded as well, because a use of the well depends on the room there.
        levels("well", {10});
        set(level_node("well", 1), "delay", delay);
        set(level_node("well", 1), "fill_time", fill_time);
        levels("water_storage", {storage_capacity});
        farm().water_storage().load_levels();
        sun_vale::WellObj& well = farm().well();
        well.set_level(1);
        well.load_levels();
        record_sounds(well);
        // Each call adds the listener again while the destructor removes it once, so call
        // well_with once in a test.
        game_->events().add_listener(&events);
        return well;
    }
    ~WellObjTest() override {
        // events is destroyed before the base class resets the game, so it must leave the game's
        // listeners here.
        if (game_) game_->events().remove_listener(&events);
    }
    WellEvents events;
};

}  // namespace

TEST_F(WellObjTest, TheWellFillsOverItsFillTime) {
    sun_vale::WellObj& well = well_with("1", "100", 10);
    // 25 of 100 seconds at capacity 10 is 2.5, rounded to 3. Had the delay of 1 been taken off
    // first, 2.4 would round to 2, so a new well starts filling at once.
    well.update_building(25.0f);
    EXPECT_EQ(well.water_in_well(), 3) << "trunc(2.5 + 0.5)";
    well.update_progress();
    EXPECT_EQ(well.level_settings(1)->fill, 3);
    // 25 + 80 would be 105 seconds, which is held at the fill time of 100 and so at 10 water.
    well.update_building(80.0f);
    EXPECT_EQ(well.water_in_well(), 10);
    EXPECT_FLOAT_EQ(well.filled_time(), 100.0f) << "never above the fill time";
}

TEST_F(WellObjTest, AUseMovesWhatTheStorageHasRoomForAndEmptiesTheWell) {
    sun_vale::WellObj& well = well_with("5", "1", 10);
    // With 6 of 10 in the storage there is room for 4. The full well gives those 4 and loses its
    // other 6, so the event reports 4 and the well ends at zero.
    add_water(6);
    well.on_new_day();
    // Cursor 2 shows that a use would work; 0 below shows that it would be refused.
    EXPECT_EQ(well.cursor(), 2);
    EXPECT_TRUE(well.use_well({1, 2}));
    EXPECT_EQ(water(), 10);
    EXPECT_EQ(well.water_in_well(), 0);
    EXPECT_FLOAT_EQ(well.delay_left(), 5.0f);
    EXPECT_EQ(events.counts, std::vector<std::int32_t>{4});
    EXPECT_EQ(sounds, std::vector<std::string>{"data/sounds/well_use"});

    well.on_new_day();
    EXPECT_EQ(well.cursor(), 0) << "the storage is full";
    EXPECT_FALSE(well.use_well({1, 2}));
    EXPECT_EQ(well.water_in_well(), 10) << "the well keeps its water";
    // 13 water in a storage of 10 makes the room negative, which must count as none and not move
    // water backwards.
    add_water(3);
    EXPECT_FALSE(well.use_well({1, 2})) << "an over-full storage has no room either";
    EXPECT_EQ(water(), 13);
    EXPECT_EQ(events.counts.size(), 1u);
}

TEST_F(WellObjTest, AfterAUseTheWellWaitsItsDelayThenRefills) {
    // A storage of 100 has room for both uses of 10 in this test.
    sun_vale::WellObj& well = well_with("30", "60", 100);
    well.on_new_day();
    ASSERT_TRUE(well.use_well({0, 0}));
    // 29 seconds stay inside the delay of 30. The next 61 finish it and then give the full 60 of
    // filling, 90 in all.
    for (int n = 0; n < 29; ++n) well.update_building(1.0f);
    EXPECT_EQ(well.water_in_well(), 0);
    for (int n = 0; n < 61; ++n) well.update_building(1.0f);
    EXPECT_EQ(well.water_in_well(), 10) << "full 90 s after the use";

    ASSERT_TRUE(well.use_well({0, 0}));
    // The use has just started a new delay of 30. The new day clears it as well as filling the
    // well.
    well.reload_for_new_day();
    EXPECT_EQ(well.water_in_well(), 10) << "full at each day's start";
    EXPECT_FLOAT_EQ(well.delay_left(), 0.0f);
}

TEST_F(WellObjTest, AZeroFillTimeHoldsNothing) {
    // A fill time of zero cannot be divided by. The fraction is taken as 0, so the well stays
    // empty and a use has nothing to move.
    sun_vale::WellObj& well = well_with("1", "0", 10);
    well.update_building(5.0f);
    EXPECT_FLOAT_EQ(well.fill_fraction(1), 0.0f);
    EXPECT_EQ(well.water_in_well(), 0);
    EXPECT_FALSE(well.use_well({0, 0}));
}
