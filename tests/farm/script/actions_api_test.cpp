// The action handlers as script functions.
#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game_fixtures.h"
#include "kestrel/script/script_host.h"

namespace {

// Script texts call the action handlers as global functions that take the game as their last
// argument, and the tests then look at the game for the effect. The script state is opened before
// new_game(), because a new game publishes itself there as g_game, and the fixture's destructor
// closes it.
class ActionBindingsTest : public game_test::GameTest {
protected:
    ~ActionBindingsTest() override { quill::sun_vale::script_close(); }
};

TEST_F(ActionBindingsTest, ScriptsReachTheHandlersWithTheGameLast) {
    quill::sun_vale::script_init();
    auto game = new_game("champing");
    // One text runs three handlers with different argument kinds: a string, a list split at
    // semicolons, and a boolean with a number. Checking location_3, the second entry, shows that
    // the whole list was read.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "set_mark_action('a', g_game) enable_town_action('location_2; location_3', g_game) "
        "set_enciting_mode_radius_action(true, 12.5, g_game) return true"));
    EXPECT_TRUE(game->has_mark("a"));
    EXPECT_TRUE(game->is_town_enabled("location_3"));
    EXPECT_FLOAT_EQ(game->current_farm()->enciting_radius(), 12.5f);

    EXPECT_FALSE(
        quill::sun_vale::script_run_text("start_dialog_path_action('intro', 'location_1', 'main', g_game) return true"))
        << "four arguments match no overload";
    EXPECT_TRUE(quill::sun_vale::script_run_text("return true")) << "the state goes on after the error";
}

TEST_F(ActionBindingsTest, AScriptTextRunsAndItsErrorsLeaveTheStackAsItWas) {
    quill::sun_vale::script_init();
    auto game = new_game("champing");
    lua_State* state = quill::sun_vale::script_lua_state();
    ASSERT_TRUE(state);
    quill::sun_vale::script_run_text("start_script_text_action('set_mark_action(\"b\", g_game)', g_game) return true");
    EXPECT_TRUE(game->has_mark("b"));
    // Taken after a successful run, so it is the level that both failures must return to.
    const int top = lua_gettop(state);
    // This text compiles and fails while running; the next one does not compile at all. Either
    // path could leave an error message on the stack.
    quill::sun_vale::script_run_text("start_script_text_action('error(\"boom\")', g_game) return true");
    quill::sun_vale::script_run_text("start_script_text_action('this is not lua', g_game) return true");
    EXPECT_EQ(lua_gettop(state), top);
}

}  // namespace
