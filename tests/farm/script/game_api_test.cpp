// The running game in the scripts: "g_game" from a new game's construction to its end.
#include "farm/script/game_api.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/rules/game_fixtures.h"
#include "farm/towns/quests_info.h"
#include "kestrel/script/script_host.h"

namespace {

// A game registers itself as the script global g_game when it is made and removes it when it ends,
// so scripts reach marks, quests, farm and town through that one name. Each test opens the script
// state before making a game, and the fixture closes it at the end.
class GameApiTest : public game_test::GameTest {
protected:
    ~GameApiTest() override { quill::sun_vale::script_close(); }
};

TEST_F(GameApiTest, ANewGamePublishesItselfAndItsEndClearsTheGlobal) {
    quill::sun_vale::script_init();
    {
        auto game = new_game("champing");
        game->set_mark("gate_open");
        game->quests_info().set_has_new_quest(true);
        EXPECT_TRUE(quill::sun_vale::script_run_text(
            "return g_game:day() == 0 and g_game:has_mark('gate_open') and g_game:quests_info():has_new_quest()"));
        EXPECT_TRUE(quill::sun_vale::script_run_text("g_game:set_tutorial_key('seen') return true"));
        EXPECT_TRUE(game->have_tutorial_key("seen"));
    }
    // The inner block has destroyed the game while the script state is still open, so a script
    // sees nil here and not a dead object.
    EXPECT_TRUE(quill::sun_vale::script_run_text("return g_game == nil"));
}

}  // namespace

namespace {

TEST_F(GameApiTest, ScriptsReachTheCurrentFarmAndTownOnlyOnceMade) {
    quill::sun_vale::script_init();
    auto game = new_game("champing");
    // The getters only look: a farm or town nobody has asked for stays nil and is not created by
    // the question.
    EXPECT_TRUE(
        quill::sun_vale::script_run_text("return g_game:current_farm() == nil and g_game:current_town() == nil"));
    EXPECT_FALSE(game->have_farm("location_1")) << "asking makes no farm";
    // From C++, farm() and town() do create what is missing, and the same script getters then find
    // both.
    game->farm("location_1")->set_time_left(7.0f);
    game->town("location_1");
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "return g_game:current_farm():time_left() == 7 and g_game:current_town() ~= nil and not g_game:low_storage()"));
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "local quests = g_game:current_town():sv_quests_manager() quests:update() return quests ~= nil"))
        << "the town's quest manager is a class the scripts know";
}

}  // namespace
