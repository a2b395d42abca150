// A pest's walk to a plant, its bites, its choice among wanted plants, and its record.
#include "farm/pests/bug_mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pests_fixtures.h"

namespace {

// Walks ants across a small farm by calling update with hand-picked time steps, then compares
// targets, positions and bite counts with values worked out from the kind's settings. The
// constructor writes the ridge and kind settings before a test body first asks for the farm or a
// pest, and a body may override them before it makes its own ant. The order within a test matters:
// plant, pest, a short update that picks the target, a long one that walks, then short ones that
// aim and bite. The plant returned by plant_on records what the mover did to it.
class BugMoverTest : public pests_test::PestsTest {
protected:
    // One ridge whose anchor cell is (20, 20); an ant whose only attack side is the ridge's left.
    BugMoverTest() {
        ridges(1);
        location_ridge("at_start", 1, "480; 300", "48; 30");
        kind("ant", "speed", "50");
        kind("ant", "obst_radius", "0");
        kind("ant", "attack", "2");
        kind("ant", "attack_speed", "1");
        kind("ant", "bug_attacks_directions", "left");
    }
};

TEST_F(BugMoverTest, WalksFiftyPixelsASecondCarryingTheRestPastACellAndBitesAfterTakingAim) {
    auto rose = plant_on(farm().ridges().front());
    auto ant = pest("ant", 240.0f, 300.0f);
    ASSERT_TRUE(ant);
    sun_vale::BugMover& mover = ant->mover();
    mover.update(0.01f);
    EXPECT_EQ(mover.target_ridge(), farm().ridges().front().get());
    EXPECT_EQ(mover.target_point(), sun_vale::BugMover::PointI(456, 300)) << "the first free cell left of the anchor";
    EXPECT_NEAR(mover.position().x, 240.5f, 1e-4f);
    // From 240.5 another 0.5 s at 50 pixels a second gives 265.5; dropping the rest of the step at
    // the cell's edge would leave the ant at 264.
    mover.update(0.5f);
    EXPECT_NEAR(mover.position().x, 265.5f, 1e-3f) << "the step past x 264 goes on into the next cell";
    EXPECT_FLOAT_EQ(mover.position().y, 300.0f);

    // 190.5 pixels remain to x 456, under 4 s of walking, so ten seconds are more than enough to
    // arrive.
    mover.update(10.0f);
    EXPECT_TRUE(mover.is_attacking());
    EXPECT_EQ(mover.direction(), 1) << "facing the ridge on its right";
    mover.update(0.1f);
    EXPECT_EQ(rose->bites, 0) << "the first tick only takes aim";
    EXPECT_TRUE(mover.attack_event());
    mover.update(0.1f);
    EXPECT_EQ(rose->bites, 1);
    EXPECT_FLOAT_EQ(rose->damage_taken, 2.0f);
    // The clock runs out during the second 0.6 s step, yet the bite waits for the update after it.
    mover.update(0.6f);
    mover.update(0.6f);
    EXPECT_EQ(rose->bites, 1) << "the bite clock of one second runs down first";
    mover.update(0.1f);
    EXPECT_EQ(rose->bites, 2);

    rose->dead = true;
    mover.update(1.0f);
    mover.update(1.0f);
    EXPECT_FALSE(mover.is_attacking());
    EXPECT_EQ(ant->target_ridge(), nullptr);
}

// Hits from the player or the helper put the pest's next bite off by its whole interval: a pest
// under attack bites less often than one left alone, never more.
TEST_F(BugMoverTest, AHitPutsTheNextBiteOffByAWholeInterval) {
    kind("ant", "life", "100");
    auto rose = plant_on(farm().ridges().front());
    auto ant = pest("ant", 240.0f, 300.0f);
    sun_vale::BugMover& mover = ant->mover();
    mover.update(0.01f);
    mover.update(10.0f);
    mover.update(0.1f);
    mover.update(0.1f);
    ASSERT_EQ(rose->bites, 1);
    // A round lasts 0.6 s, so the four rounds span 2.4 s, more than two intervals, without a bite.
    // The last argument of take_hit alternates to cover both of its values.
    for (int hit = 0; hit < 4; ++hit) {
        mover.update(0.5f);
        ant->take_hit(1.0f, 1.0f, hit % 2 == 1);
        mover.update(0.1f);
        EXPECT_EQ(rose->bites, 1) << "hit " << hit;
    }
    // The 0.1 s that closed the last round and the 0.9 s here fill the interval; the update after
    // that bites.
    mover.update(0.9f);
    mover.update(0.1f);
    EXPECT_EQ(rose->bites, 2) << "a second after the last hit";
}

TEST_F(BugMoverTest, WithoutAKnownAttackSideNoTargetIsKept) {
    plant_on(farm().ridges().front());
    for (const char* sides : {"", "sideways; around"}) {
        kind("ant", "bug_attacks_directions", sides);
        auto ant = pest("ant", 240.0f, 300.0f);
        // With wandering off, a path could come only from a chosen target.
        ant->mover().set_can_wander(false);
        ant->mover().update(0.1f);
        EXPECT_EQ(ant->mover().target_ridge(), nullptr) << "'" << sides << "'";
        EXPECT_FALSE(ant->mover().has_path());
    }
}

TEST_F(BugMoverTest, APestWantingAProductGoesOnlyToPlantsOfferingItAndTakesThem) {
    ridges(3);
    location_ridge("at_start", 2, "480; 150", "48; 30");
    location_ridge("at_start", 3, "480; 450", "48; 30");
    plant_on(farm().ridges().front());
    auto apple = plant_on(*std::next(farm().ridges().begin()), "apple_tree");
    apple->offered_product = "apple";
    plant_on(farm().ridges().back());
    // The ants start level with the first ridge or a little below it, yet all five must pick the
    // second; a random pick among the three plants would manage that once in 243 runs.
    for (int n = 0; n < 5; ++n) {
        auto ant = pest("ant", 240.0f, 300.0f + 15.0f * n);
        ant->set_preferred_function("apple");
        ant->mover().update(0.01f);
        EXPECT_EQ(ant->mover().target_ridge(), std::next(farm().ridges().begin())->get());
        ant->mover().update(20.0f);
        ant->mover().update(0.1f);
        EXPECT_EQ(apple->products_taken, n + 1);
        EXPECT_TRUE(ant->mover().satisfied());
        EXPECT_EQ(apple->bites, 0);
    }
}

// A new pest's mover never marks the grid with a radius read before the pest had one: ants of
// radius 0 leave every cell as it was.
TEST_F(BugMoverTest, ANewPestMarksNoMoreThanItsOwnCell) {
    const sun_vale::WayMap& grid = farm().grid_map();
    auto blocked = [&grid] {
        int count = 0;
        for (int c = 0; c < grid.width(); ++c)
            for (int r = 0; r < grid.height(); ++r) count += !grid.is_free(c, r);
        return count;
    };
    const int before = blocked();
    // Steps of 30 pixels exceed the 24 of a cell's width, so the twenty ants stand in different
    // columns.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(pest("ant", 100.0f + 30.0f * float(i), 600.0f));
    EXPECT_EQ(blocked(), before);
}

TEST_F(BugMoverTest, TheRecordKeepsPlaceFlagsAndPriorityButNoPath) {
    plant_on(farm().ridges().front());
    auto ant = pest("ant", 240.0f, 300.0f);
    // This step lets the mover pick a target first, so that finding none after loading shows the
    // record leaves it out.
    ant->mover().update(0.3f);
    ant->mover().set_stop_when_idle(true);
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    ant->mover().save(out);

    sun_vale::Bug other;
    quill::io::IStream in(&buffer);
    other.mover().load(in);
    ASSERT_TRUE(in);
    EXPECT_EQ(other.mover().position(), ant->mover().position());
    EXPECT_EQ(other.mover().obstacle_id(), ant->mover().obstacle_id());
    EXPECT_FALSE(other.mover().has_path());
    EXPECT_EQ(other.mover().target_ridge(), nullptr);
    std::stringbuf again;
    quill::io::OStream out_again(&again);
    other.mover().save(out_again);
    EXPECT_EQ(again.str(), buffer.str());
}

}  // namespace
