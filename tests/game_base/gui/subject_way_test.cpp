// Subject ways: building from a start and links, drawing the next point, and measuring chains.
#include "game_base/gui/subject_way.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <limits>
#include <vector>

#include "platform/random.h"

namespace quill::kestrel_game::gui {
namespace {

using PointPtr = SubjectWay::PointPtr;

// Each call makes a new object, so two points may share a name and still be different points. The
// pointer comparisons in the tests tell points apart by identity, not by name or place.
PointPtr subject_point(const char* name, int x, int y) {
    return boost::make_shared<SubjectPoint>(name, SubjectPoint::Point(x, y));
}

class SubjectWayTest : public ::testing::Test {
protected:
    // The places give whole distances: A to B is 5 (sides 3 and 4) and B to C is 6, so the chain
    // A, B, C measures 11 and can be compared exactly.
    PointPtr a_ = subject_point("A", 0, 0);
    PointPtr b_ = subject_point("B", 3, 4);
    PointPtr c_ = subject_point("C", 3, 10);
};

TEST_F(SubjectWayTest, AChainIsMeasuredSegmentBySegmentAndItsOnlyFollowerIsAlwaysDrawn) {
    SubjectWay way("A_to_C");
    way.set_start(a_);
    way.add_link("A", b_);
    way.add_link("B", c_);
    EXPECT_EQ(way_length(&way), 11.0f);

    platform::srand(7);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random_next_point(&way, "A"), b_);
    EXPECT_FALSE(random_next_point(&way, "C"));
    EXPECT_FALSE(random_next_point(&way, "X"));
    // Three draws were made, none for C or X.
    platform::srand(7);
    // Skips the numbers the three calls for A use up, so the fourth is what must come next after
    // the replay below. A lone follower still costs one draw, and a point without followers costs
    // none; either rule broken would shift the sequence.
    for (int i = 0; i < 3; ++i) platform::rand();
    const int expected_next = platform::rand();
    platform::srand(7);
    for (int i = 0; i < 3; ++i) random_next_point(&way, "A");
    random_next_point(&way, "C");
    EXPECT_EQ(platform::rand(), expected_next);
}

// The draw counts among the followers in the order they were linked, so one draw picks the same
// point in every run, wherever the points lie in memory.
TEST_F(SubjectWayTest, TheDrawCountsTheFollowersInTheOrderTheyWereLinked) {
    std::vector<PointPtr> made;
    for (const char* name : {"P", "Q", "R", "S", "T"}) made.push_back(subject_point(name, 0, 0));
    // Linking the same five points both ways round rules out an order by address or name. If the
    // draw leaves 1 after division by 5, the first way must give Q and the second S; just the
    // middle index, 2, gives R in both.
    const std::vector<PointPtr> reversed(made.rbegin(), made.rend());
    const std::vector<PointPtr>* orders[] = {&made, &reversed};
    for (const std::vector<PointPtr>* linked : orders) {
        SubjectWay way("fan");
        way.set_start(a_);
        for (const PointPtr& point : *linked) way.add_link("A", point);
        for (unsigned seed = 1; seed <= 6; ++seed) {
            platform::srand(seed);
            const auto draw = static_cast<std::size_t>(platform::rand());
            // Seeding again rewinds the generator, so the call below draws the very number that
            // was read into draw.
            platform::srand(seed);
            EXPECT_EQ(random_next_point(&way, "A"), (*linked)[draw % linked->size()]) << seed;
        }
    }
}

TEST_F(SubjectWayTest, BranchesAndLoopsMeasureAsTheLargestFloat) {
    const float largest = std::numeric_limits<float>::max();
    SubjectWay fork("fork");
    fork.set_start(a_);
    fork.add_link("A", b_);
    fork.add_link("A", c_);
    EXPECT_EQ(way_length(&fork), largest);
    EXPECT_EQ(largest, 3.4028235e38f);
    EXPECT_EQ(fork.links_of("A")->size(), 2u);

    // The branch comes one segment in, after a length of 5 has been added up, and must still turn
    // the whole result into the largest float.
    SubjectWay late_fork("late");
    late_fork.set_start(a_);
    late_fork.add_link("A", b_);
    late_fork.add_link("B", c_);
    late_fork.add_link("B", a_);
    EXPECT_EQ(way_length(&late_fork), largest);

    // Every point here has exactly one follower, so counting followers does not reveal the loop.
    // The measuring has to notice that it is back at a visited point, or it would not end.
    SubjectWay loop("loop");
    loop.set_start(a_);
    loop.add_link("A", b_);
    loop.add_link("B", a_);
    EXPECT_EQ(way_length(&loop), largest) << "a way that comes back ends";
}

TEST_F(SubjectWayTest, BuildingKeepsOneEntryPerNameAndIgnoresLinksFromOutside) {
    SubjectWay way("w");
    EXPECT_FALSE(way.start());
    EXPECT_FALSE(way.links_of("A"));
    EXPECT_EQ(way_length(&way), 0.0f);
    EXPECT_FALSE(random_next_point(&way, "A"));

    way.add_link("X", b_);
    EXPECT_FALSE(way.links_of("X"));
    EXPECT_FALSE(way.links_of("B")) << "a link from a name off the way changes nothing";

    way.set_start(a_);
    // A point on the way without followers has an empty list, while a name off the way has none at
    // all. Callers must test the pointer before using the list.
    ASSERT_TRUE(way.links_of("A"));
    EXPECT_TRUE(way.links_of("A")->empty());
    EXPECT_EQ(way_length(&way), 0.0f);
    way.add_link("A", b_);
    way.add_link("A", b_);
    EXPECT_EQ(way.links_of("A")->size(), 1u) << "the same point once";
    // Followers are compared as points and entries are kept by name: this second B becomes another
    // follower of A, yet the name B keeps its single, still empty entry.
    way.add_link("A", subject_point("B", 30, 40));
    EXPECT_EQ(way.links_of("A")->size(), 2u) << "another point of the same name";
    EXPECT_TRUE(way.links_of("B")->empty());

    way.set_start(c_);
    EXPECT_FALSE(way.links_of("A")) << "a new start forgets every link";
    EXPECT_EQ(way.start(), c_);

    // Coinciding points give a true length of 0, which must not be confused with the largest float
    // that marks a way without a single end.
    SubjectWay still("still");
    still.set_start(a_);
    still.add_link("A", subject_point("D", 0, 0));
    EXPECT_EQ(way_length(&still), 0.0f) << "points on one spot add nothing";
}

}  // namespace
}  // namespace quill::kestrel_game::gui
