// A plant's time: thirst and pours, rain, hits and death, the upgrade timer and choice, the new
// day's life, and the prices that follow the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/rain.h"
#include "farm/pests/skills.h"
#include "farm/rules/actions/farm_actions.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "platform/random.h"
#include "vegetation_fixtures.h"

namespace {

using vegetation_test::RecordingFunction;
using Strings = std::vector<std::string>;

// Most tests here step the plant by hand, so nothing else moves time. `farm().update` is used
// where the farm itself has to act on what the plant left pending.
class VegetationLifeTest : public vegetation_test::VegetationTest {
protected:
    // A plant with a recording function in place of its own.
    boost::shared_ptr<sun_vale::Vegetation> recorded(const std::string& name) {
        // The setting has to be written before the plant is made, because `planted` builds the
        // functions from it. Empty, it leaves the list to the recorder alone.
        type(name, "functions", "");
        auto plant = planted(name);
        // The recorder keeps plain pointers to the plant and to the log. A second call replaces
        // `recorder_`, while both plants write to the same log under the tag "f".
        recorder_ = boost::make_shared<RecordingFunction>(plant.get(), "f", &log_);
        plant->add_function(recorder_);
        return plant;
    }
    // Steps of 0.01 s until the plant wants water (at most the seconds given).
    static void run_until_thirsty(sun_vale::Vegetation& plant, float seconds) {
        // The loop also ends quietly when the seconds run out, so a test that depends on the
        // thirst has to check it. The 80 s passed below exceed the longest thirst time of 70 s.
        for (float t = 0.0f; t < seconds && !plant.wants_water(); t += 0.01f) plant.update(0.01f);
    }

    Strings log_;
    boost::shared_ptr<RecordingFunction> recorder_;
};

TEST_F(VegetationLifeTest, ThirstRunsFromHalfTimeToDeath) {
    const auto plant = recorded("rose");
    // A thirst time of 0 left stands for "just poured": the next update sends the watered event
    // and times a new thirst. The tests begin with this step to get past that state.
    plant->update(0.01f);
    EXPECT_EQ(events_.seen, Strings{"watered"}) << "straight from init the plant counts as poured";
    // The time is drawn at random between the bounds, so one draw would prove little.
    for (int i = 0; i < 20; ++i) {
        plant->restart_thirst();
        EXPECT_GE(plant->thirst_total(), 25.0f);
        EXPECT_LE(plant->thirst_total(), 70.0f);
    }
    events_.seen.clear();
    const float total = plant->thirst_total();
    run_until_thirsty(*plant, 80.0f);
    ASSERT_TRUE(plant->wants_water());
    EXPECT_LT(plant->thirst_left(), total * 0.5f);
    // The want comes with the first step below half time. With a total of 40 s that is just under
    // 20 s left, and the margin of 0.02 covers one step and its rounding.
    EXPECT_GT(plant->thirst_left(), total * 0.5f - 0.02f);
    EXPECT_EQ(events_.seen, Strings{"wants_water"});
    while (plant->thirst_left() >= 2.0f) {
        ASSERT_FALSE(plant->is_dying()) << "thirsty with " << plant->thirst_left() << " s left";
        plant->update(0.01f);
    }
    EXPECT_TRUE(plant->is_dying()) << "under 2 s of thirst left";
    while (plant->thirst_left() > 0.0f) plant->update(0.01f);
    EXPECT_TRUE(plant->dead_pending());
    EXPECT_TRUE(plant->is_dying());
    EXPECT_FALSE(plant->is_dead());
    // Running out of thirst just marks the death as pending; it takes one more update to carry it
    // out. That gap is what lets a late pour still save the plant.
    plant->update(0.01f);
    EXPECT_TRUE(plant->is_dead());
    EXPECT_FALSE(plant->is_dying());
    EXPECT_EQ(events_.seen, (Strings{"wants_water", "dried"}));
    EXPECT_EQ(log_.back(), "f:dead");
}

TEST_F(VegetationLifeTest, TheSavingActionRevivesTheFirstPlantInItsLastSecondsOfThirst) {
    const auto plant = recorded("rose");
    plant->update(0.01f);
    run_until_thirsty(*plant, 80.0f);
    // One long step leaves 1 s, which is under the 2 s limit for dying but above the 0 that makes
    // the death pending.
    plant->update(plant->thirst_left() - 1.0f);
    ASSERT_TRUE(plant->is_dying());
    ASSERT_FALSE(plant->dead_pending()) << "a second of thirst is left";
    sun_vale::save_first_dieing_vegetation_action(*game_);
    EXPECT_FALSE(plant->is_dying());
    EXPECT_FALSE(plant->wants_water());
    // 25 s is the shortest time that can be drawn, so the one second left cannot pass for a new
    // one.
    EXPECT_GE(plant->thirst_left(), 25.0f) << "its thirst is timed afresh";
}

TEST_F(VegetationLifeTest, TheUpgradeTutorialStartsAtThePlantOnceItsCrossFadeEnds) {
    game_->set_mark("tutorial_enabled");
    location_ridge("at_start", 1, "100; 200");
    const auto plant = planted("rose");
    // A tutorial position that was never set could well be (0, 0), so the ridge must stand
    // elsewhere for the last check to mean anything.
    ASSERT_NE(plant->ridge()->center_position(), sun_vale::SVTutorialManager::Point(0, 0));
    plant->start_upgrade_look("rose");
    plant->update(0.5f);
    EXPECT_FALSE(game_->have_tutorial_key("upgrade_vegetation")) << "half way through the fade";
    // Together 1.1 s have passed, beyond the end of the fade.
    plant->update(0.6f);
    ASSERT_TRUE(game_->have_tutorial_key("upgrade_vegetation"));
    EXPECT_EQ(
        game_->tutorial_manager().tutorial_position(sun_vale::SVTutorialManager::tutorial_path("upgrade_vegetation")),
        plant->ridge()->center_position());
}

TEST_F(VegetationLifeTest, APourWaitsForThirstAndNeverChainsThePourAll) {
    const auto plant = recorded("rose");
    plant->update(0.01f);
    events_.seen.clear();
    log_.clear();
    const float left = plant->thirst_left();
    plant->pour(true, false, false);
    EXPECT_EQ(plant->thirst_left(), left) << "a plant that wants no water takes none";
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(events_.seen.empty());

    // Every pour rolls the pour-all perk, so the plant is poured again through the farm, whose
    // pours carry no_pour_all and roll no further chain.
    game_->bonuses()->percent_chance_pour_all_vegetation_hero = 2.0f;
    // A chance of 2 is above certainty, so the perk comes for the hero's and the helper's pours
    // alike.
    game_->bonuses()->percent_chance_pour_all_vegetation_helper = 2.0f;
    run_until_thirsty(*plant, 80.0f);
    events_.seen.clear();
    plant->pour(true, false, false);
    // No watered event is here yet: the pour sets the thirst left to 0, and the next update
    // reports it.
    EXPECT_EQ(events_.seen, Strings{"perk_pour_all"});
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "f:pour"), 2) << "the farm's pour and this one";
    EXPECT_FALSE(plant->wants_water());
    EXPECT_EQ(plant->thirst_left(), 0.0f);
    EXPECT_TRUE(plant->last_pour_by_player());
    plant->update(0.01f);
    EXPECT_EQ(events_.seen.back(), "watered:player");
}

TEST_F(VegetationLifeTest, RainPoursAtTheMomentOfThirstWithoutAWant) {
    set("root/rain", "count_drops", "3");
    const auto plant = recorded("rose");
    plant->update(0.01f);
    sun_vale::Farm& f = farm();
    f.set_up_weather();  // rain is sure by default
    f.rain()->start();
    // Rain does not fall at once after `start`, so it is stepped for up to 1 s. Afterwards just
    // the plant is stepped, and the rain's own time stands still until the thirst comes.
    for (int i = 0; i < 100 && !f.is_raining(); ++i) f.rain()->update(0.01f);
    ASSERT_TRUE(f.is_raining());
    events_.seen.clear();
    log_.clear();
    const float total = plant->thirst_total();
    // The loop stops at exactly 0, the mark of a pour, before another update could time a new
    // thirst and send the watered event.
    for (float t = 0.0f; t < total && plant->thirst_left() != 0.0f; t += 0.01f) plant->update(0.01f);
    EXPECT_EQ(plant->thirst_left(), 0.0f);
    EXPECT_FALSE(plant->wants_water());
    EXPECT_TRUE(events_.seen.empty());
    EXPECT_EQ(log_.back(), "f:pour");
    EXPECT_FALSE(plant->last_pour_by_player());
}

TEST_F(VegetationLifeTest, HitsCostLifeEvenThroughAFullDefence) {
    type("rose", "mark_if_attack", "rose_bitten");
    const auto plant = recorded("rose");
    plant->effects()->defence = 1.0f;
    // The full defence stops all but 0.01 of the hit, so no plant is beyond harm.
    plant->take_damage(3.0f);
    EXPECT_FLOAT_EQ(plant->life(), 10.0f - 0.01f);
    EXPECT_TRUE(game_->has_mark("rose_bitten"));
    plant->effects()->defence = 0.5f;
    // Even halved, 30 is more than the 9.99 left, and life stops at 0 instead of going below. The
    // events carry the damage as dealt, before the defence.
    plant->take_damage(30.0f);
    EXPECT_EQ(plant->life(), 0.0f);
    EXPECT_TRUE(plant->is_dead());
    plant->take_damage(1.0f);
    EXPECT_EQ(events_.seen,
              (Strings{"attacked:3.000000", "attacked:30.000000", "killed", "attacked:1.000000", "killed"}))
        << "a dead plant hit again dies again";

    type("lily", "degrade_to_vegetation", "lily_dry");
    const auto lily = recorded("lily");
    lily->take_damage(20.0f);
    EXPECT_FALSE(lily->is_dead());
    // `degrade_pending` answers false even while a name waits. The name comes from
    // `take_pending_degrade`, which hands it over once.
    EXPECT_FALSE(lily->degrade_pending());
    EXPECT_GT(lily->thirst_total(), 0.0f) << "a fresh thirst time at once";
    std::string degrade;
    EXPECT_TRUE(lily->take_pending_degrade(degrade));
    EXPECT_EQ(degrade, "lily_dry");
    EXPECT_FALSE(lily->take_pending_degrade(degrade));
}

TEST_F(VegetationLifeTest, TheUpgradeTimerRunsOutIntoThePendingNameOrTheChoice) {
    // Without bounds the timer does not run at all, so the single target never comes.
    type("bare", "upgrade_to_vegetation", "bare2");
    const auto bare = recorded("bare");
    for (int i = 0; i < 10; ++i) bare->update(0.01f);
    std::string name;
    EXPECT_FALSE(bare->take_pending_upgrade(name));
    // An upgrade time of -1 means that no timer runs, unlike 0, which means that it has run out.
    EXPECT_EQ(bare->upgrade_time(), -1.0f);

    type("rose", "upgrade_time_min", "0.05");
    type("rose", "upgrade_time_max", "0.05");
    type("rose", "upgrade_to_vegetation", "rose2");
    const auto rose = recorded("rose");
    // Equal bounds take the chance out of the timer, and six steps make 0.06 s, past its 0.05 s.
    for (int i = 0; i < 6; ++i) rose->update(0.01f);
    EXPECT_TRUE(rose->take_pending_upgrade(name));
    EXPECT_EQ(name, "rose2");
    EXPECT_TRUE(rose->upgrade_pending());

    type("tulip", "upgrade_time_min", "0.05");
    type("tulip", "upgrade_time_max", "0.05");
    type("tulip", "upgrade_to_vegetation", "tulip_red; tulip_white");
    const auto tulip = recorded("tulip");
    for (int i = 0; i < 6; ++i) tulip->update(0.01f);
    EXPECT_TRUE(tulip->upgrade_ready());
    // With two targets the timer yields no name by itself; the plant is ready and waits for a
    // choice.
    EXPECT_FALSE(tulip->take_pending_upgrade(name));
    // The valid indices are 0 and 1. Others are ignored and leave the choice open, so the valid
    // one below still works.
    for (const int index : {-1, 2, 7}) {
        tulip->choose_upgrade(index);
        EXPECT_FALSE(tulip->take_pending_upgrade(name)) << index;
    }
    tulip->choose_upgrade(1);
    EXPECT_TRUE(tulip->take_pending_upgrade(name));
    EXPECT_EQ(name, "tulip_white");
}

TEST_F(VegetationLifeTest, ANewDayScalesLifeBySkillAndBonuses) {
    const auto plant = recorded("rose");
    // The hit comes first, so that the result shows life counted from the type's full 10 and not
    // from the 6 left.
    plant->take_damage(4.0f);
    user_->skills().set_skill_k("vegetation_life", 1.5f);
    farm().bonuses()->life_veg_per_add = 0.1f;
    // The bonuses apply one after the other; added together, 10 % and 20 % would give 19.5 instead
    // of 19.8.
    game_->bonuses()->percent_add_vegetation_life = 0.2f;
    plant->restart();
    // 10 x 1.5 = 15; + 10 % = 16.5; + 20 % = 19.8.
    EXPECT_FLOAT_EQ(plant->life(), 19.8f);
    EXPECT_EQ(plant->max_life(), plant->life());
    EXPECT_FALSE(plant->is_dead());
    EXPECT_GT(plant->thirst_total(), 0.0f);
    EXPECT_EQ(log_, Strings{"f:restart"});
}

TEST_F(VegetationLifeTest, PricesFollowTheGameOnlyThroughTheRidge) {
    type("rose", "upgrade_price", "40");
    type("rose", "price_sell", "7");
    type("rose", "upgrade_time_min", "100");
    type("rose", "upgrade_time_max", "100");
    const auto plant = recorded("rose");
    game_->bonuses()->percent_decrease_price_update_veg = 0.25f;
    game_->bonuses()->add_trade_bonus_per = 0.5f;
    user_->skills().set_skill_k("sell_goods", 2.0f);
    plant->set_upgrade_time(50.0f);
    EXPECT_EQ(plant->upgrade_price_now(), 15) << "40 less 10, then half of 30 gone";
    plant->set_upgrade_time(0.0f);
    // With no time left the share of the price is 0, and the price is held at 1 at least.
    EXPECT_EQ(plant->upgrade_price_now(), 1);
    // The skill doubles 7 to 14, and the trade bonus of one half is taken from that 14, not from
    // the plain 7.
    EXPECT_EQ(plant->sell_price(), 21) << "14 + 7";

    // An upgrade time of 0 tells nothing of the time gone: the price stands whole.
    type("daisy", "upgrade_price", "40");
    type("daisy", "upgrade_time_min", "0");
    type("daisy", "upgrade_time_max", "0");
    sun_vale::Vegetation daisy("daisy", kLocation);
    // The price is scaled by time left over total time, which has no meaning for a total of 0.
    EXPECT_EQ(daisy.upgrade_time_total(), 0.0f);
    EXPECT_EQ(daisy.upgrade_price_now(), 40);

    // In an inventory there is no game to ask: the plain prices.
    sun_vale::Vegetation stored("rose", kLocation);
    stored.set_upgrade_time(50.0f);
    // Half of the time is left, so half of 40; the bonuses and the skill set above do not reach a
    // plant without a ridge.
    EXPECT_EQ(stored.upgrade_price_now(), 20);
    EXPECT_EQ(stored.sell_price(), 7);
}

}  // namespace

namespace {

TEST_F(VegetationLifeTest, TheFarmChangesTypesInPlaceAndTakesTheDeadAway) {
    type("rose", "upgrade_time_min", "0.03");
    type("rose", "upgrade_time_max", "0.03");
    type("rose", "upgrade_to_vegetation", "rose2");
    type("rose2", "life", "14");
    type("rose2", "degrade_to_vegetation", "rose_dry");
    const auto plant = planted("rose");
    sun_vale::Ridge* ridge = plant->ridge();
    // The timer needs about three of these steps; the others leave the farm time to take the name
    // and change the plant.
    for (int i = 0; i < 8; ++i) farm().update(0.01f);
    EXPECT_EQ(plant->name(), "rose2");
    EXPECT_EQ(ridge->vegetation(), plant) << "the same plant, a new type";
    EXPECT_EQ(plant->max_life(), 14.0f);
    // Just 0.08 s have passed, so the old look is still there to fade out.
    ASSERT_TRUE(plant->previous_look());
    EXPECT_EQ(plant->previous_look()->name(), "rose");
    EXPECT_EQ(plant->function_list().size(), 2u);

    // Withered, the plant takes its new type's functions: `init` leaves it none, and without
    // them it would have no state to draw.
    plant->take_damage(100.0f);
    farm().update(0.01f);
    EXPECT_EQ(plant->name(), "rose_dry");
    EXPECT_EQ(ridge->vegetation(), plant);
    EXPECT_EQ(plant->function_list().size(), 2u);
    EXPECT_TRUE(plant->state_renderable());

    // "rose_dry" has no type to degrade to, so this hit kills.
    plant->take_damage(100.0f);
    // Read after the hit, so the count can rise only through the farm's update that takes the
    // plant off.
    const std::int32_t killed = farm().killed_vegetations();
    farm().update(0.01f);
    EXPECT_FALSE(ridge->vegetation());
    // The test's own pointer keeps the plant alive after the ridge has let it go.
    EXPECT_TRUE(plant->is_removed());
    EXPECT_EQ(farm().killed_vegetations(), killed + 1);
}

// A plant that dried out in the day's last frame (the field stops before taking it off) starts
// the next day alive instead of going in its first frame.
TEST_F(VegetationLifeTest, ANewDayFindsAPlantThatDriedOutInTheLastFrameAlive) {
    const auto plant = recorded("rose");
    plant->update(0.01f);
    run_until_thirsty(*plant, 80.0f);
    plant->update(plant->thirst_left() + 0.01f);
    ASSERT_TRUE(plant->dead_pending());
    plant->restart();
    // Were the death still pending after `restart`, this update would carry it out.
    plant->update(0.01f);
    EXPECT_FALSE(plant->is_dead());
    EXPECT_FALSE(plant->wants_water());
}

}  // namespace
