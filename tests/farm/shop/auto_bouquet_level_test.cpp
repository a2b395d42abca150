// The automatic bouquet level: thresholds, progress, the record.
#include "farm/shop/auto_bouquet_level.h"

#include <gtest/gtest.h>

#include <sstream>

#include "farm/plants/items_fixtures.h"
#include "quill/io/stream.h"

namespace {

// Checks how a running total of sales turns into a level, against thresholds held in the live data
// tree. Each test writes the thresholds first, then builds the level object, feeds it with inc and
// reads back level, remainder and progress. The total is the only lasting state: the level is
// derived from it and from the thresholds in force, both after an edit of the data and after
// loading a record.
class AutoBouquetLevelTest : public items_test::ItemsTest {};

const char* const kNode = "root/auto_bouquet_level/location_1";

TEST_F(AutoBouquetLevelTest, ThresholdsTurnTheTotalIntoLevels) {
    set(kNode, "levels_array", "10; 20; 30");
    // Each number is the cost of one step, not a running sum, so the levels are reached at totals
    // of 10, 30 and 60.
    sun_vale::AutoBouquetLevel level("location_1");
    EXPECT_EQ(level.levels_count(), 3);
    // 35 pays for 10 and 20 and leaves 5 towards the third step of 30, hence 25 left.
    level.inc(35);
    EXPECT_EQ(level.level(), 2);
    EXPECT_EQ(level.left_to_next_level(), 25);
    EXPECT_FLOAT_EQ(level.progress(), 5.0f / 30.0f);
    EXPECT_FALSE(level.is_completed());
    level.inc(0);
    EXPECT_EQ(level.level(), 2);
    EXPECT_EQ(level.total(), 35);
    // 35 + 25 = 60 lands exactly on the last threshold, and reaching it counts as passing it.
    level.inc(25);
    EXPECT_EQ(level.level(), 3);
    EXPECT_TRUE(level.is_completed());
    EXPECT_EQ(level.left_to_next_level(), 0);
    EXPECT_FLOAT_EQ(level.progress(), 0.0f);

    set(kNode, "levels_array", "100");
    // The total of 60 is kept, but a single step of 100 is not yet paid for, so the same object
    // goes back from complete to level 0 with 60/100 done.
    EXPECT_EQ(level.level(), 0) << "an edit of the thresholds recomputes at once";
    EXPECT_FLOAT_EQ(level.progress(), 0.6f);
}

TEST_F(AutoBouquetLevelTest, NoNumbersMeanCompleteFromTheStart) {
    set(kNode, "levels_array", "none");
    sun_vale::AutoBouquetLevel level("location_1");
    EXPECT_TRUE(level.is_completed());
    EXPECT_EQ(level.left_to_next_level(), 0);
    EXPECT_FLOAT_EQ(level.progress(), 0.0f);
}

TEST_F(AutoBouquetLevelTest, LoadingRestoresTheTotalAndRecomputesWithTheCurrentThresholds) {
    set(kNode, "levels_array", "10;20");
    std::stringbuf buffer;
    {
        sun_vale::AutoBouquetLevel level("location_1");
        level.inc(12);
        quill::io::OStream out(&buffer);
        level.save(out);
    }
    set(kNode, "levels_array", "5;5");
    sun_vale::AutoBouquetLevel read("location_1");
    quill::io::IStream in(&buffer);
    // 12 was level 1 under 10;20 when saved. Under 5;5 it pays both steps, so level 2 shows that
    // the saved level is not trusted over the data.
    read.load(in);
    EXPECT_EQ(read.total(), 12);
    EXPECT_EQ(read.level(), 2);
}

}  // namespace
