// The game starters: the registry, a new career game through the difficulty screen (score table,
// map, saves, started mode), loaded career games, championships, and a second start.
#include "farm/app/game_starter.h"

#include <gtest/gtest.h>

#include <string>

#include "farm/app/farm_app_fixture.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/base/difficulty_table.h"
#include "farm/screens/select_difficult_screen.h"
#include "farm/screens/travel/global_map_screen.h"
#include "platform/os/file_system.h"

namespace farm_app_test {
namespace {

class GameStarterTest : public FarmAppTest {
protected:
    GameStarterTest() { user = log_in(u"Ann"); }
    sun_vale::SavedGames& store() { return *session().saved_games(); }
    bool exists(const std::string& path) { return platform::os::file_exists(path); }

    // The town's loading screen on arrival finishes in its first step.
    farm_test::SynchronousRequests synchronous_requests;
    boost::shared_ptr<sun_vale::User> user;
};

TEST(GameStarters, OneStarterPerMode) {
    EXPECT_NE(dynamic_cast<sun_vale::AdventureGameStarter*>(sun_vale::create_game_starter("adventure").get()), nullptr);
    EXPECT_NE(dynamic_cast<sun_vale::ChampingGameStarter*>(sun_vale::create_game_starter("champing").get()), nullptr);
    EXPECT_EQ(sun_vale::create_game_starter("Adventure"), nullptr);
    EXPECT_EQ(sun_vale::create_game_starter(""), nullptr);
}

// The difficulty comes first; once chosen, the mode's score table is on disk, the map shows,
// the profile and the autosave are written and the player has started the mode, so the
// tutorial is offered only the first time.
TEST_F(GameStarterTest, ANewCareerGameAsksForTheDifficultyFirst) {
    const struct {
        sun_vale::Difficult difficulty;
        const char* table;
        bool tutorial;
    } cases[] = {{sun_vale::casual, "adventure_casual.hs", true}, {sun_vale::hardcore, "adventure_hardcore.hs", false}};
    const std::string profile = sun_vale::profiles_folder() + "/" + user->folder() + "/user.dat";
    for (const auto& c : cases) {
        sun_vale::AdventureGameStarter starter;
        store().new_game("adventure");
        starter.start(&session(), true);
        step();
        ASSERT_NE(starter.difficulty_screen(), nullptr);
        EXPECT_EQ(system().top_screen(), starter.difficulty_screen());
        EXPECT_TRUE(starter.difficulty_screen()->is_modal());
        EXPECT_EQ(starter.difficulty_screen()->tutorial_checked(), c.tutorial);
        EXPECT_EQ(starter.global_map_screen(), nullptr);
        EXPECT_FALSE(exists(sun_vale::profiles_folder() + "/" + c.table));
        EXPECT_FALSE(exists(store().autosave_path("adventure")));

        starter.difficulty_screen()->choose_difficulty(c.difficulty);
        step();
        EXPECT_EQ(session().game()->difficulty(), static_cast<std::int32_t>(c.difficulty));
        EXPECT_TRUE(exists(sun_vale::profiles_folder() + "/" + c.table)) << c.table;
        ASSERT_NE(starter.global_map_screen(), nullptr);
        // The map's first show enters the career's first town.
        EXPECT_EQ(system().stack().front(), starter.global_map_screen());
        EXPECT_EQ(system().top_screen_name(), "town_screen");
        EXPECT_TRUE(exists(profile));
        EXPECT_TRUE(exists(store().autosave_path("adventure")));
        EXPECT_FALSE(user->mode_not_started("adventure"));

        system().pop_all_screens();
        step();
        ASSERT_TRUE(platform::os::delete_file(store().autosave_path("adventure")));
    }
}

TEST_F(GameStarterTest, LoadedGamesAndChampionshipsGoStraightToTheMap) {
    // A career game kept before its first show still enters its auto-start town.
    const struct {
        const char* mode;
        bool is_new;
        const char* top;
        std::size_t screens;
    } cases[] = {{"adventure", false, "town_screen", 2},
                 {"champing", true, "global_map_screen", 1},
                 {"champing", false, "global_map_screen", 1}};
    for (const auto& c : cases) {
        std::unique_ptr<sun_vale::GameStarter> starter = sun_vale::create_game_starter(c.mode);
        store().new_game(c.mode);
        starter->start(&session(), c.is_new);
        step();
        EXPECT_EQ(system().stack().front()->name(), sun_vale::GlobalMapScreen::kName) << c.mode << c.is_new;
        EXPECT_EQ(system().top_screen_name(), c.top) << c.mode << c.is_new;
        EXPECT_EQ(system().stack().size(), c.screens) << "no difficulty screen";
        EXPECT_FALSE(user->mode_not_started(c.mode));
        EXPECT_FALSE(exists(store().autosave_path("adventure"))) << "nothing saved";
        system().pop_all_screens();
        step();
    }
}

TEST_F(GameStarterTest, ASecondStartReplacesTheMap) {
    sun_vale::ChampingGameStarter starter;
    store().new_game("champing");
    starter.start(&session(), false);
    step();
    const sun_vale::GlobalMapScreen* first = starter.global_map_screen();
    system().pop_all_screens();
    step();
    starter.start(&session(), false);
    step();
    EXPECT_NE(starter.global_map_screen(), first);
    EXPECT_EQ(system().top_screen(), starter.global_map_screen());
}

}  // namespace
}  // namespace farm_app_test
