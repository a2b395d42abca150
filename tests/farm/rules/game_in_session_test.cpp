// The running game inside the application's session: made and started by the store, its
// requested mini-games and scenes started from the map, and its record through the store.
#include <gtest/gtest.h>

#include "farm/app/farm_app_fixture.h"
#include "farm/rules/game.h"
#include "farm/rules/game_fixtures.h"

namespace {

class GameInSessionTest : public farm_app_test::FarmAppTest {
protected:
    GameInSessionTest() {
        app->set_game_maker(sun_vale::running_game_maker());
        user = log_in(u"Ann");
    }
    sun_vale::Game* game() { return dynamic_cast<sun_vale::Game*>(session().game()); }

    boost::shared_ptr<sun_vale::User> user;
    game_test::RecordingViews views;
};

TEST_F(GameInSessionTest, TheStoreStartsTheGameAndTheMapStartsItsRequests) {
    session().new_or_continue("champing");
    sun_vale::Game* running = game();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->session(), &session());
    EXPECT_TRUE(running->started());
    EXPECT_TRUE(user->location_opened("location_1"));

    running->set_pending_mini_game("Hidden_Object_2");
    running->update(0.01f);
    EXPECT_EQ(running->pending_mini_game(), "Hidden_Object_2") << "waits while screens change";
    step();
    ASSERT_EQ(system().top_screen_name(), "global_map_screen");
    running->update(0.01f);
    running->set_pending_mini_game("hidden_object_2");
    running->update(0.01f);
    EXPECT_EQ(views.pushed, (std::vector<std::string>{"mini_game Hidden_Object_2", "hidden_object hidden_object_2"}));
    EXPECT_EQ(running->current_hidden_scene(), "hidden_object_2");
    EXPECT_TRUE(running->pending_mini_game().empty());
}

TEST_F(GameInSessionTest, AGameSavedAndLoadedThroughTheStoreKeepsItsPlace) {
    session().new_or_continue("adventure");
    game()->set_location("location_2");
    ASSERT_TRUE(session().saved_games()->autosave());
    session().saved_games()->drop_game();
    ASSERT_TRUE(session().saved_games()->load_autosave("adventure"));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->current_location(), "location_2");
    EXPECT_EQ(game()->mode_name(), "adventure");
    EXPECT_EQ(game()->session(), &session());
}

}  // namespace
