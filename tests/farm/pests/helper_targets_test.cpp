// The helper's tasks, its choice of the next one, its bite and its fire breath.
#include "farm/pests/helper_targets.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/pests/helper_target.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/water.h"
#include "farm/rules/game_bonuses.h"
#include "helper_fixtures.h"
#include "platform/random.h"

namespace {

using helper_test::clock_ms;
using sun_vale::HelperTargets;

// Puts the helper among plants, pests and prizes and checks which task it picks, then runs single
// tasks to their end. The fixture's data is written in prepare, before the farm is made. Choice
// tests go through a whistle or a raised start chance, because the ordinary chances are too low
// for a predictable result. Task tests build a target directly and empty its path to stand for
// arrival, so the next update performs the work without any walking. Time comes from the
// hand-moved clock for whistles and from update steps for pouring.
class HelperChoiceTest : public helper_test::HelperTest {
protected:
    void prepare() override {
        ridges(1);
        location_ridge("at_start", 1, "480; 300", "48; 30");
        storage_levels(kLocation, "water_storage", 1, 2);
        kind("ant", "life", "10");
        kind("ant", "exp", "4");
    }
    sun_vale::Ridge& ridge() { return *farm().ridges().front(); }
    // A thirsty plant on the ridge.
    boost::shared_ptr<pests_test::BittenPlant> thirsty_plant() {
        auto plant = plant_on(farm().ridges().front());
        plant->thirsty = true;
        return plant;
    }
    // The helper stands at the point; a whistle, then the 750 ms wait, then one choice.
    void whistled_choice(float x, float y) {
        // The position is set before the choice because distance decides between equal chances.
        // The whistle drops the current task and starts the wait, so choosing before the 750 ms
        // have passed would leave the helper without one.
        helper->position() = {x, y};
        clock_ms() += 10001;  // the exclusion of an earlier whistle is over
        helper->whistle();
        clock_ms() += 750;
        helper->targets().choose();
    }
    // Places the prize straight into the farm's map under the given key, so a test decides exactly
    // what lies on the field. An entry already under that key is replaced.
    boost::shared_ptr<sun_vale::DroppedItem> prize(const std::string& name, int x, int y, std::int32_t key) {
        auto made = boost::make_shared<sun_vale::DroppedItem>();
        made->init(name);
        made->set_field_position({x, y});
        farm().mutable_prizes()[key] = made;
        return made;
    }
    sun_vale::GameBonuses& bonuses() { return *game_->bonuses(); }
    void fill_water(int count) {
        for (int i = 0; i < count; ++i) game_->add_to_inventory(boost::make_shared<sun_vale::Water>());
    }
};

TEST_F(HelperChoiceTest, ChancesGrowWithTheHelperSkills) {
    for (int kind = 0; kind < 4; ++kind) EXPECT_FLOAT_EQ(helper->targets().base_chance(kind), 0.05f);
    // Two levels raise the chance from 0.05 to 0.15 for both kinds that share the skill, while
    // pouring keeps its start value.
    user_->skills().set_skill_level("helper_product", 2);
    EXPECT_FLOAT_EQ(helper->targets().base_chance(HelperTargets::product_kind), 0.15f);
    EXPECT_FLOAT_EQ(helper->targets().base_chance(HelperTargets::prize_kind), 0.15f) << "prizes share the skill";
    EXPECT_FLOAT_EQ(helper->targets().base_chance(HelperTargets::pour_kind), 0.05f);
}

TEST_F(HelperChoiceTest, AWhistleTakesTheFirstCandidateAndLeavesTheInterruptedKindOut) {
    thirsty_plant();
    const auto anchor = ridge().center_position();
    // The helper will stand 80 pixels right of the plant's anchor, which leaves 20 to the ant and
    // makes the pest the nearer candidate.
    auto ant = pest("ant", static_cast<float>(anchor.x) + 100.0f, static_cast<float>(anchor.y));

    whistled_choice(static_cast<float>(anchor.x) + 80.0f, static_cast<float>(anchor.y));
    EXPECT_EQ(helper->targets().current_kind(), HelperTargets::bug_kind) << "the nearer of two certain kinds";
    EXPECT_TRUE(dynamic_cast<sun_vale::HelperTargetAttackBug*>(helper->targets().current()));

    // More than ten seconds have passed since the first whistle, so what is excluded now comes
    // from this one: the pest task it interrupts.
    whistled_choice(static_cast<float>(anchor.x) + 80.0f, static_cast<float>(anchor.y));
    EXPECT_EQ(helper->targets().excluded_kind(), HelperTargets::bug_kind);
    EXPECT_EQ(helper->targets().current_kind(), HelperTargets::pour_kind) << "the interrupted kind has chance 0";

    // Within 750 ms of a whistle the choice changes nothing.
    clock_ms() += 1001;
    // The 1001 ms before it get past the one-second wait between whistles; otherwise this whistle
    // might not count. It drops the pouring task, and a choice 749 ms later is still one too early
    // to set another.
    helper->whistle();
    const std::int32_t mark = helper->grid_mark();
    clock_ms() += 749;
    helper->targets().choose();
    EXPECT_FALSE(helper->targets().current());
    EXPECT_EQ(helper->grid_mark(), mark);
}

TEST_F(HelperChoiceTest, EqualChancesTryTheNearerThenTheLowerKind) {
    thirsty_plant();
    const auto anchor = ridge().center_position();
    const float x = static_cast<float>(anchor.x) + 60.0f;
    const float y = static_cast<float>(anchor.y) + 40.0f;
    // Plant and ant both lie 60 across and 40 down or up from the helper, about 72 pixels, so
    // distance cannot decide and the lower kind number does.
    pest("ant", x + 60.0f, y + 40.0f);  // as far as the plant, on the other side
    whistled_choice(x, y);
    EXPECT_EQ(helper->targets().current_kind(), HelperTargets::pour_kind);
}

TEST_F(HelperChoiceTest, ThePrizePerkLevelDecidesWhichPrizesAreCandidates) {
    struct Row {
        int level;
        bool water_taken;
        bool gold_taken;
        bool shell_taken;
    };
    const Row rows[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    setting("start_skill_prob", "2");  // every candidate certain, without a whistle's exclusion
    helper->position() = {100.0f, 100.0f};
    for (const Row& row : rows) {
        bonuses().level_helper_geather_prizes = row.level;
        // Clears both maps before laying one thing down, so nothing from an earlier call can be
        // the candidate and the result speaks for the current level alone.
        const auto candidate_taken = [&](const std::function<void()>& lay) {
            farm().mutable_prizes().clear();
            farm().mutable_dropped_items().clear();
            lay();
            helper->targets().choose();
            return helper->targets().current_kind() == HelperTargets::prize_kind;
        };
        EXPECT_EQ(candidate_taken([&] { prize("water_drop", 300, 300, 1); }), row.water_taken) << row.level;
        EXPECT_EQ(candidate_taken([&] { prize("gold", 300, 300, 1); }), row.gold_taken) << row.level;
        EXPECT_EQ(candidate_taken([&] {
                      auto shell = boost::make_shared<sun_vale::DroppedBugItem>();
                      shell->init("shell", kLocation);
                      shell->set_field_position({300, 300});
                      // A pest's dropped item lives in a different map from the prizes, and it
                      // takes level 3 to make it a candidate.
                      farm().mutable_dropped_items()[2] = shell;
                  }),
                  row.shell_taken)
            << row.level;
    }
}

TEST_F(HelperChoiceTest, AWaterPrizeIsLeftWhileTheWaterStorageIsFull) {
    // Level 2 would normally allow a water prize, so the refusal below can be put down to the full
    // storage.
    bonuses().level_helper_geather_prizes = 2;
    fill_water(2);
    const auto water = prize("water_drop", 300, 300, 1);
    whistled_choice(100.0f, 100.0f);
    EXPECT_NE(helper->targets().current_kind(), HelperTargets::prize_kind) << "never a candidate";

    const auto start = farm().grid_map().cell_of({100, 100});
    // Building the target directly skips the choice and tests the target's own check, which
    // matters when the storage fills up while the helper is already on its way.
    sun_vale::HelperTargetGatherPrize target(&farm(), start, farm().grid_map().cell_of({300, 300}), water, 1);
    EXPECT_TRUE(target.is_finished());
    target.path().clear();
    target.update(0.1f);
    EXPECT_EQ(farm().prizes().size(), 1u) << "the prize stays on the field";
}

TEST_F(HelperChoiceTest, WateringLandsOnTheFirstUpdateAfterThePourTime) {
    auto plant = thirsty_plant();
    const auto anchor = ridge().center_position();
    helper->position() = {static_cast<float>(anchor.x), static_cast<float>(anchor.y) + 60.0f};
    auto target = std::make_unique<sun_vale::HelperTargetPourVegetation>(&farm(), helper->cell(), &ridge());
    // The reference is taken before the move, because afterwards the unique_ptr is empty and the
    // helper's targets own the object.
    sun_vale::HelperTargetPourVegetation& pour = *target;
    helper->targets().set_current(std::move(target));
    ASSERT_FALSE(pour.is_finished());
    pour.path().clear();  // arrived

    pour.update(0.1f);
    EXPECT_TRUE(pour.pouring());
    EXPECT_EQ(plant->pours, 0) << "not on arrival";
    for (int i = 0; i < 9; ++i) helper->update(0.1f);
    EXPECT_EQ(plant->pours, 0) << "0.9 of the 1.0 s pour time";
    // 0.11 instead of 0.1 brings the sum to 1.01 s, so rounding in the ten additions cannot leave
    // it just short of the pour time.
    helper->update(0.11f);
    // A step of zero length adds no time, so the water comes from the pour time already being
    // over.
    pour.update(0.0f);
    EXPECT_EQ(plant->pours, 1);
}

TEST_F(HelperChoiceTest, AGatheringTargetLetsGoOfAPlantTakenFromItsBed) {
    auto plant = plant_on(farm().ridges().front());
    plant->set_ridge(&ridge());
    const auto anchor = ridge().center_position();
    helper->position() = {static_cast<float>(anchor.x), static_cast<float>(anchor.y) + 60.0f};
    sun_vale::HelperTargetGatherProductOnVegetation target(helper->cell(), plant);
    ASSERT_FALSE(target.path().empty()) << "the way to the bed is planned";

    // Harvested to the last fruit and gone from the field while the helper walks there.
    const boost::weak_ptr<sun_vale::Vegetation> watch = plant;
    // The bed and the test each give up their pointer. If the target held a shared one of its own,
    // the plant would live on and the expired check would fail.
    ridge().remove_vegetation();
    plant.reset();
    ASSERT_TRUE(watch.expired());
    EXPECT_TRUE(target.is_finished());
    target.path().clear();
    // Updating after the plant is gone must do nothing rather than reach for the destroyed object.
    target.update(0.1f);
}

TEST_F(HelperChoiceTest, GoingHomeFromTheRightmostColumnsHidesTheHelper) {
    const auto& grid = farm().grid_map();
    // The two targets differ by one column around the limit: width - 5 leaves the helper visible,
    // width - 4 hides it. Construction alone does this, with no update, so the visible case has to
    // come first.
    sun_vale::HelperTargetGoHome far(&farm(), sun_vale::WayMap::NodeIndex(grid.width() - 5, 2), helper.get());
    EXPECT_FALSE(helper->is_hidden());
    sun_vale::HelperTargetGoHome near(&farm(), sun_vale::WayMap::NodeIndex(grid.width() - 4, 2), helper.get());
    EXPECT_TRUE(helper->is_hidden());
}

class HelperAttackTest : public HelperChoiceTest {
protected:
    void SetUp() override {
        // The flag must be set before the base SetUp, which reads it to decide whether to make the
        // adventure game where experience counts.
        adventure = true;
        HelperChoiceTest::SetUp();
        helper->unmark_grid();
        helper->position() = {200.0f, 200.0f};
        helper->set_direction(1);
    }
};

TEST_F(HelperAttackTest, TheBreathConeCountsWholeDegreesAndEndsBeforeItsRadius) {
    // The points are field positions with the helper at (200, 200) facing right, so x 299 is 99
    // pixels away and inside, while x 300 is 100 away and already outside.
    struct Row {
        float x, y;
        bool inside;
    };
    const Row rows[] = {
        {284.0f, 186.0f, true},                            // 10 degrees from the tip's line
        {280.0f, 218.0f, false},                           // 11 degrees
        {299.0f, 200.0f, true},  {300.0f, 200.0f, false},  // exactly at the radius
        {200.0f, 200.0f, true},                            // under the helper
        {120.0f, 200.0f, false},                           // behind it
    };
    for (const Row& row : rows) EXPECT_EQ(helper->in_breath_cone({row.x, row.y}), row.inside) << row.x << ", " << row.y;
}

TEST_F(HelperAttackTest, TheBreathPaysAKillOnceAndACriticalBiteKillsWhateverTheLife) {
    auto ant = pest("ant", 250.0f, 200.0f);
    helper->set_fire_countdown(0.0f);
    helper->breath_hit();
    // Damage of 20 against a life of 10 kills with the first breath. The second meets a pest with
    // no life left and must pay nothing more.
    setting("breath_attack", "20");
    helper->fire_breath();
    helper->fire_breath();
    EXPECT_FLOAT_EQ(ant->life(), 0.0f);
    EXPECT_EQ(events.kills, 1);
    EXPECT_EQ(user_->exp(), 4) << "paid once, by the killing hit";

    kind("ant", "life", "1000");
    auto big = pest("ant", 230.0f, 200.0f);
    ASSERT_GT(big->life(), 100.0f);
    // A chance of 2 is above certainty, so the bite is critical without depending on the random
    // numbers.
    bonuses().percent_critical_helper_add = 2.0f;
    sun_vale::HelperTargetAttackBug bite(&farm(), helper->cell(), big);
    bite.bite(*helper);
    EXPECT_FLOAT_EQ(big->life(), 0.0f);
    EXPECT_EQ(events.criticals, 1);
    // The breath's kill went to the player's experience. Had it also gone to the helper's, this
    // would read 8 instead of 4.
    EXPECT_EQ(user_->helper_exp(), 4) << "the bite's kill pays the helper once";
}

}  // namespace
