// The helper creature: growth, hunger and food, clicks and whistles, its walk and its record.
#include "farm/pests/helper.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "farm/field/farm.h"
#include "helper_fixtures.h"
#include "quill/exception.h"
#include "quill/io/stream.h"

namespace {

using helper_test::clock_ms;
using sun_vale::WayMap;

// Follows the helper through growth, hunger, clicks, walking and saving, with time supplied by the
// test. Two clocks are at work: waits after clicks and whistles are read from the hand-moved
// millisecond clock, while hunger runs down by the seconds passed to update. Moving one does not
// move the other, so a test advances whichever its rule depends on. Walk tests hand the helper a
// ready path and call walk directly, and record tests write bytes into memory and load them into a
// second helper.
class HelperCreatureTest : public helper_test::HelperTest {};

TEST_F(HelperCreatureTest, GrowsWithItsLevelOverTheEndLevel) {
    struct Row {
        const char* start_level;
        const char* end_level;
        int level;
        float scale;
    };
    // Between the two levels the scale is 0.6 + 0.4 * (level - start) / end. For start 5, end 20
    // and level 20 that is 0.6 + 0.4 * 15 / 20 = 0.9, so full size comes only with level 21. Below
    // the start level it stays at 0.6.
    const Row rows[] = {
        {"0", "20", 0, 0.6f},
        {"0", "20", 10, 0.8f},
        {"0", "20", 20, 1.0f},
        {"0", "20", 25, 1.0f},
        {"5", "20", 4, 0.6f},
        {"5", "20", 20, 0.9f},
        {"5", "20", 21, 1.0f},
        // The range divides by the end level: 0 would divide by zero.
        {"0", "0", 0, 1.0f},
    };
    for (const Row& row : rows) {
        setting("start_level_size", row.start_level);
        setting("end_level_size", row.end_level);
        helper->set_level(row.level);
        EXPECT_NEAR(helper->scale(), row.scale, 1e-5f)
            << row.start_level << ".." << row.end_level << " at " << row.level;
    }
}

TEST_F(HelperCreatureTest, HungerRefillsWithinItsRangeTenTimesLongerWhenCasual) {
    for (const int difficulty : {0, 1}) {
        game_->set_difficulty(difficulty);
        const float low = difficulty == 0 ? 250.0f : 25.0f;
        const float high = difficulty == 0 ? 700.0f : 70.0f;
        // Each extreme starts at the opposite end of the range, so the first draws replace them.
        float least = high, most = low;
        // With evenly spread values the chance that 300 draws all miss the lowest tenth is 0.9 to
        // the power 300, about 2 in 10^14, so the range checks below do not fail by bad luck.
        for (int i = 0; i < 300; ++i) {
            helper->refill_hunger();
            EXPECT_FLOAT_EQ(helper->hunger(), helper->hunger_full());
            least = std::min(least, helper->hunger());
            most = std::max(most, helper->hunger());
        }
        EXPECT_GE(least, low);
        EXPECT_LE(most, high);
        EXPECT_LT(least, low + (high - low) * 0.1f) << "the whole range is used";
        EXPECT_GT(most, high - (high - low) * 0.1f);
    }
}

TEST_F(HelperCreatureTest, WantsWaterOncePerRefillAndIsExhaustedWhenHungerRunsOut) {
    game_->set_difficulty(1);
    helper->update(0.01f);
    EXPECT_EQ(events.refills, 1) << "attached hungry: refilled at the first update";
    const float full = helper->hunger_full();
    // The steps use up a little over 60 percent of the supply, which is past the point where the
    // helper asks for water but before exhaustion.
    for (float t = 0; t < full * 0.6f; t += 0.5f) helper->update(0.5f);
    EXPECT_TRUE(helper->wants_water());
    EXPECT_EQ(events.hungry, 1) << "once, however many updates follow";

    helper->feed();
    helper->update(0.01f);
    EXPECT_EQ(events.refills, 2);
    EXPECT_FALSE(helper->wants_water());
    // Runs about a second past the full amount. The request for water is passed on the way and is
    // counted once more, making two.
    for (float t = 0; t < helper->hunger_full() + 1.0f; t += 0.5f) helper->update(0.5f);
    EXPECT_EQ(events.hungry, 2);
    EXPECT_TRUE(helper->is_exhausted());
    EXPECT_FALSE(helper->can_be_clicked());
}

TEST_F(HelperCreatureTest, OnlyAWellFedHelperIsBoostedByAClickAndWhistlesWaitASecond) {
    EXPECT_FALSE(helper->can_be_clicked()) << "15 s since it was made have not passed";
    clock_ms() += 15001;
    ASSERT_TRUE(helper->can_be_clicked());
    EXPECT_FALSE(helper->is_boosted());
    helper->on_click();
    EXPECT_TRUE(helper->is_boosted());
    EXPECT_FALSE(helper->can_be_clicked());
    // The boost is over at exactly 5000 ms, whereas the whistle's wait further down still holds at
    // exactly 1000.
    clock_ms() += 5000;
    EXPECT_FALSE(helper->is_boosted());

    // Another 15 seconds rule out the wait after a click, so the refusal below is due to hunger
    // alone.
    clock_ms() += 15001;
    helper->refill_hunger();
    helper->update(helper->hunger() * 0.6f);
    ASSERT_TRUE(helper->wants_water());
    EXPECT_FALSE(helper->can_be_clicked()) << "a hungry helper is fed, not boosted";

    EXPECT_TRUE(helper->can_whistle());
    helper->whistle();
    EXPECT_FALSE(helper->can_whistle());
    EXPECT_TRUE(helper->is_busy());
    clock_ms() += 1000;
    EXPECT_FALSE(helper->can_whistle()) << "1000 ms is not more than a second";
    clock_ms() += 1;
    EXPECT_TRUE(helper->can_whistle());
    helper->fire_attack();
    EXPECT_FALSE(helper->can_whistle()) << "the fire button waits as the whistle does";
}

// Puts the helper on cell (10, 10), facing right, on a grid without its own mark. The check that
// columns and rows 9 to 16 are free means that a blocked cell in these tests is one the test
// blocked itself. The boost is waited out because the step lengths below are computed for the
// plain walking speed.
class HelperWalkTest : public helper_test::HelperTest {
protected:
    void SetUp() override {
        HelperTest::SetUp();
        clock_ms() += 6000;  // past the boost every new helper starts with
        helper->unmark_grid();
        helper->position() = origin(10, 10);
        helper->set_direction(1);
        for (int column = 9; column <= 16; ++column)
            for (int row = 9; row <= 16; ++row) ASSERT_TRUE(grid().is_free(column, row)) << column << ", " << row;
    }
    WayMap& grid() { return farm().grid_map(); }
    // A radius of 1 at the cell's origin blocks that cell but leaves its neighbours free, which
    // the search for a replacement cell relies on.
    void block(int column, int row) { grid().add_round_blocker(grid().cell_origin(column, row), 1); }
};

TEST_F(HelperWalkTest, ALongStepEndsExactlyOnTheLastCell) {
    auto& target = target_with_path({{11, 10}, {12, 11}});
    // A hundred seconds would carry the helper far beyond the two cells; what is left of the step
    // is dropped at the end of the path.
    helper->walk(100.0f);
    EXPECT_TRUE(target.path().empty());
    EXPECT_EQ(helper->position(), origin(12, 11));
    EXPECT_EQ(helper->direction(), 7) << "turned toward the last cell, right and below";
}

TEST_F(HelperWalkTest, AShortStepMovesTowardTheFirstCell) {
    auto& target = target_with_path({{11, 10}});
    const float cell = origin(11, 10).x - origin(10, 10).x;
    // At 100 pixels a second this time covers a quarter of a cell. The path keeps its cell until
    // the helper has reached it.
    helper->walk(cell * 0.25f / 100.0f);
    EXPECT_NEAR(helper->position().x, origin(10, 10).x + cell * 0.25f, 1e-3f);
    EXPECT_EQ(target.path().size(), 1u);
}

TEST_F(HelperWalkTest, ABlockedFirstCellIsReplacedNearbyAndABlockedLaterCellStopsTheWalk) {
    block(14, 14);
    auto& first = target_with_path({{14, 14}});
    // The tiny step covers a tenth of a pixel, so the replacement cell is still in the path to be
    // looked at.
    helper->walk(0.001f);
    ASSERT_EQ(first.path().size(), 1u);
    EXPECT_EQ(first.path().front(), WayMap::NodeIndex(14, 15)) << "the first free cell of the nearest ring";

    block(12, 10);
    // The blocked cell is second here, so it is not replaced: the walk ends on (11, 10), and the
    // free cell behind it is dropped from the path too.
    auto& later = target_with_path({{11, 10}, {12, 10}, {13, 10}});
    helper->walk(100.0f);
    EXPECT_TRUE(later.path().empty());
    EXPECT_EQ(helper->position(), origin(11, 10)) << "stopped on the last free cell reached";
}

// The inner block destroys the stream before the buffer is read, so the returned bytes include
// anything written at its end.
std::string helper_record(const std::function<void(quill::io::OStream&)>& write) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        write(out);
    }
    return buffer.str();
}

void load_helper(sun_vale::Helper& helper, const std::string& bytes) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    // Turns stream errors into exceptions, so a damaged record shows up as a throw instead of a
    // state that the caller would have to ask for.
    in.exceptions(quill::io::bad | quill::io::fail | quill::io::skipped);
    helper.load(in);
}

TEST_F(HelperCreatureTest, ItsRecordRoundTripsAndAnOldOneKeepsWhatItLacks) {
    helper->position() = {12.5f, 40.0f};
    helper->set_direction(6);
    helper->refill_hunger();
    helper->set_fire_countdown(3.0f);
    const float hunger = helper->hunger();
    const std::string saved = helper_record([&](quill::io::OStream& out) { helper->save(out); });

    sun_vale::Helper copy(sun_vale::StopwatchClock{&helper_test::clock_now, 1000});
    load_helper(copy, saved);
    EXPECT_EQ(copy.position(), sun_vale::Helper::PointF(12.5f, 40.0f));
    EXPECT_EQ(copy.direction(), 6);
    EXPECT_FLOAT_EQ(copy.hunger(), hunger);
    EXPECT_FLOAT_EQ(copy.hunger_full(), hunger);
    EXPECT_FLOAT_EQ(copy.fire_countdown(), 3.0f);

    // The oldest layout in order: version 0, x, y, grid mark, direction and the exhausted flag. It
    // is loaded into the copy that already holds hunger and a fire countdown, which shows that
    // values absent from the record are left alone.
    const std::string old = helper_record([](quill::io::OStream& out) {
        out.write_int(std::int32_t{0});
        out.write_int(7.0f);
        out.write_int(9.0f);
        out.write_int(std::int32_t{3});
        out.write_int(std::int32_t{2});
        out.write_bool(true);
    });
    load_helper(copy, old);
    EXPECT_EQ(copy.position(), sun_vale::Helper::PointF(7.0f, 9.0f));
    EXPECT_EQ(copy.grid_mark(), 3);
    EXPECT_EQ(copy.direction(), 2);
    EXPECT_TRUE(copy.is_exhausted());
    EXPECT_FLOAT_EQ(copy.hunger(), hunger) << "a version-0 record has no hunger";
    EXPECT_FLOAT_EQ(copy.fire_countdown(), 3.0f);
}

// The position becomes the cell and the spot of its animations: a record whose position is no
// number or none an integer holds is damaged, as a bad count is, and the helper keeps its own.
TEST_F(HelperCreatureTest, ARecordWithAPositionNoIntegerHoldsIsRefused) {
    // The three values are different cases: NaN fails every ordered comparison, 1.6e34 is finite
    // but far beyond an integer's range, and the last is infinite.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), 1.6e34f, -std::numeric_limits<float>::infinity()}) {
        const std::string record = helper_record([bad](quill::io::OStream& out) {
            out.write_int(std::int32_t{0});
            out.write_int(bad);
            out.write_int(9.0f);
            out.write_int(std::int32_t{3});
            out.write_int(std::int32_t{2});
            out.write_bool(false);
        });
        sun_vale::Helper copy(sun_vale::StopwatchClock{&helper_test::clock_now, 1000});
        // A recognisable position set beforehand shows that the check comes before the helper's
        // own position is overwritten.
        copy.position() = {5.0f, 6.0f};
        EXPECT_THROW(load_helper(copy, record), quill::io::Failure) << bad;
        EXPECT_EQ(copy.position(), sun_vale::Helper::PointF(5.0f, 6.0f)) << bad;
    }
}

}  // namespace
