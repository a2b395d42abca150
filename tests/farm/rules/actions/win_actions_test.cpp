// Winning: the high-score table of the mode, the screen, the championship key.
#include "farm/rules/actions/win_actions.h"

#include <gtest/gtest.h>

#include "farm/app/farm_app_fixture.h"
#include "farm/app/game_session.h"
#include "farm/base/score_table.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/user.h"

namespace {

// Score tables are looked up by name alone and belong to no game, so they are released after each
// test; otherwise entries would carry over into the next.
class WinActionsTest : public game_test::GameTest {
protected:
    ~WinActionsTest() override { sun_vale::release_score_tables(); }
};

TEST_F(WinActionsTest, TheCareerEntersItsDifficultysTableWithTheMoneyAsked) {
    auto game = new_game();
    game->set_difficulty(1);
    // The two calls set the amounts apart: the plain win records the total earned, the other
    // records the 50 in hand.
    game->change_money(400);
    game->set_money(50);
    ASSERT_EQ(sun_vale::win_table_name(*game), "adventure_hardcore");
    sun_vale::win_game_action(false, *game);
    // The reference is kept over the second win, so the later checks read the same table.
    const sun_vale::ScoreTable& table = sun_vale::score_table("adventure_hardcore");
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.at(0).name, u"Tester");
    EXPECT_EQ(table.at(0).money, game->total_money_earned());
    EXPECT_EQ(table.at(0).difficulty, 1);
    EXPECT_TRUE(table.at(0).player_entry);
    // A pushed screen is recorded as its name, a space and the table's name.
    EXPECT_EQ(views_.pushed, std::vector<std::string>{"high_scores adventure_hardcore"});

    sun_vale::win_game_no_total_money_action(false, *game);
    ASSERT_EQ(table.size(), 1) << "the player's earlier result gives way";
    EXPECT_EQ(table.at(0).money, 50);
}

TEST_F(WinActionsTest, AChampionshipIsRecordedOnceAndItsTableNameStaysInTheFolder) {
    auto game = new_game("champing");
    game->set_championship("spring_cup");
    sun_vale::win_game_action(true, *game);
    sun_vale::win_game_action(true, *game);
    EXPECT_TRUE(user_->has_flag("spring_cup_completed"));
    EXPECT_EQ(sun_vale::score_table("champing_spring_cup").size(), 1);

    // Dots and slashes drop out, so "../../etc/cup" leaves "etccup" behind the mode's prefix. Only
    // the name is asked for; no table is opened under it.
    game->set_championship("../../etc/cup");
    EXPECT_EQ(sun_vale::win_table_name(*game), "champing_etccup");
}

}  // namespace

namespace {

// Runs the win inside a logged-in session, because the pending end is a state of the session and
// not of the game.
class WinInSessionTest : public farm_app_test::FarmAppTest {
protected:
    WinInSessionTest() { log_in(u"Ann"); }
    ~WinInSessionTest() override { sun_vale::release_score_tables(); }

    game_test::RecordingViews views_;
};

TEST_F(WinInSessionTest, OnlyAnEndingWinEndsTheSession) {
    session().new_or_continue("champing");
    sun_vale::Game* running = game();
    ASSERT_NE(running, nullptr);
    // The win that does not end the game goes first: after an ending one the pending flag would
    // already be set and prove nothing.
    sun_vale::win_game_action(false, *running);
    EXPECT_FALSE(session().end_game_pending()) << "the score and the screen, but the game goes on";
    EXPECT_EQ(views_.pushed.back(), "high_scores " + sun_vale::win_table_name(*running));
    sun_vale::win_game_no_total_money_action(true, *running);
    EXPECT_TRUE(session().end_game_pending());
}

}  // namespace
