// Plant functions that act around their plant: covers slowing pests and drying neighbours,
// shields lowering the cost of hits, enticing plants luring pests, and producing only while
// listed pests stand near.
#include <gtest/gtest.h>

#include "farm/pests/bug.h"
#include "farm/plants/enticing_vegetation_function.h"
#include "farm/plants/producing_near_bug_vegetation_function.h"
#include "special_plants_fixtures.h"

namespace {

// Types shared by the tests that follow. The cover gets no radius here: one test sets 150 and
// another relies on its absence. Ridges stand 100 apart in a row, ridge 0 at (100, 100), and the
// distances in the tests are worked out from that.
class AreaFunctionsTest : public special_plants_test::SpecialPlantsTest {
protected:
    AreaFunctionsTest() {
        type("cover", "functions", "cover");
        type("cover", "slow_k", "0.25", "/functions/cover");
        type("cover", "without_water_k", "0.5", "/functions/cover");
        type("shield", "functions", "shield");
        type("shield", "m_defence_k", "0.5", "/functions/shield");
        type("shield", "radius", "250", "/functions/shield");
        type("lure", "functions", "enticing");
        type("lure", "enticing_radius", "120", "/enticing");
        type("lure", "enticing_offset", "5; -7", "/enticing");
        type("rose", "functions", "normal");
    }
};

// Every effect adds up over the covers in reach. The pest between stands 50 from both covers and
// gets 0.25 + 0.25. The inside one is 149 from the first but about 179 from the second, so it gets
// a single 0.25.
TEST_F(AreaFunctionsTest, CoversAddUpOnPestsAndPlantsStrictlyWithinTheirRadius) {
    type("cover", "radius", "150", "/functions/cover");
    const auto first = planted("cover", 0);
    const auto second = planted("cover", 1);
    const auto far = planted("rose", 2);
    auto between = pest("ant", 150.0f, 100.0f);
    auto outside = pest("ant", 100.0f, 250.4f);  // 150 away once rounded: untouched
    auto inside = pest("ant", 100.0f, 249.4f);   // 149 away
    farm().effect_pass();
    EXPECT_FLOAT_EQ(*between->slow_factor(), 0.5f);
    EXPECT_FLOAT_EQ(*outside->slow_factor(), 0.0f);
    EXPECT_FLOAT_EQ(*inside->slow_factor(), 0.25f);
    // A frame of no length is enough for the speed to take in the factor: 100 x (1 - 0.5) = 50.
    between->update(0.0f);
    EXPECT_EQ(between->speed(), 50) << "two covers of 0.25 halve a speed of 100";
    EXPECT_FLOAT_EQ(first->effects()->without_water, 1.0f) << "its own plant and its neighbour's cover";
    EXPECT_FLOAT_EQ(far->effects()->without_water, 0.5f) << "100 from the second cover, 200 from the first";

    // Guards against sums carried over from the pass before: without a reset the pest between
    // would now read 1.0 instead of 0.5.
    farm().effect_pass();
    EXPECT_FLOAT_EQ(*between->slow_factor(), 0.5f) << "each pass starts from nothing";
    EXPECT_FLOAT_EQ(second->effects()->without_water, 1.0f);
}

TEST_F(AreaFunctionsTest, TwoShieldsMakeEveryHitCostTheLeast) {
    // The rose on ridge 2 is 200 away, inside the shield's radius of 250. With a defence of 0.5 a
    // hit of 2 costs 2 x (1 - 0.5) = 1.
    planted("shield", 0);
    const auto rose = planted("rose", 2);
    farm().effect_pass();
    const float before = rose->life();
    rose->take_damage(2.0f);
    EXPECT_FLOAT_EQ(rose->life(), before - 1.0f) << "one shield halves a hit";
    // The second shield brings the defence to 0.5 + 0.5 = 1, but another pass has to run before
    // the rose's effects show it.
    planted("shield", 1);
    farm().effect_pass();
    EXPECT_FLOAT_EQ(rose->effects()->defence, 1.0f);
    rose->take_damage(2.0f);
    // A defence of 1 would bring the cost down to 0, yet a hit still takes 0.01; with the 1 lost
    // before, that makes 1.01.
    EXPECT_FLOAT_EQ(rose->life(), before - 1.01f);
}

// A lure takes a pest when its value is higher than the pest's present priority, so an equal one
// changes nothing and the first to reach the pest keeps it. That makes the order of the update
// calls part of the test.
TEST_F(AreaFunctionsTest, AStrongerLureWinsAndADyingEnticerReleasesOnlyItsOwn) {
    type("lure", "enticing_value", "5", "/enticing");
    type("lure6", "functions", "enticing");
    type("lure6", "enticing_radius", "120", "/enticing");
    type("lure6", "enticing_value", "6", "/enticing");
    const auto five = planted("lure", 0);
    auto ant = pest("ant", 150.0f, 100.0f);
    five->update(0.01f);
    EXPECT_EQ(ant->target_priority(), 5);
    EXPECT_EQ(ant->target_object(), ridge_at(0).get());
    EXPECT_EQ(ant->target_point(), quill::math::Point2<int>(105, 93)) << "the ridge's centre plus the offset";

    const auto other_five = planted("lure", 1);
    other_five->update(0.01f);
    EXPECT_EQ(ant->target_object(), ridge_at(0).get()) << "an equal lure does not take it";
    const auto six = planted("lure6", 2);
    // The beetle is 50 from the stronger lure and 150 from the first, beyond its radius of 120, so
    // updating the first lure afterwards cannot touch it.
    auto beetle = pest("beetle", 250.0f, 100.0f);
    six->update(0.01f);
    five->update(0.01f);
    EXPECT_EQ(beetle->target_object(), ridge_at(2).get());
    EXPECT_EQ(ant->target_object(), ridge_at(0).get()) << "the ant stands 150 from the stronger lure";
    // At x = 260 this ant is out of reach of the first lure (160 away), within the second (60) and
    // within the stronger one (40). The second lure therefore takes it at 5 before the 6 is
    // updated and replaces that.
    auto near_six = pest("ant", 260.0f, 100.0f);
    five->update(0.01f);
    other_five->update(0.01f);
    six->update(0.01f);
    EXPECT_EQ(near_six->target_priority(), 6) << "a 6 replaces a 5";

    // No update runs between the killing hit and the checks, so the release has to happen within
    // the hit itself. A priority of -1 with no target object is the state of a pest nobody lures.
    five->take_damage(1000.0f);
    ASSERT_TRUE(five->is_dead());
    EXPECT_EQ(ant->target_priority(), -1);
    EXPECT_EQ(ant->target_object(), nullptr);
    EXPECT_EQ(beetle->target_object(), ridge_at(2).get()) << "another plant's lure stays";
}

// The cover has no radius here, and the ant stands right on the cover's ridge. Its distance of 0
// is not less than 0, so the strict comparison leaves out even the plant itself.
TEST_F(AreaFunctionsTest, ANoughtRadiusReachesNothingNotEvenItsOwnPlant) {
    const auto cover = planted("cover", 0);
    auto ant = pest("ant", 100.0f, 100.0f);
    farm().effect_pass();
    EXPECT_FLOAT_EQ(*ant->slow_factor(), 0.0f);
    EXPECT_FLOAT_EQ(cover->effects()->without_water, 0.0f);
}

// The trap bears one kind of product on two nodes and works while an ant or a wasp is nearer than
// 50.
class NearBugProducingTest : public special_plants_test::SpecialPlantsTest {
protected:
    NearBugProducingTest() {
        type("trap", "functions", "producing_near_bug");
        type("trap", "radius", "50", "/producing_near_bug");
        type("trap", "bug_names", "ant; wasp", "/producing_near_bug");
        type("trap", "nodes_count", "2", "/nodes");
        type("trap", "available_products", "1", "/products");
        type("trap", "product", "pear", "/products/product_1");
    }
    // With the least and the greatest delay equal, the time a slot waits no longer depends on
    // chance.
    static void pear_delays(const std::string& seconds) {
        set("root/products/pear", "min_product_delay", seconds);
        set("root/products/pear", "max_product_delay", seconds);
    }
    static const sun_vale::ProducingNearBugVegetationFucntion& function(const sun_vale::Vegetation& plant) {
        return *function_of<sun_vale::ProducingNearBugVegetationFucntion>(plant);
    }
};

// The delay of 1000 s keeps a product from ripening during the test, so the time left in a slot
// shows how many frames were counted.
TEST_F(NearBugProducingTest, OnlyAListedPestStrictlyWithinTheRadiusCountsAndOnlyOnce) {
    pear_delays("1000");
    const auto trap = planted("trap", 0);
    // The ridge's own position is its corner: (100, 100) here.
    auto beetle = pest("beetle", 101.0f, 100.0f);
    auto ant = pest("ant", 150.0f, 100.0f);
    trap->update(0.5f);
    EXPECT_TRUE(function(*trap).slots().empty()) << "a listed pest at the radius does not count";
    ant->set_position(sun_vale::Bug::PointF(149.0f, 100.0f));
    pest("ant", 120.0f, 100.0f);
    // Three frames of 0.25 s take 0.75 s off. Counting once per pest would take off 1.5 s, and
    // counting the earlier frame of 0.5 s would also show here.
    for (int i = 0; i < 3; ++i) trap->update(0.25f);
    ASSERT_EQ(function(*trap).slots().size(), 2u);
    EXPECT_FLOAT_EQ(function(*trap).slots()[0].time_left, function(*trap).slots()[0].full_time - 0.75f)
        << "two near pests still count the frame once";
    beetle->set_position(sun_vale::Bug::PointF(100.0f, 100.0f));
    ant->set_position(sun_vale::Bug::PointF(400.0f, 100.0f));
    // Removes the pest added last, the ant at x = 120. With the other ant moved 300 away, just the
    // beetle is left near, and the time must stand still.
    farm().mutable_bugs().pop_back();
    trap->update(0.25f);
    EXPECT_FLOAT_EQ(function(*trap).slots()[0].time_left, function(*trap).slots()[0].full_time - 0.75f)
        << "an unlisted pest does not count, however close";
}

TEST_F(NearBugProducingTest, EachSlotBearsOnceADayByDefaultAndTheRecordKeepsItsSlots) {
    pear_delays("1");
    const auto trap = planted("trap", 0);
    pest("ant", 110.0f, 100.0f);
    // The bound of 500 steps, 5 s against a delay of 1 s, ends the loop even if no product ever
    // appears.
    for (int i = 0; i < 500 && !trap->product_on_vegetation().has_products(); ++i) trap->update(0.01f);
    ASSERT_TRUE(trap->product_on_vegetation().has_products());
    // Another five delays pass with the ant still near. That gives the second slot time to finish
    // too, and would show a slot that refilled on the same day.
    for (int i = 0; i < 500; ++i) trap->update(0.01f);
    const auto& slots = function(*trap).slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_TRUE(slots[0].product_name.empty()) << "the slot stays empty until the next day";
    EXPECT_TRUE(slots[1].product_name.empty());

    const auto copy = items_test::loaded<sun_vale::Vegetation>(items_test::saved(trap));
    ASSERT_TRUE(copy);
    const auto* read = function_of<sun_vale::ProducingNearBugVegetationFucntion>(*copy);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->slots().size(), 2u);
    EXPECT_TRUE(read->slots()[1].product_name.empty());
    EXPECT_EQ(read->slots()[1].node, 1);
}

}  // namespace
