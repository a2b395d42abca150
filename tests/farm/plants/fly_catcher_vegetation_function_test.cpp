// The fly-catcher: luring pests to its first free node, catching the first attacker, chewing it
// on the eat timer, the wish that shortens its upgrade, a new day, its death and its record.
#include <gtest/gtest.h>

#include <algorithm>

#include "farm/pests/bug.h"
#include "farm/plants/fly_catcher_vegetation_function.h"
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"
#include "farm/rules/game_bonuses.h"
#include "special_plants_fixtures.h"

namespace {

using sun_vale::FlyCatcherVegetationFunction;

// "fly" on the first ridge (100, 100): three nodes 10, 20 and 30 pixels right of it, a lure of 5
// within 100 pixels, looks of 4 s.
class FlyCatcherTest : public special_plants_test::SpecialPlantsTest {
protected:
    // Plants on the first ridge once the node settings and looks are in place. Tests may still
    // change eating times, wishes and the bonus afterwards, because those are picked up while the
    // function runs.
    FlyCatcherTest() {
        type("fly", "functions", "flycatcher");
        const std::string nodes = "/flycatcher/nodes_for_bugs";
        type("fly", "nodes_count", "3", nodes);
        type("fly", "enticing_radius", "100", nodes);
        type("fly", "enticing_value", "5", nodes);
        for (int n = 1; n <= 3; ++n) {
            type("fly", "enticing_offset", std::to_string(10 * n) + "; 0",
                 nodes + "/node_for_bugs_" + std::to_string(n));
            type("fly", "time_to_eat_bug", "4", nodes + "/node_for_bugs_" + std::to_string(n));
        }
        for (const char* look : {"fly", "fly_eat", "fly_return", "fly_catch", "fly_stad_1", "fly_eat_stad_1",
                                 "fly_return_stad_1", "fly_catch_stad_1"})
            plant_animation("fly", look);
        plant_ = planted("fly");
        fly_ = function_of<FlyCatcherVegetationFunction>(*plant_);
        // The first update finds node 0 free, which lets go of the pests near.
        step(0.01f);
    }
    // The function's step and the look's, as the plant's frame runs them.
    void step(float dt) {
        // Runs the function and its look directly, not the plant's own update. The plant's other
        // timers stand still, which is why the upgrade times below can be compared exactly after
        // many seconds of steps.
        fly_->update(dt);
        fly_->state_renderable()->update(dt);
    }
    // A pest biting the fly-catcher.
    boost::shared_ptr<sun_vale::Bug> attacker(float x) {
        auto ant = pest("ant", x, 100.0f);
        // The target ridge is what makes a pest an attacker. One that merely stands near, without
        // this call, is lured but not caught.
        ant->set_target_ridge(ridge_at(0).get());
        return ant;
    }
    // Looks for this very object, not for a pest of the same kind.
    bool in_farm(const boost::shared_ptr<sun_vale::Bug>& bug) {
        const auto& bugs = farm().bugs();
        return std::find(bugs.begin(), bugs.end(), bug) != bugs.end();
    }
    const std::string& sub_state(int node) { return fly_->state_renderable()->sub_state_name(node); }

    boost::shared_ptr<sun_vale::Vegetation> plant_;
    // Belongs to plant_ and is valid only as long as that plant lives.
    FlyCatcherVegetationFunction* fly_ = nullptr;
};

// Follows the lure step by step. The first step catches a pest and lets the near ones go, the
// second moves on to node 1 and lets them go again, and the third lures the bystander to (100 +
// 20, 100), the ridge's centre plus the offset of node 1.
TEST_F(FlyCatcherTest, TheFirstAttackerIsCaughtIntoNodeZeroAndTheLureMovesToNodeOne) {
    ASSERT_TRUE(fly_);
    EXPECT_EQ(plant_->state_name(), "flycatcher");
    ASSERT_EQ(fly_->nodes().size(), 3u);
    EXPECT_EQ(sub_state(2), "normal");
    auto first = attacker(150.0f);
    auto second = attacker(160.0f);
    auto bystander = pest("ant", 130.0f, 100.0f);
    step(0.01f);
    EXPECT_EQ(fly_->nodes()[0]->held_bug, first);
    // On a catch the pest passes from the farm's list to the node. It is marked as caught but
    // still alive, and its life ends later, when it has been eaten.
    EXPECT_TRUE(first->is_caught());
    EXPECT_FALSE(in_farm(first)) << "only the node holds it now";
    EXPECT_EQ(sub_state(0), "catched");
    EXPECT_FALSE(second->is_caught()) << "one catch per update";
    EXPECT_EQ(bystander->target_priority(), -1) << "the pests near are let go at the catch";

    step(0.01f);
    EXPECT_EQ(bystander->target_priority(), -1) << "and again when node 1 becomes the first free";
    step(0.01f);
    EXPECT_EQ(bystander->target_priority(), 5);
    EXPECT_EQ(bystander->target_point(), quill::math::Point2<int>(120, 100)) << "lured to node 1";
    // The pests near have been let go twice since this one was set on the ridge, so it is made an
    // attacker again before the next step.
    second->set_target_ridge(ridge_at(0).get());
    step(0.01f);
    EXPECT_EQ(fly_->nodes()[1]->held_bug, second) << "the next attacker goes to the next free node";
}

TEST_F(FlyCatcherTest, TheEatTimerWaitsForTheCatchAndTheBonusShortensIt) {
    // The bonus is a share taken off the eating time when the pest is caught: 4 x (1 - 0.25) = 3
    // s.
    game_->bonuses()->percent_flycatcher_head_speed_add = 0.25f;
    auto ant = attacker(150.0f);
    step(0.01f);
    ASSERT_EQ(fly_->nodes()[0]->held_bug, ant);
    EXPECT_FLOAT_EQ(fly_->nodes()[0]->eat_timer, 3.0f);
    // Seven steps make 3.5 s, short of the 4 s of the catch look, so the timer must not have
    // moved. Three more pass the 4 s, and eating begins.
    for (int i = 0; i < 7; ++i) step(0.5f);
    EXPECT_EQ(sub_state(0), "catched") << "the catch plays its 4 s";
    EXPECT_FLOAT_EQ(fly_->nodes()[0]->eat_timer, 3.0f);
    for (int i = 0; i < 3; ++i) step(0.5f);
    EXPECT_EQ(sub_state(0), "eat");
    EXPECT_LT(fly_->nodes()[0]->eat_timer, 3.0f);
    // Eight steps of 0.5 s are more than the 3 s the timer can have left, and the loop stops as
    // soon as the node is empty.
    for (int i = 0; i < 8 && fly_->nodes()[0]->held_bug; ++i) step(0.5f);
    EXPECT_FALSE(fly_->nodes()[0]->held_bug) << "eaten";
    EXPECT_EQ(ant->life(), 0.0f);
    EXPECT_EQ(sub_state(0), "return");
    // An empty node is not yet a free one: while its return look plays, it must not be given the
    // next pest.
    EXPECT_FALSE(fly_->has_free_node() && fly_->first_free_node()->index == 0) << "not free while returning";
}

// An eating time of 0 skips the wait for the catch look: one step catches, the next kills and goes
// straight to the return.
TEST_F(FlyCatcherTest, NoEatingTimeKillsAtOnceAndForcesTheReturn) {
    type("fly", "time_to_eat_bug", "0", "/flycatcher/nodes_for_bugs/node_for_bugs_1");
    auto ant = attacker(150.0f);
    step(0.01f);
    ASSERT_EQ(sub_state(0), "catched");
    step(0.01f);
    EXPECT_EQ(ant->life(), 0.0f) << "killed while the catch still shows";
    EXPECT_EQ(sub_state(0), "return");
    EXPECT_FALSE(fly_->nodes()[0]->held_bug);
    // The entry for the catch look must still be there for at() to find, but with nothing in it.
    EXPECT_FALSE(fly_->state_renderable()->sub_renderables().at(0).at("catched"));
}

TEST_F(FlyCatcherTest, EatingTheWishedKindTakesTimeOffARunningUpgradeOnly) {
    // Set on all three nodes, so that the test does not depend on which one is free when a pest
    // comes.
    for (int n = 1; n <= 3; ++n)
        type("fly", "time_to_eat_bug", "0", "/flycatcher/nodes_for_bugs/node_for_bugs_" + std::to_string(n));
    type("fly", "want_bugs_names", "ant", "/flycatcher/want_eat_bug_control");
    type("fly", "count_time_for_upgrade", "10", "/flycatcher/want_eat_bug_control");
    type("fly", "can_eat_bug_for_upgrade", "true", "/flycatcher");
    // The wish is drawn during an update, so one step must pass after the settings. With a single
    // name in the list, every new draw gives "ant" again.
    step(0.01f);
    EXPECT_EQ(fly_->wanted_bug(), "ant");
    EXPECT_TRUE(plant_->want_control());
    // Catches one pest and eats it, then lets the return look play out.
    const auto eat_one = [this](const std::string& kind) {
        auto bug = pest(kind, 150.0f, 100.0f);
        bug->set_target_ridge(ridge_at(0).get());
        // The first short step catches the pest and the second eats it. The 6 s after them outlast
        // the 4 s return look.
        step(0.01f);
        step(0.01f);
        for (int i = 0; i < 3; ++i) step(2.0f);
        return bug;
    };
    plant_->set_upgrade_time(30.0f);
    EXPECT_EQ(eat_one("ant")->life(), 0.0f);
    // The wished kind takes off the 10 s from the settings: 30 - 10 = 20.
    EXPECT_FLOAT_EQ(plant_->upgrade_time(), 20.0f);
    EXPECT_EQ(fly_->wanted_bug(), "ant") << "eaten, then a new wish drawn";

    plant_->set_upgrade_time(-1.0f);
    eat_one("ant");
    EXPECT_FLOAT_EQ(plant_->upgrade_time(), -1.0f) << "no timed upgrade stays so, not -11";
    // 4 - 10 would give -6, which is held at 0. A negative time stands for no timed upgrade, so
    // letting it through would lose the upgrade instead of finishing it.
    plant_->set_upgrade_time(4.0f);
    eat_one("ant");
    EXPECT_FLOAT_EQ(plant_->upgrade_time(), 0.0f) << "a cut below nothing upgrades now";

    plant_->set_upgrade_time(30.0f);
    EXPECT_EQ(eat_one("beetle")->life(), 0.0f);
    EXPECT_FLOAT_EQ(plant_->upgrade_time(), 30.0f) << "another kind changes nothing";
}

TEST_F(FlyCatcherTest, ANewDayDropsHeldPestsAndADeadPlantGivesThemBack) {
    auto ant = attacker(150.0f);
    step(0.01f);
    // A new day empties the node at once, without a return look, and the pest is gone for good: it
    // does not go back to the farm.
    fly_->restart();
    EXPECT_TRUE(fly_->has_free_node());
    EXPECT_EQ(fly_->first_free_node()->index, 0);
    EXPECT_FALSE(fly_->nodes()[0]->held_bug);
    EXPECT_EQ(sub_state(0), "normal");
    EXPECT_FALSE(in_farm(ant));

    auto held = attacker(150.0f);
    step(0.01f);
    ASSERT_EQ(fly_->nodes()[0]->held_bug, held);
    plant_->take_damage(1000.0f);
    ASSERT_TRUE(plant_->is_dead());
    // The pest is looked for after one more step of the function on the dead plant. Unlike on a
    // new day, it returns to the farm's list and is no longer marked as caught.
    step(0.01f);
    EXPECT_TRUE(in_farm(held));
    EXPECT_FALSE(held->is_caught());
}

TEST_F(FlyCatcherTest, TheRecordKeepsHeldPestsTimersTheWishAndTheLooks) {
    type("fly", "want_bugs_names", "beetle", "/flycatcher/want_eat_bug_control");
    type("fly", "can_eat_bug_for_upgrade", "true", "/flycatcher");
    auto ant = attacker(150.0f);
    step(0.01f);
    // Five seconds go past the 4 s catch look and about 1 s into eating. The pest is still held
    // and its timer is partly run down, so the record has to carry a state in the middle of
    // things.
    for (int i = 0; i < 10; ++i) step(0.5f);
    const float timer = fly_->nodes()[0]->eat_timer;
    ASSERT_LT(timer, 4.0f);

    const auto copy = items_test::loaded<sun_vale::Vegetation>(items_test::saved(plant_));
    ASSERT_TRUE(copy);
    const auto* read = function_of<FlyCatcherVegetationFunction>(*copy);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->nodes().size(), 3u);
    ASSERT_TRUE(read->nodes()[0]->held_bug);
    EXPECT_EQ(read->nodes()[0]->held_bug->name(), "ant");
    EXPECT_FLOAT_EQ(read->nodes()[0]->eat_timer, timer);
    EXPECT_EQ(read->nodes()[2]->enticing_offset, quill::math::Vector2<int>(30, 0));
    EXPECT_EQ(read->wanted_bug(), "beetle");
    EXPECT_TRUE(read->can_eat_bug_for_upgrade());
    ASSERT_TRUE(read->state_renderable());
    EXPECT_EQ(read->state_renderable()->sub_state_name(0), "eat");
    // The function and the plant's table of renderables must share one object after loading; with
    // two, the function would change a look that the plant does not draw.
    EXPECT_EQ(copy->renderables().at("flycatcher"), read->state_renderable());
}

}  // namespace
