// The player's pointer on the field: cursors, gathering, hits with combos, criticals and stuns,
// and the order in which things under one point react.
#include <gtest/gtest.h>

#include "../pests/pests_fixtures.h"
#include "farm/field/farm.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "platform/random.h"

namespace {

// Checks what the player's pointer does at a point on the field. cursor_at() tells what a click
// would meet without acting, and click() lets the things under the point react, with the first
// that takes the click keeping it from the others. The outcome is read from the lives of pests and
// boss, from what still lies on the field, and from this listener, whose log keeps the events in
// the order they came. That order is part of what is tested, so a handler must add its entry at
// once.
class ClickEvents : public sun_vale::GameEventsListener {
public:
    void product_harvested(sun_vale::Vegetation&, sun_vale::Product&, const sun_vale::EventPosition&, bool) override {
        log.push_back("harvested");
    }
    void quest_item_taken(sun_vale::QuestItem&, sun_vale::Game&) override { log.push_back("quest item"); }
    void prize_gathered(sun_vale::DroppedItem& prize, sun_vale::Game&) override {
        log.push_back("prize " + prize.name());
    }
    void no_room_for_water(const sun_vale::EventPosition&, sun_vale::Game&) override {
        log.push_back("no room for water");
    }
    void combo_attack_on_boss(sun_vale::BossBug&, std::int32_t count, float) override {
        log.push_back("boss combo " + std::to_string(count));
    }
    void critical_attack(sun_vale::Bug&) override { log.push_back("critical"); }
    void no_water(sun_vale::Helper&) override { log.push_back("no water"); }
    void bug_stunned(sun_vale::Bug&) override { log.push_back("stunned"); }
    void bug_killed(sun_vale::Bug&) override { log.push_back("killed"); }
    void bug_killed_by_player(sun_vale::Bug&) override { log.push_back("killed by the player"); }
    std::vector<std::string> log;
};

class FarmClicksTest : public pests_test::PestsTest {
protected:
    FarmClicksTest() {
        // The weapon's attack comes from this document, so it has to be in place before read().
        // The attack of 2 against the ant's life of 10 is what the hit counts in the tests rest
        // on.
        items_document("<weapons><click_test_stick attack=\"2\"/></weapons>");
        auto stick = boost::make_shared<sun_vale::Weapon>();
        stick->read("click_test_stick");
        user_->set_weapon(stick);
        storage_levels(kLocation, "product_storage", 1, 1);
        // The game is made after the weapon and the storage levels are set, and the listener is
        // added to this new game. Whatever was registered with an earlier one would hear nothing.
        game_ = make_game();
        game_->events().set_sound_player([this](const std::string& name) { sounds_.push_back(name); });
        game_->events().add_listener(&events_);
        farm().product_storage().set_level(1);
        kind("ant", "life", "10");
        kind("ant", "click_radius", "20");
    }
    // The listener is a member of this class and is destroyed before the base class's game, so it
    // has to be taken out first.
    ~FarmClicksTest() override { game_->events().remove_listener(&events_); }

    // A product lying at the point.
    boost::shared_ptr<sun_vale::Product> lying_product(int x, int y) {
        auto product = boost::make_shared<sun_vale::Product>();
        product->init("click_test_pear", kLocation);
        auto plant = boost::make_shared<farm_field_test::TestPlant>("rose");
        farm().add_product_on_field(
            sun_vale::FlyingProduct(nullptr, plant, product, {static_cast<float>(x), static_cast<float>(y)}, -1));
        return product;
    }
    boost::shared_ptr<sun_vale::QuestItem> lying_quest_item(int x, int y, std::int32_t key) {
        auto item = boost::make_shared<sun_vale::QuestItem>();
        item->set_identity("click_test_key", kLocation);
        item->set_field_position({x, y});
        // Goes straight into the farm's map, past the way a drop normally falls. The caller picks
        // the key, and using one twice would replace the first item.
        farm().mutable_dropped_items()[key] = item;
        return item;
    }
    // Prizes are kept in a map of their own, apart from the dropped quest items, so their keys do
    // not collide.
    boost::shared_ptr<sun_vale::DroppedItem> lying_prize(const std::string& name, int x, int y, std::int32_t key) {
        auto prize = boost::make_shared<sun_vale::DroppedItem>();
        prize->init(name);
        prize->set_field_position({x, y});
        farm().mutable_prizes()[key] = prize;
        return prize;
    }
    sun_vale::GameBonuses& bonuses() { return *game_->bonuses(); }
    // The game's helper at the point, hungry enough to ask for water.
    boost::shared_ptr<sun_vale::Helper> thirsty_helper_at(float x, float y) {
        auto helper = boost::make_shared<sun_vale::Helper>();
        helper->position() = {x, y};
        helper->refill_hunger();
        // Lets three quarters of the full hunger pass in one step, which is enough for the helper
        // to ask for water and leaves a quarter of it.
        helper->update(helper->hunger() * 0.75f);
        game_->set_helper(helper);
        return helper;
    }

    ClickEvents events_;
    std::vector<std::string> sounds_;
};

TEST_F(FarmClicksTest, AProductUnderADroppedItemGoesFirstUnlessTheStorageIsFull) {
    lying_product(500, 400);
    lying_quest_item(500, 400, 7);
    EXPECT_EQ(farm().cursor_at({500, 400}), 2);
    // Both things lie at the same point, but one click takes only the product. The quest item
    // needs a click of its own.
    farm().click({500, 400});
    EXPECT_EQ(events_.log, (std::vector<std::string>{"harvested"}));
    EXPECT_TRUE(farm().flying_products().empty());
    EXPECT_EQ(farm().dropped_items().size(), 1u);

    // The storage at level 1 is full with the one product just gathered. The click passes over the
    // second product and reaches the quest item below it, while the cursor still shows the
    // product.
    lying_product(500, 400);
    EXPECT_EQ(farm().cursor_at({500, 400}), 2) << "the hover ignores the full storage";
    farm().click({500, 400});
    EXPECT_EQ(events_.log, (std::vector<std::string>{"harvested", "quest item"}));
    EXPECT_EQ(farm().flying_products().size(), 1u) << "passed over while the storage is full";
    EXPECT_TRUE(farm().dropped_items().empty());
}

TEST_F(FarmClicksTest, WithoutManualWorkOnlyDropsPrizesAndTheBossReact) {
    farm().set_manual_work_enabled(false);
    lying_product(300, 300);
    auto ant = pest("ant", 600.0f, 300.0f);
    lying_prize("click_test_gold", 100, 500, 3);
    farm().set_boss_bug("king");
    farm().click({300, 300});
    // Neither the product nor the ant reacts: the product stays, the ant keeps its life of 10 and
    // the cursor over it is the plain 0. The clicks on the prize and the boss below do work in the
    // same mode.
    farm().click({600, 300});
    EXPECT_EQ(farm().flying_products().size(), 1u);
    EXPECT_FLOAT_EQ(ant->life(), 10.0f);
    EXPECT_EQ(farm().cursor_at({600, 300}), 0);
    farm().click({100, 500});
    EXPECT_TRUE(farm().prizes().empty());
    const float boss_life = farm().boss_bug()->life();
    farm().click({0, 584});
    EXPECT_LT(farm().boss_bug()->life(), boss_life);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"prize click_test_gold", "boss combo 1"}));
}

TEST_F(FarmClicksTest, WithoutTheComboPerkEveryPestHitResetsTheCombo) {
    auto ant = pest("ant", 600.0f, 300.0f);
    farm().set_boss_bug("king");
    // Raises the combo to 1 first, so that the reset by the ant has something to clear.
    farm().click({0, 584});
    EXPECT_EQ(farm().combo_count(), 1) << "a boss without a marker always gives a combo hit";
    farm().click({600, 300});
    EXPECT_EQ(farm().combo_count(), 0);
    EXPECT_FALSE(ant->marker_shown());
    EXPECT_FLOAT_EQ(ant->life(), 8.0f) << "the weapon's attack of 2";

    // With the perk the same ant, which shows no marker yet, gives a combo hit and is shown one
    // for the next.
    bonuses().perk_combo_attack_level = 1;
    farm().click({600, 300});
    EXPECT_TRUE(ant->marker_shown()) << "a pest without a marker gives a combo hit";
    EXPECT_EQ(farm().combo_count(), 1);
}

TEST_F(FarmClicksTest, CriticalHitsAndStunsWinOnlyAboveTheDraw) {
    // The seed whose first draw is the highest value.
    unsigned seed = 1;
    // Tries seeds until the first draw is the highest possible value. The loop has no other end
    // and relies on a seed giving the same draws each time.
    for (;; ++seed) {
        platform::srand(seed);
        if (platform::rand() == platform::rand_max) break;
    }
    auto ant = pest("ant", 600.0f, 300.0f);
    bonuses().percent_critical_hero_add = 1.0f;
    // The search has used up the draw, so the seed is set again. Nothing may draw between this
    // line and the click's critical check, which is why the ant is made before it.
    platform::srand(seed);
    farm().click({600, 300});
    EXPECT_FLOAT_EQ(ant->life(), 8.0f) << "1.0 is not above a draw of 1.0";

    // A chance of 1.5 beats even the highest draw, so no seed is needed from here on. The critical
    // hit takes the remaining 8 of life, and the stun, just as certain, is left out because the
    // pest is dead.
    bonuses().percent_critical_hero_add = 1.5f;
    bonuses().percent_hero_stun_bug = 1.5f;
    farm().click({600, 300});
    EXPECT_FLOAT_EQ(ant->life(), 0.0f);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"killed", "critical", "killed by the player"}))
        << "a dead pest is not stunned";

    auto other = pest("ant", 800.0f, 300.0f);
    // Without criticals the hit of 2 leaves the second ant alive, so the stun can show.
    bonuses().percent_critical_hero_add = 0.0f;
    farm().click({800, 300});
    EXPECT_EQ(events_.log.back(), "stunned");
    EXPECT_FLOAT_EQ(other->stun_time(), farm().bug_stun_time(false));
}

// A kill is the player's only when the player's click landed it: not the helper's bite on a pest
// the player had hit before.
TEST_F(FarmClicksTest, OnlyAKillingClickIsThePlayersKill) {
    auto ant = pest("ant", 600.0f, 300.0f);
    // Four hits of 2 leave 2 of the 10, so the fifth is the one that kills.
    for (int hit = 0; hit < 4; ++hit) farm().click({600, 300});
    EXPECT_TRUE(events_.log.empty()) << "hits that do not kill";
    farm().click({600, 300});
    EXPECT_EQ(events_.log, (std::vector<std::string>{"killed", "killed by the player"}));
    farm().click({600, 300});
    EXPECT_EQ(events_.log.size(), 2u) << "a dead pest is not killed again";

    events_.log.clear();
    auto bitten = pest("ant", 800.0f, 300.0f);
    farm().click({800, 300});
    // The click before has taken 2, and this hit takes the 8 that are left without going through
    // click(). The earlier click does not make the kill the player's.
    bitten->take_hit(bitten->life(), 1.0f, true);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"killed"}));
}

TEST_F(FarmClicksTest, TheEncitingRingLiesBeyondTheClickRadius) {
    auto ant = pest("ant", 600.0f, 300.0f);
    farm().set_enciting_mode(true, 30.0f);
    struct Case {
        int x;
        int cursor;
    };
    // The ant stands at x 600 with a click radius of 20, and the ring adds 30 to it. 610 is within
    // the radius, 630 and 649 are in the ring, and 650 at exactly 20 + 30 = 50 is already outside.
    for (const Case& c : {Case{610, 6}, Case{630, 12}, Case{649, 12}, Case{650, 0}}) {
        EXPECT_EQ(farm().cursor_at({c.x, 300}), c.cursor) << c.x;
    }
    farm().click({630, 300});
    EXPECT_FLOAT_EQ(ant->life(), 10.0f) << "a click in the ring hits nothing";
}

TEST_F(FarmClicksTest, ABossHitEndsTheClick) {
    // The helper stands exactly where the boss is hit. The tank is empty, so a click that reached
    // the helper would log "no water". A log with the boss's combo alone shows that the click
    // ended there.
    const auto helper = thirsty_helper_at(0.0f, 584.0f);
    ASSERT_TRUE(helper->wants_water());
    farm().set_boss_bug("king");
    EXPECT_EQ(farm().cursor_at({0, 584}), 6);
    farm().click({0, 584});
    EXPECT_TRUE(helper->wants_water()) << "the helper under the boss did not drink";
    EXPECT_EQ(events_.log, (std::vector<std::string>{"boss combo 1"}));
}

// The helper drinks from the farm's tank, where the plants' water is kept (the game's own stock
// holds none); with the tank empty it says so and stays thirsty.
TEST_F(FarmClicksTest, AThirstyHelperDrinksFromTheFarmsWater) {
    const auto helper = thirsty_helper_at(300.0f, 500.0f);
    ASSERT_TRUE(helper->wants_water());
    farm().click({300, 500});
    EXPECT_EQ(events_.log, (std::vector<std::string>{"no water"}));
    EXPECT_TRUE(helper->wants_water());

    // Water given to the game ends up in the farm's inventory and not in the game's own, as the
    // two counts confirm.
    for (int i = 0; i < 2; ++i) game_->add_to_inventory(boost::make_shared<sun_vale::Water>(kLocation));
    ASSERT_EQ(farm().inventory_manager().items_count(sun_vale::Water()), 2);
    ASSERT_EQ(game_->inventory_manager().items_count(sun_vale::Water()), 0);
    EXPECT_EQ(farm().cursor_at({300, 500}), 10);
    farm().click({300, 500});
    // One drink takes one unit, and the game's water count follows the farm's tank.
    EXPECT_EQ(farm().inventory_manager().items_count(sun_vale::Water()), 1);
    EXPECT_EQ(game_->water_count(), 1);
    // The click only hands over the water. The helper stops asking at its next update, so a short
    // one has to run before the check.
    helper->update(0.01f);
    EXPECT_FALSE(helper->wants_water()) << "it drank";
    EXPECT_EQ(events_.log.size(), 1u);
}

// The prize cannot be taken in, so it stays on the field and each click reports the missing room
// again. The log holds no "prize" entry, as that would mean it was gathered.
TEST_F(FarmClicksTest, AWaterPrizeThatStaysIsNotPaid) {
    lying_prize("click_test_water", 100, 500, 3);
    farm().click({100, 500});
    farm().click({100, 500});
    EXPECT_EQ(farm().prizes().size(), 1u) << "the storage is full and no plant takes water";
    EXPECT_EQ(events_.log, (std::vector<std::string>{"no room for water", "no room for water"}));
}

TEST_F(FarmClicksTest, NoWeaponInHandHitsForNothing) {
    // An empty hand is allowed: the attack is then 0, and the click leaves the ant's life as it
    // was.
    user_->set_weapon(nullptr);
    auto ant = pest("ant", 600.0f, 300.0f);
    EXPECT_FLOAT_EQ(farm().hero_attack(*ant), 0.0f);
    farm().click({600, 300});
    EXPECT_FLOAT_EQ(ant->life(), 10.0f);

    items_document("<weapons><click_test_rake attack=\"2\"/></weapons>");
    auto rake = boost::make_shared<sun_vale::Weapon>();
    rake->read("click_test_rake");
    user_->set_weapon(rake);
    user_->skills().set_skill_k("attack", 1.5f);
    user_->skills().set_skill_k("attack_specific_ant", 2.0f);
    bonuses().percent_hero_attack_bug_add = 0.5f;
    // The general skill and the one for this kind multiply to 1.5 * 2 = 3, and the bonus of 0.5 is
    // added to 1 before it multiplies: 2 * 3 * 1.5 = 9.
    EXPECT_FLOAT_EQ(farm().hero_attack(*ant), 2.0f * 3.0f * 1.5f);
}

}  // namespace
