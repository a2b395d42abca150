// The walker over subject ways: standing, walking segment by segment, turning, stopping, its
// direction codes and its record.
#include "game_base/gui/subject_way_walker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "game_base/gui/subject_ways_fixture.h"
#include "quill/io/stream.h"

namespace quill::kestrel_game::gui::subject_ways_test {
namespace {

using Point = SubjectWayWalker::Point;

// Gives the walker tests one shared network, stored in the property document under kWay. Tests can
// therefore change the points under a living walker by editing that node's properties.
class SubjectWayWalkerTest : public SubjectWaysTest {
protected:
    // A line along x: 0, 10, 20, 30, 100, and a side point off point_3 at (20, -50).
    boost::shared_ptr<SubjectPointsHolder> line() {
        // Links are stored in one direction here, but walkers use them both ways: point_6 lists
        // none, and a walker standing on it still finds its way back to point_1.
        return network({{0, 0, "point_2"},
                        {10, 0, "point_3"},
                        {20, 0, "point_4; point_6"},
                        {30, 0, "point_5"},
                        {100, 0, ""},
                        {20, -50, ""}});
    }
};

TEST_F(SubjectWayWalkerTest, WalksTheWayCarryingTheRestOverShortSegmentsAndStandsAtItsEnd) {
    SubjectWayWalker walker(line());
    EXPECT_EQ(walker.speed(), 100.0f);
    // Speeds above 2500 are cut to that limit. The speed goes back to 100 afterwards because all
    // distances below are worked out at 100 px a second.
    walker.set_speed(3000.0f);
    EXPECT_EQ(walker.speed(), 2500.0f);
    walker.set_speed(100.0f);

    walker.update(1.0f);  // unplaced: nothing
    EXPECT_EQ(walker.position(), Point(0, 0));
    // With true the walker is put on the point at once; with false it gets a target to walk to in
    // later updates. An unknown name places it nowhere.
    walker.set_target("point_9", true);
    EXPECT_TRUE(walker.from_point().empty()) << "no such point to stand on";

    walker.set_target("point_1", true);
    EXPECT_EQ(walker.direction(), 3) << "standing";
    walker.set_target("point_5", false);
    EXPECT_FALSE(walker.is_idle());
    // 0.35 s at 100 px a second is 35 px: three segments of 10 use up 30, and the remaining 5 go
    // into the segment from 30 to 100. Dropping the rest at each point would leave the walker
    // behind.
    walker.update(0.35f);
    EXPECT_EQ(walker.from_point(), "point_4");
    EXPECT_EQ(walker.to_point(), "point_5");
    EXPECT_EQ(walker.position(), Point(35, 0)) << "35 px over segments of 10, 10, 10 and 70";
    EXPECT_EQ(walker.direction(), 1);
    // The step allows 100 px but just 65 remain, so the walker stops on the last point and the
    // surplus is lost.
    walker.update(1.0f);
    EXPECT_EQ(walker.position(), Point(100, 0));
    EXPECT_EQ(walker.from_point(), "point_5");
    EXPECT_TRUE(walker.is_idle());
    walker.update(1.0f);
    EXPECT_EQ(walker.position(), Point(100, 0));

    // Out of reach, or the point it stands on: the target is dropped on the next update.
    for (const char* name : {"point_5", "point_77"}) {
        walker.set_target(name, false);
        walker.update(0.1f);
        EXPECT_TRUE(walker.is_idle()) << name;
        EXPECT_EQ(walker.position(), Point(100, 0));
    }
}

TEST_F(SubjectWayWalkerTest, TurnsRoundWhenTheWayBehindIsShorterAndKeepsGoingToThePointAhead) {
    SubjectWayWalker walker(line());
    walker.set_target("point_3", true);
    walker.set_target("point_5", false);
    // 4 px beyond point_3, which lies at 20. The walker is now inside a segment, where a new
    // target may lie ahead or behind.
    walker.update(0.04f);
    ASSERT_EQ(walker.position(), Point(24, 0));

    // Ahead: kept to the segment, the walk ends on point_4.
    walker.set_target("point_4", false);
    EXPECT_EQ(walker.from_point(), "point_3");
    EXPECT_FLOAT_EQ(walker.path_length_to("point_4"), 6.0f);
    walker.update(0.02f);
    EXPECT_EQ(walker.position(), Point(26, 0));
    walker.update(1.0f);
    EXPECT_EQ(walker.position(), Point(30, 0));
    EXPECT_TRUE(walker.is_idle());

    // Behind: point_6 is nearer over point_3, so it turns on its segment.
    walker.set_target("point_5", false);
    walker.update(0.02f);
    ASSERT_EQ(walker.position(), Point(32, 0));
    // From x = 32 the way back is 2 px to point_4 and 10 to point_3, then 50 along the side
    // branch. Lengths count from the walker's place, not from the last point passed.
    EXPECT_FLOAT_EQ(walker.path_length_to("point_6"), 12.0f + 50.0f);
    walker.set_target("point_6", false);
    // Turning swaps the two ends of the segment as soon as the target is set, before any update,
    // so the walker heads back from where it is without a jump.
    EXPECT_EQ(walker.from_point(), "point_5");
    EXPECT_EQ(walker.to_point(), "point_4");
    EXPECT_EQ(walker.direction(), 0);
    walker.update(0.05f);
    EXPECT_EQ(walker.position(), Point(27, 0));
    // Of these 10 px, 7 lead from x = 27 to point_3 at 20 and 3 go up the side branch, which also
    // changes the direction code within one update.
    walker.update(0.1f);
    EXPECT_EQ(walker.position(), Point(20, -3));
    EXPECT_EQ(walker.direction(), 2);
    walker.update(1.0f);
    EXPECT_EQ(walker.position(), Point(20, -50));
    EXPECT_TRUE(walker.is_idle());
    EXPECT_FLOAT_EQ(walker.path_length_to("point_1"), 50.0f + 20.0f);
    // A negative length means that no way leads there; 0 could not serve, since it is the distance
    // to the walker's own place.
    EXPECT_FLOAT_EQ(walker.path_length_to("point_77"), -1.0f);
}

TEST_F(SubjectWayWalkerTest, StopsWhereItStandsWhenItsPointsAreRemoved) {
    auto holder = line();
    SubjectWayWalker walker(holder);
    walker.set_target("point_1", true);
    walker.set_target("point_5", false);
    walker.update(0.25f);
    ASSERT_EQ(walker.to_point(), "point_4");

    // The walker stands at 25, between point_3, which stays, and point_4, which goes. It must stop
    // there and not snap to a remaining point or use the removed one.
    set_property(kWay, "count", "3");  // point_4 and beyond are gone
    walker.update(0.01f);
    EXPECT_TRUE(walker.is_idle());
    EXPECT_EQ(walker.position(), Point(25, 0));
    EXPECT_EQ(walker.direction(), 3);

    // Now the point it came from is gone as well. The position has to be the walker's own, because
    // no point is left to take it from, and the deep level falls back to 0.
    set_property(kWay, "count", "0");
    walker.set_target("point_1", false);
    walker.update(0.01f);
    EXPECT_TRUE(walker.is_idle());
    EXPECT_EQ(walker.deep_level(), 0);
    EXPECT_EQ(walker.position(), Point(25, 0));
}

TEST_F(SubjectWayWalkerTest, ReportsTheDeepLevelOfThePointLastPassedAndTellsItsListener) {
    // Written before line() builds the network, which sets dimensions, position and links but
    // leaves this property alone.
    set_property(std::string(kWay) + "/point_2", "deep_level", "4");
    SubjectWayWalker walker(line());
    EXPECT_EQ(walker.deep_level(), 0);
    walker.set_target("point_1", true);
    // point_1 has no level set, so this is the value a point gets by default; 0 above belongs to a
    // walker not yet placed.
    EXPECT_EQ(walker.deep_level(), 100);

    struct Listener : SubjectWayWalker::UpdateListener {
        void on_walker_update(float step) override { total += step; }
        float total = 0.0f;
    } listener;
    walker.set_update_listener(&listener);
    walker.set_target("point_3", false);
    walker.update(0.15f);
    EXPECT_EQ(walker.deep_level(), 4);
    // Just 5 px are left to point_3, yet the listener is told the full step of 0.5. With the first
    // 0.15 that makes 0.65; the third update finds the walker idle and adds nothing.
    walker.update(0.5f);
    walker.update(0.5f);  // standing: not told
    EXPECT_FLOAT_EQ(listener.total, 0.65f);
}

TEST(SubjectWayDirections, EightCodesByTheAngleOfTheSegment) {
    struct Case {
        int dx, dy, code;
    };
    // The pairs (10, 4) and (10, 5) stand on either side of a sector border: about 21.8 degrees
    // still counts as straight, about 26.6 as diagonal. A segment without length gets 3, the code
    // of a standing walker.
    for (const Case& c :
         {Case{-10, 0, 0}, Case{10, 0, 1}, Case{0, -10, 2}, Case{0, 10, 3}, Case{-10, -10, 4}, Case{-10, 10, 5},
          Case{10, -10, 6}, Case{10, 10, 7}, Case{10, 4, 1}, Case{10, 5, 7}, Case{0, 0, 3}}) {
        // Starting from (5, 5) and not from the origin shows that the code depends on the
        // difference of the two points.
        EXPECT_EQ(direction_code(Point(5, 5), Point(5 + c.dx, 5 + c.dy)), c.code) << c.dx << ", " << c.dy;
    }
    // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Cutting off the
    // fraction, or rounding halves to even, would give 2 and -2.
    EXPECT_EQ(round_to_point(math::Point2<float>(2.5f, -2.5f)), Point(3, -3));
    EXPECT_EQ(round_to_point(math::Point2<float>(2.49f, -0.5f)), Point(2, -1));
}

TEST_F(SubjectWayWalkerTest, ItsRecordRoundTripsAndADamagedOneChangesNothing) {
    auto holder = line();
    SubjectWayWalker walker(holder);
    walker.set_speed(40.0f);
    walker.set_target("point_2", true);
    walker.set_target("point_5", false);
    // 0.5 s at 40 px a second covers 20 px from point_2 at 10 and ends exactly on point_4 at 30. A
    // point reached exactly counts as passed, so the walker is already on the segment to point_5.
    walker.update(0.5f);
    std::stringbuf buffer;
    io::OStream out(&buffer);
    walker.save(out);
    const std::string bytes = buffer.str();
    // Pins the layout to 53 bytes. The three sevens are the lengths of the names point_4, point_5
    // and point_5, so a longer name would change the size.
    ASSERT_EQ(bytes.size(), 4u * 4 + 3 * 4 + 7 + 7 + 7 + 4);

    SubjectWayWalker copy(holder);
    {
        std::stringbuf in_buffer(bytes);
        io::IStream in(&in_buffer);
        copy.load(in);
        EXPECT_TRUE(in.good());
    }
    EXPECT_EQ(copy.speed(), 40.0f);
    EXPECT_EQ(copy.position(), Point(30, 0));
    EXPECT_EQ(copy.from_point(), "point_4");
    EXPECT_EQ(copy.to_point(), "point_5");
    EXPECT_EQ(copy.target(), "point_5");
    EXPECT_EQ(copy.direction(), 1);
    // It goes on as the original does.
    walker.update(0.5f);
    copy.update(0.5f);
    EXPECT_EQ(copy.position(), walker.position());
    EXPECT_EQ(copy.position(), Point(50, 0));

    std::string bad_speed = bytes;
    const float nan = std::nanf("");
    // NaN compares false with any limit, so a plain range check can let it through; loading has to
    // reject it explicitly.
    std::memcpy(&bad_speed[4], &nan, 4);
    // The first record lacks just its last byte, so almost everything reads well before the
    // failure. The walker may take over values only once the whole record has been read and
    // checked, or it would end up with speed 40 or another point.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 1), bad_speed}) {
        SubjectWayWalker kept(holder);
        kept.set_target("point_1", true);
        std::stringbuf in_buffer(damaged);
        io::IStream in(&in_buffer);
        kept.load(in);
        EXPECT_FALSE(in.good());
        EXPECT_EQ(kept.from_point(), "point_1");
        EXPECT_EQ(kept.speed(), 100.0f);
    }
}

}  // namespace
}  // namespace quill::kestrel_game::gui::subject_ways_test
