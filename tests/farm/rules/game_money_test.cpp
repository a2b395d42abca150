// The running game's economy: a new game's start, money, levels, perks and combos.
#include <gtest/gtest.h>

#include <algorithm>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/perk.h"
#include "farm/rules/skill_events.h"
#include "farm/rules/user.h"
#include "farm/towns/progress_documents.h"
#include "farm/towns/town.h"

namespace {

using GameMoneyTest = game_test::GameTest;

TEST_F(GameMoneyTest, ANewAdventureStartsWithItsGoldTownWaterAndMarkAndAChampionshipWithNothing) {
    items_document(
        "<items><water price=\"5\"/></items><weapons><game_start_sword attack=\"1\" cursor=\"sword\"/></weapons>");
    set("root/common", "gold_at_start", "100");
    set("root/common", "vegetations_at_start", "rose; lily");
    set("root/vegetations", "vegetations", "rose; tulip");
    // Of the two starting plants "rose; lily", just "rose" is also among the known vegetations
    // "rose; tulip", so one ridge ends up planted. The properties are set before the game is made
    // because a new adventure takes its start from them.
    auto game = new_game();
    EXPECT_EQ(game->location_money("location_1"), 100);
    // The start gold belongs to location_1, where the game stands, so both ways of asking give
    // 100. It also counts as earned.
    EXPECT_EQ(game->money(), 100);
    EXPECT_EQ(game->total_money_earned(), 100);
    EXPECT_TRUE(game->is_town_enabled("location_1"));
    EXPECT_TRUE(game->new_location_opened());
    EXPECT_EQ(game->auto_start_location(), "location_1");
    EXPECT_EQ(game->water_count(), 5);
    EXPECT_TRUE(game->has_mark("game_adventure"));
    EXPECT_FALSE(game->started());
    const auto farm = game->find_farm("location_1");
    // find_farm gives an empty pointer for a place without a farm, so the test stops here and does
    // not go on to read its ridges.
    ASSERT_TRUE(farm);
    std::vector<std::string> planted;
    for (const auto& ridge : farm->ridges())
        if (ridge->vegetation()) planted.push_back(ridge->vegetation()->name());
    EXPECT_EQ(planted, std::vector<std::string>{"rose"}) << "a name without a plant type is skipped";

    auto champing = new_game("champing");
    EXPECT_TRUE(champing->enabled_towns().empty());
    EXPECT_TRUE(champing->auto_start_location().empty());
    EXPECT_EQ(champing->money(), 0);
    EXPECT_EQ(champing->water_count(), 0);
    EXPECT_TRUE(champing->has_mark("game_champing"));
}

TEST_F(GameMoneyTest, StartGivesANewGameItsSwordAndALoadedOneOnlyItsOpenedLocation) {
    items_document("<weapons><simple_sword attack=\"1\" cursor=\"sword\"/></weapons>");
    auto game = new_game();
    game->start(nullptr);
    EXPECT_TRUE(game->started());
    // The probe is a weapon read by name and put into no inventory. It picks the inventory that
    // keeps its kind and is then matched against the items there.
    sun_vale::Weapon probe;
    probe.read("simple_sword");
    EXPECT_EQ(game->inventory_manager(probe).items_count(probe), 1);
    EXPECT_TRUE(user_->location_opened("location_1"));
    const auto& listeners = game->events().listeners();
    // Other listeners share this list, so its size would say nothing; the entries are counted by
    // their real type. A count of 2 would mean that start connected the skill events again.
    EXPECT_EQ(std::count_if(listeners.begin(), listeners.end(),
                            [](auto* l) { return dynamic_cast<sun_vale::SkillEvents*>(l) != nullptr; }),
              1)
        << "the skill events listen once (beside the farms' pest waves)";

    // Built without a mode and not through new_game, this one does not count as a new game, so
    // start hands out no sword.
    sun_vale::Game loaded;
    // The user has to be set before start, which records the opened location in the player's
    // profile.
    loaded.set_user(user_);
    loaded.set_location("location_3");
    loaded.start(nullptr);
    EXPECT_EQ(loaded.inventory_manager(probe).items_count(probe), 0);
    EXPECT_TRUE(user_->location_opened("location_3"));
}

TEST_F(GameMoneyTest, MoneyNeverFallsBelowZeroAndOnlyGainsCountIntoTheTotal) {
    auto game = new_game("champing");
    game->set_money(30);
    // 30 - 50 would be -20 and is held at 0. Neither set_money nor a loss touches the total, so it
    // is the later gain of 20 that brings it from 0 to 20.
    game->change_money(-50);
    EXPECT_EQ(game->money(), 0);
    EXPECT_EQ(game->total_money_earned(), 0);
    game->change_money(20);
    EXPECT_EQ(game->money(), 20);
    EXPECT_EQ(game->total_money_earned(), 20);
    game->change_location_money(5, "location_2");
    EXPECT_EQ(game->location_money("location_2"), 5);
    // A location without a money entry reads as 0.
    EXPECT_EQ(game->location_money("location_9"), 0);
}

TEST_F(GameMoneyTest, ItemsCountAnswersOnlyWhenTheLocationHasItsFarmAndTown) {
    auto game = new_game("champing");
    game->set_money(42);
    // -1 means that the question cannot be answered yet, while 0 means that the player has none.
    // Callers have to keep the two apart.
    EXPECT_EQ(game->items_count("money"), -1);
    // Called for its effect: asking for the current farm creates it. The farm alone is not enough,
    // so the count stays at -1 until the town exists as well.
    game->current_farm();
    EXPECT_EQ(game->items_count("money"), -1);
    game->current_town();
    EXPECT_EQ(game->items_count("money"), 42);
    // An empty name gives -1 even with farm and town in place, while an unknown name simply counts
    // 0.
    EXPECT_EQ(game->items_count(""), -1);
    EXPECT_EQ(game->items_count("nothing_of_that_name"), 0);
}

TEST_F(GameMoneyTest, LevelTablesGoOnWithTheirLastStep) {
    const std::vector<std::int32_t> table{100, 250, 450};
    struct Case {
        std::vector<std::int32_t> table;
        std::int32_t exp;
        std::int32_t level;
    };
    // A level is the number of thresholds reached. Past the end of {100, 250, 450} the last step,
    // 450 - 250 = 200, is repeated: 1000 lies 550 beyond 450, which holds two whole steps, so the
    // level is 3 + 2 = 5. A single threshold of 50 is its own step, so 120 gives level 2.
    const Case cases[] = {
        {table, 0, 0},
        {table, 99, 0},
        {table, 100, 1},
        {table, 449, 2},
        {table, 1000, 5},
        {{}, 500, 0},
        {{50}, 120, 2},
        // Equal last thresholds: a step of 1, never a division by zero.
        {{100, 100}, 105, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(sun_vale::level_for_exp(c.table, c.exp), c.level) << c.exp;
    // The way back, using the same last step: level 5 lies two steps past the third threshold, 450
    // + 2 * 200 = 850.
    EXPECT_EQ(sun_vale::exp_for_level(table, 5), 850);
    EXPECT_EQ(sun_vale::exp_for_level(table, 2), 250);
    EXPECT_EQ(sun_vale::exp_for_level(table, 0), 0);
    // One threshold has no earlier one to take a difference from, so a level beyond the table
    // gives 0 here.
    EXPECT_EQ(sun_vale::exp_for_level({100}, 3), 0);
}

TEST_F(GameMoneyTest, TheDifficultyReadsTheLevelTablesAndSwapsItsMark) {
    skills_document(
        "<exp_levels><a l=\"100\"/><b/><c l=\"150.7\"/></exp_levels><exp_levels_robin><a "
        "l=\"10\"/></exp_levels_robin>");
    auto game = new_game();
    game->set_difficulty(1);
    // The document holds the size of each step, and the table holds running sums: 100, then 100 +
    // 150.7, cut to 250. The entry without "l" adds no level.
    EXPECT_EQ(user_->exp_levels(), (std::vector<std::int32_t>{100, 250}));
    EXPECT_EQ(user_->helper_exp_levels(), (std::vector<std::int32_t>{10}));
    EXPECT_TRUE(game->has_mark("hardcore"));
    // The two difficulty marks exclude each other: choosing 0 has to remove "hardcore" as well as
    // set "casual", or conditions asking for either mark would both hold.
    game->set_difficulty(0);
    EXPECT_FALSE(game->has_mark("hardcore"));
    EXPECT_TRUE(game->has_mark("casual"));
    // The key joins the mode name and the difficulty's mark with an underscore.
    EXPECT_EQ(game->mode_difficulty_key(), "adventure_casual");
}

TEST_F(GameMoneyTest, ExperienceCountsOnlyInTheAdventureWithItsBonusShare) {
    auto game = new_game();
    game->add_exp(10);
    game->add_exp_helper(3);
    EXPECT_EQ(user_->exp(), 10);
    EXPECT_EQ(user_->helper_exp(), 3);
    // Both games share the player user_, so the 10 points from the adventure must still stand
    // unchanged after the championship's add_exp.
    auto champing = new_game("champing");
    champing->add_exp(10);
    EXPECT_EQ(user_->exp(), 10);
}

// A scene's completion pays at once, so a save made before the keeper speaks keeps the reward;
// only the purse and the level box wait for the dialog that gives it.
TEST_F(GameMoneyTest, APaidRewardWaitsOnTheDisplayForTheDialogThatGivesIt) {
    auto game = new_game();
    const boost::shared_ptr<sun_vale::Town> town = game->current_town();
    game->set_money(100);
    const std::int32_t money = 100;
    // The callback does the paying and also starts the dialog. Whatever money and experience it
    // adds counts at once but is held back from the display, and the dialog started inside it is
    // what keeps the reward held.
    game->pay_reward_shown_later([&] {
        game->change_money(30);
        game->add_exp(60);
        town->start_dialog("root/quests/manor/dialogs/thanks", "manor", "town_screen");
    });
    EXPECT_EQ(game->money(), money + 30);
    EXPECT_EQ(game->user_exp(), 60);
    EXPECT_TRUE(game->reward_held());
    EXPECT_EQ(game->shown_money(), money);
    EXPECT_EQ(game->shown_user_exp(), 0);
    // The real money goes from 130 to 125 and the shown money from 100 to 95: the held 30 stays a
    // fixed difference, so spending shows immediately. Releasing it gives 95 + 30 = 125, which is
    // money + 25.
    game->change_money(-5);
    EXPECT_EQ(game->shown_money(), money - 5) << "what is spent meanwhile shows";
    game->release_held_reward();
    EXPECT_EQ(game->shown_money(), money + 25);
    EXPECT_EQ(game->shown_user_exp(), 60);

    // With no dialog left waiting for it, a payment shows at once.
    game->pay_reward_shown_later([&] { game->change_money(10); });
    // This callback started no dialog, so nothing would ever release a held amount. The 10 shows
    // directly: 125 + 10 = 135.
    EXPECT_FALSE(game->reward_held());
    EXPECT_EQ(game->shown_money(), money + 35);
}

TEST_F(GameMoneyTest, PerkAllowanceStepsWithTheLevelAndStopsAtTwentyFour) {
    set("root/common", "perks_count_by_level", "2");
    auto game = new_game();
    // The allowance is the level divided by the step of 2, cut to a whole number and kept between
    // 0 and 24: 47 gives 23, 48 gives 24, 1000 stays at 24 and -3 gives 0.
    for (const auto& [level, allowed] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {47, 23}, {48, 24}, {1000, 24}, {-3, 0}})
        EXPECT_EQ(game->perk_count_for_level(level), allowed) << level;

    set("root/common", "perks_count_by_level", "0");
    // A second game is made after the property changes, so the check does not depend on when the
    // step is read. A step of 0 must not be used as a divisor.
    auto unstepped = new_game();
    EXPECT_EQ(unstepped->perk_count_for_level(5), 5) << "a step below 1 counts as 1";
}

TEST_F(GameMoneyTest, APlayerHoldsPerksOfEightKindsAtMost) {
    for (int n = 1; n <= 9; ++n) {
        set("root/game/perks/perk." + std::to_string(n), "levels_count", "2");
        set("root/game/perks/perk." + std::to_string(n), "name", "perk." + std::to_string(n));
    }
    set("root/game/perks", "count", "9");
    ASSERT_EQ(user_->perks().size(), 9u) << "the profile follows the count";
    auto game = new_game();
    game->start(nullptr);
    // Eight of the nine perks are taken at level 1 of 2. The limit is on kinds, so no ninth may be
    // started, but each of the eight can still rise.
    for (int n = 0; n < 8; ++n) user_->perks()[static_cast<std::size_t>(n)]->set_level(1);
    EXPECT_EQ(game->player_perk_kinds(), 8);
    EXPECT_TRUE(game->can_take_perk(false)) << "a held perk may still rise";
    // Now the eight are at their last level. Nothing held can rise and the ninth would be a new
    // kind, so no choice is left. Points add up the levels: 8 * 2 = 16.
    for (int n = 0; n < 8; ++n) user_->perks()[static_cast<std::size_t>(n)]->set_level(2);
    EXPECT_EQ(game->player_perk_points(), 16);
    EXPECT_FALSE(game->can_take_perk(false)) << "the ninth kind is refused";
    EXPECT_FALSE(game->can_take_perk(true)) << "no helper perks";
    // The data numbers perks from 1 and the vector from 0, so perk.3 sits at index 2.
    EXPECT_EQ(game->perk_by_name("perk.3"), user_->perks()[2]);
    EXPECT_FALSE(game->perk_by_name(""));
}

TEST_F(GameMoneyTest, TheSkillScreenComesOnlyForAnOddNewLevel) {
    skills_document(
        "<character><skills><attack><l1><attack k=\"0.1\"/></l1><l2><attack k=\"0.1\"/></l2></attack>"
        "</skills></character>");
    // The player's skills are replaced by those of the document just set; the skill screen needs
    // something to offer.
    user_->skills() = sun_vale::Skills::from_document();
    auto game = new_game();
    user_->exp_levels() = {100, 200, 300};
    // 250 points reach the thresholds 100 and 200, so two levels are due, but add_exp does not
    // raise the level itself. level_up handles one level per call.
    user_->add_exp(250);
    EXPECT_TRUE(game->level_up(false));
    EXPECT_EQ(views_.pushed, (std::vector<std::string>{"skill_up"})) << "level 1 is odd";
    EXPECT_EQ(user_->level(), 0) << "the screen raises the level";
    // Stands in for the skill screen, which is not really run here. Without it the level would
    // stay 0 and the next level_up would again be about level 1.
    game->raise_level();
    views_.pushed.clear();
    EXPECT_TRUE(game->level_up(false));
    EXPECT_TRUE(views_.pushed.empty()) << "level 2 is even";
    EXPECT_EQ(user_->level(), 2);
    // Level 3 needs 300 points and the player has 250.
    EXPECT_FALSE(game->level_up(false)) << "nothing more to gain";
    EXPECT_FALSE(game->level_up(true)) << "no helper";
}

TEST_F(GameMoneyTest, CombosSortByCountKeepingTheDataOrderOfEqualCountsAndFollowTheDesigner) {
    set("root/combo_set/combo.1", "comobos_count", "5");
    set("root/combo_set/combo.1", "damage", "2");
    set("root/combo_set/combo.2", "comobos_count", "2");
    set("root/combo_set/combo.2", "damage", "3");
    set("root/combo_set/combo.3", "comobos_count", "5");
    set("root/combo_set/combo.3", "damage", "4");
    set("root/combo_set", "combos_count", "3");
    auto game = new_game();
    // The counts 5, 2, 5 sort to 2, 5, 5. The damages tell the two equal ones apart: 2 stays ahead
    // of 4, as in the data, so the sort has to be stable.
    ASSERT_EQ(game->combos().size(), 3u);
    EXPECT_EQ(game->combos()[0].count, 2);
    EXPECT_FLOAT_EQ(game->combos()[1].damage, 2.0f);
    EXPECT_FLOAT_EQ(game->combos()[2].damage, 4.0f);
    set("root/combo_set", "combos_count", "1");
    // The same game sees the shortened list without being made again. With a count of 1 just
    // combo.1 is left, whose count is 5.
    ASSERT_EQ(game->combos().size(), 1u);
    EXPECT_EQ(game->combos()[0].count, 5);
}

TEST_F(GameMoneyTest, BonusesAddUpFromPerksTrophiesAndBoughtShopItems) {
    set("root/game/perks/perk.1/levels/level_1/bonus.1", "type", "add_exp_per");
    set("root/game/perks/perk.1/levels/level_1/bonus.1", "exp_percents", "0.5");
    set("root/game/perks/perk.1/levels/level_1", "bonus_count", "1");
    set("root/game/perks/perk.1/levels/level_2/bonus.1", "type", "add_count_ridges");
    set("root/game/perks/perk.1/levels/level_2/bonus.1", "count", "2");
    set("root/game/perks/perk.1/levels/level_2", "bonus_count", "1");
    set("root/game/perks/perk.1", "levels_count", "2");
    set("root/game/perks", "count", "1");
    progress_test::add_progress_documents();
    progress_test::set_in("trophy", "root/trophies/cup/level_0/percents_add_to_exp_hero_and_robin", "percent", "0.25");
    progress_test::set_in("trophy", "root/trophies/cup/level_0", "bonuses", "percents_add_to_exp_hero_and_robin");
    progress_test::set_in("trophy", "root/trophies", "trophys", "cup");
    const std::string can = "root/game/global_shop_items/golden_can";
    progress_test::set_in("global_shop", can + "/percent_bug_items_add", "percent", "0.1");
    // The percent is 0, yet double_prizes ends up true below: for this bonus, being named in the
    // item's list is what counts.
    progress_test::set_in("global_shop", can + "/double_prizes", "percent", "0");
    progress_test::set_in("global_shop", can, "bonus", "percent_bug_items_add; double_prizes");
    progress_test::set_in("global_shop", "root/game/global_shop_items", "items_names", "golden_can");
    // A fresh player is made once the perk, trophy and shop documents are in place, and it
    // replaces the fixture's before the game is made.
    user_ = boost::make_shared<sun_vale::User>(u"Bonus", "2");
    // At level 2 the bonuses of both levels apply: 0.5 experience from level_1 and two ridges from
    // level_2.
    user_->perks()[0]->set_level(2);
    auto game = new_game();
    game->start(nullptr);
    game->recalculate_bonuses();
    EXPECT_FALSE(game->bonuses()->double_prizes) << "not bought yet";
    ASSERT_TRUE(user_->global_shop_items().items()[0]->buy());
    // Bonuses are added up anew from their sources, so this follows the purchase and the bought
    // item joins the sum.
    game->recalculate_bonuses();
    const auto& bonuses = *game->bonuses();
    // 0.5 from the perk and 0.25 from the trophy. The helper has the trophy's share alone, hence
    // 0.25 on the next line.
    EXPECT_FLOAT_EQ(bonuses.add_exp_per, 0.75f);
    EXPECT_FLOAT_EQ(bonuses.add_exp_per_helper, 0.25f);
    EXPECT_EQ(bonuses.add_count_ridges, 2);
    EXPECT_FLOAT_EQ(bonuses.add_bug_items_per, 0.1f);
    EXPECT_TRUE(bonuses.double_prizes);
    game->add_exp(10);
    EXPECT_EQ(user_->exp(), 18) << "10 and 7.5 rounded half up";
}

}  // namespace

namespace {

TEST_F(GameMoneyTest, AnItemGrantWaitsForTheLocationsFarmAndTownAndStopsAtAFullWaterStorage) {
    items_document("<items><water price=\"5\"/></items>");
    storage_levels("location_1", "water_storage", 1, 3);
    auto game = new_game("champing");
    game->set_pending_item_grant("water;money");
    // The grant is tried during update, but the location has neither farm nor town yet, so nothing
    // is given.
    game->update(0.01f);
    EXPECT_EQ(game->water_count(), 0) << "no farm and town yet";
    game->current_town();
    // Level 1 of the storage holds 3, as set up above. Creating the town and farm here also makes
    // the location ready for grants.
    game->current_farm()->water_storage().set_level(1);
    // Five of each are asked for: water stops at the storage's 3, money takes all 5, and the
    // unknown name is passed over without stopping the rest. Blanks after the semicolons are
    // allowed.
    game->add_items_action("water; money; no_such_item", 5);
    EXPECT_EQ(game->water_count(), 3);
    EXPECT_EQ(game->money(), 5);
    // A pending grant gives one of each item, so money goes from 5 to 6. Setting it replaces the
    // earlier "water;money", which no update has delivered in the meantime.
    game->set_pending_item_grant("money");
    game->update(0.01f);
    EXPECT_EQ(game->money(), 6);
}

}  // namespace

namespace {

TEST_F(GameMoneyTest, TheEndOfAGameLeavesThePlayersPerksAndListenerBehind) {
    set("root/game/perks/perk.1", "levels_count", "2");
    set("root/game/perks", "count", "1");
    auto game = new_game();
    game->start(nullptr);
    user_->perks()[0]->set_level(1);
    EXPECT_EQ(user_->perks()[0]->game(), game.get());
    // The player outlives the game, while its perks point back at the game. Ending the game has to
    // cut those links, or the perks would keep a pointer to a destroyed object.
    game.reset();
    EXPECT_EQ(user_->perks()[0]->game(), nullptr);
    EXPECT_TRUE(user_->perks()[0]->levels().empty()) << "no bonus points at the ended game";
    // The level belongs to the player, not to the game, so it survives the clean-up.
    EXPECT_EQ(user_->perks()[0]->level(), 1);
}

}  // namespace
