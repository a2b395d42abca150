// What the registered views do with the game's requests for a game without a screen system:
// the level the player earned is raised at once, and the game gets its money display.
#include "farm/screens/sv_game_views.h"

#include <gtest/gtest.h>

#include "farm/plants/items_fixtures.h"
#include "farm/rules/game.h"
#include "farm/screens/global_money_holder_control.h"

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
