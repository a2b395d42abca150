// The frame step of the field's contents and the field's services: dead plants and pests leave,
// the boss ends with or without its experience, taken products go, the stun times and the
// points where water leaves and enters the storage.
#include <gtest/gtest.h>

#include "../pests/pests_fixtures.h"
#include "farm/field/farm.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/product.h"
#include "farm/plants/water.h"
#include "farm/rules/game_events.h"

namespace {

// Counts the kill events, which must come for a boss that was beaten and not for one that walked
// away.
class StepEvents : public sun_vale::GameEventsListener {
public:
    void boss_bug_killed(sun_vale::BossBug&) override { ++boss_kills; }
    int boss_kills = 0;
};

class FarmFieldStepTest : public pests_test::PestsTest {
protected:
    // The base fixture's game is replaced by one in "adventure" mode. The sound player and the
    // listener belong to a game's events, so they are set after the replacement; set earlier, they
    // would stay with the old game. The 100 seconds keep the short steps far from the day's end.
    FarmFieldStepTest() {
        game_ = std::make_unique<sun_vale::Game>("adventure");
        game_->set_user(user_);
        game_->set_location(kLocation);
        game_->events().set_sound_player([](const std::string&) {});
        game_->events().add_listener(&events);
        farm().set_time_left(100.0f);
    }
    // Runs while the game and the listener both still exist, as the game keeps the listener's
    // address.
    ~FarmFieldStepTest() override { game_->events().remove_listener(&events); }

    StepEvents events;
};

TEST_F(FarmFieldStepTest, DeadPlantsAndPestsLeaveInTheirFrame) {
    auto plant = plant_on(farm().ridges().front());
    plant->dead = true;
    auto ant = pest("ant", 500.0f, 300.0f);
    auto other = pest("ant", 600.0f, 300.0f);
    // The hit equals the pest's whole life, the smallest that should kill it.
    ant->take_hit(ant->life(), 1.0f, false);
    farm().field_step(0.1f);
    // The second step has nothing left to remove; it is there to show that the dead plant is not
    // counted again.
    farm().field_step(0.1f);
    EXPECT_FALSE(farm().ridges().front()->vegetation());
    EXPECT_EQ(farm().killed_vegetations(), 1) << "counted once";
    EXPECT_EQ(farm().bugs().size(), 1u);
    // Both pests are named "ant", so the pointer is compared to prove that the survivor is the one
    // that was not hit.
    EXPECT_EQ(farm().bugs().front(), other);
}

TEST_F(FarmFieldStepTest, OnlyAKilledBossPaysItsExperience) {
    farm_test::set_node_property("bugs", "root/boss_bugs/king", "exp", "50");
    // This bound makes the boss leave the field by itself within the two steps below, with no hit
    // taken.
    farm_test::set_node_property("bugs", "root/boss_bugs/king", "off_screen_x_pos", "-1");
    farm().set_boss_bug("king");
    farm().field_step(0.1f);
    farm().field_step(0.1f);
    EXPECT_FALSE(farm().boss_bug()) << "walked off the field";
    EXPECT_EQ(user_->exp(), 0);
    EXPECT_EQ(events.boss_kills, 0);
    EXPECT_TRUE(game_->has_mark("king_run_away"));

    farm().set_boss_bug("king");
    // The hit is made far larger than needed, so the test does not depend on the boss's life.
    farm().boss_bug()->take_hit(1000.0f, 1.0f);
    farm().field_step(0.1f);
    EXPECT_FALSE(farm().boss_bug());
    // Exactly 50 also shows that the first boss, which ran away, paid nothing late.
    EXPECT_EQ(user_->exp(), 50);
    EXPECT_EQ(events.boss_kills, 1);
    EXPECT_TRUE(game_->has_mark("king_killed"));
}

TEST_F(FarmFieldStepTest, TakenProductsLeaveTheFieldAndFreeTheirCell) {
    auto product = boost::make_shared<sun_vale::Product>();
    product->init("step_pear", kLocation);
    // The blocker's number is handed to the flying product, which is how the farm knows the cell
    // to free when the product goes.
    const std::int32_t blocker = farm().grid_map().add_round_blocker({500, 300}, 10);
    farm().add_product_on_field(
        sun_vale::FlyingProduct(nullptr, plant_on(farm().ridges().front()), product, {500.0f, 300.0f}, blocker));
    // A step before the product is taken shows that it stays by itself, so its leaving later is
    // caused by set_taken alone.
    farm().field_step(0.1f);
    EXPECT_EQ(farm().flying_products().size(), 1u);
    product->set_taken(true);
    farm().field_step(0.1f);
    EXPECT_TRUE(farm().flying_products().empty());
    EXPECT_EQ(farm().grid_map().round_blockers().count(blocker), 0u);
}

TEST_F(FarmFieldStepTest, StunTimesDefaultToASecondAndWaterUsesTheFirstLevelWhenEmpty) {
    EXPECT_FLOAT_EQ(farm().bug_stun_time(false), 1.0f);
    EXPECT_FLOAT_EQ(farm().bug_stun_time(true), 1.0f);

    storage_levels(kLocation, "water_storage", 2, 5);
    const std::string levels =
        std::string("root/locations/") + kLocation + "/farm/change_capacity/water_storage/levels";
    set(levels + "/level_1", "position", "100; 50");
    set(levels + "/level_1", "dimensions", "40; 30");
    set(levels + "/level_2", "position", "200; 50");
    set(levels + "/level_2", "dimensions", "60; 30");
    // The levels are read again because their rectangles were written just above; only then can
    // the second one be chosen.
    farm().water_storage().load_levels();
    farm().water_storage().set_level(2);
    // The point is the middle of the level's upper edge: x = 100 + 40 / 2 = 120 and y = 50. The
    // storage is at level 2 but holds no water, so both directions use the first level.
    EXPECT_EQ(farm().water_storage_point(true), quill::math::Point2<int>(120, 50));
    EXPECT_EQ(farm().water_storage_point(false), quill::math::Point2<int>(120, 50));
    // With eight waters stored, the point moves to the second level's rectangle: x = 200 + 60 / 2
    // = 230.
    for (int n = 0; n < 8; ++n) farm().inventory_manager().add(boost::make_shared<sun_vale::Water>(kLocation));
    EXPECT_EQ(farm().water_storage_point(false), quill::math::Point2<int>(230, 50)) << "water fills the second level";
}

}  // namespace
