// What the registered views do with the game's requests: without a screen system the level the
// player earned is raised at once, and the game gets its money display; over the program's
// screen system a won game shows its high-score table.
#include "farm/screens/sv_game_views.h"

#include <gtest/gtest.h>

#include "farm/hud/high_scores_screen_control.h"
#include "farm/plants/items_fixtures.h"
#include "farm/rules/actions/win_actions.h"
#include "farm/rules/game.h"
#include "farm/screens/front_end/high_scores_screen.h"
#include "farm/screens/global_money_holder_control.h"
#include "farm_day_screens_fixtures.h"

namespace {

using SVGameViewsTest = items_test::ItemsTest;

TEST_F(SVGameViewsTest, ALevelUpRaisesTheLevelAtOnceAndTheGameGetsItsMoneyDisplay) {
    sun_vale::SVGameViews views;
    auto game = std::make_unique<sun_vale::Game>("adventure");
    game->set_user(user_);
    EXPECT_NE(dynamic_cast<sun_vale::GlobalMoneyHolderControl*>(game->global_money_holder()), nullptr);
    views.push_skill_up_screen(*game, false);
    views.push_skill_up_screen(*game, true);
    EXPECT_EQ(game->user_level(), 1);
    EXPECT_EQ(game->helper_level(), 1);
    views.push_perks_screen(*game, false);
    EXPECT_EQ(game->user_level(), 1) << "the perks screen raises nothing";
}

}  // namespace

namespace {

using WinScreensTest = farm_screens_test::FarmDayScreensTest;

// The program's views over a real screen system: a won career opens the high-score screen on the
// table it was entered in, with the player's row, and the table's exit button closes it.
TEST_F(WinScreensTest, AWonGameOpensItsHighScoreTableOverTheGame) {
    system().push_owned_screen(std::make_unique<farm_screens_test::PlainFarmScreen>(app.get()));
    step();
    sun_vale::win_game_action(false, *game);
    step();
    auto* screen = dynamic_cast<sun_vale::HighScoresScreen*>(system().top_screen());
    ASSERT_NE(screen, nullptr) << "the win opens the table";
    EXPECT_EQ(screen->table_index(), -1) << "one table, no paging";
    EXPECT_EQ(screen->table().records().rows().size(), 1u);
    EXPECT_EQ(sun_vale::win_table_name(*game), "adventure_casual");
    screen->on_escape();
    step();
    EXPECT_EQ(on_stack<sun_vale::HighScoresScreen>(), 0);
}

}  // namespace
