// The script kinds over the game's script state, and the condition functions scripts call.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "../../../kestrel/log_capture.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/rules/game_fixtures.h"
#include "kestrel/script/script_host.h"

namespace {

namespace c = sun_vale::conditions;

class ConditionScriptsTest : public game_test::GameTest {
protected:
    // The script file is written before script_init so that its four functions are there for the
    // tests to call, and the game is made once the script state exists.
    ConditionScriptsTest() {
        scratch_.put("scripts/make.lua",
                     "function ready() return true end\n"
                     "function not_ready() return false end\n"
                     "function raises() error('broken') end\n"
                     "function counts() return 3 end\n");
        quill::sun_vale::script_init();
        game_ = new_game();
    }
    // Members are destroyed after this body has run, so the game is released by hand first;
    // otherwise it would outlive the script state it was made under.
    ~ConditionScriptsTest() override {
        game_.reset();
        quill::sun_vale::script_close();
    }

    std::unique_ptr<sun_vale::Game> game_;
};

// A named function blocks its condition here by returning a plain false. An error, a number or an
// unknown name all let it pass, so a broken script cannot hold the player up; the log is where
// such a failure shows.
TEST_F(ConditionScriptsTest, AFunctionThatFailsLetsTheConditionPassAndIsLogged) {
    kestrel_test::LogCapture log(scratch_);
    EXPECT_TRUE(c::script_function("ready", *game_));
    EXPECT_FALSE(c::script_function("not_ready", *game_));
    EXPECT_TRUE(c::script_function("", *game_));
    // The stack height is taken before the three failing calls and compared after them: an error
    // message or an unwanted result left behind would make the Lua stack grow with every test of
    // the condition.
    const int top = lua_gettop(quill::sun_vale::script_lua_state());
    EXPECT_TRUE(c::script_function("raises", *game_));
    EXPECT_TRUE(c::script_function("counts", *game_)) << "no boolean";
    EXPECT_TRUE(c::script_function("no_such_function", *game_));
    EXPECT_EQ(lua_gettop(quill::sun_vale::script_lua_state()), top);
    const std::string text = log.text();
    EXPECT_NE(text.find("broken"), std::string::npos) << text;
    EXPECT_NE(text.find("counts returned number, not a boolean"), std::string::npos) << text;
}

// Chunks fail the other way round from named functions: a syntax error, a nil or no result at all
// makes the condition false. The stack must again end at the height it started from.
TEST_F(ConditionScriptsTest, AChunkIsTestedByItsLastResult) {
    kestrel_test::LogCapture log(scratch_);
    lua_State* state = quill::sun_vale::script_lua_state();
    const int top = lua_gettop(state);
    EXPECT_FALSE(c::script_fucntion_text("", *game_));
    EXPECT_TRUE(c::script_fucntion_text("return 2 > 1", *game_));
    EXPECT_FALSE(c::script_fucntion_text("return nil", *game_));
    EXPECT_FALSE(c::script_fucntion_text("x = 1", *game_)) << "nothing returned";
    EXPECT_FALSE(c::script_fucntion_text("return (", *game_));
    EXPECT_EQ(lua_gettop(state), top);
    EXPECT_NE(log.text().find("Lua error:"), std::string::npos);
}

TEST_F(ConditionScriptsTest, ScriptsCallTheKindsWithTheGameLast) {
    game_->set_mark("gold");
    game_->current_farm();
    game_->current_town();
    EXPECT_TRUE(quill::sun_vale::script_run_text("return have_marks('gold', g_game)"));
    // The semicolon separates two marks and both are needed; with gold alone set, the list fails.
    EXPECT_FALSE(quill::sun_vale::script_run_text("return have_marks('gold; silver', g_game)"));
    EXPECT_TRUE(quill::sun_vale::script_run_text("return ridge_has_vegetation('location_1', 99, g_game)"));
    // The script negates the answer itself, so a true run means the kind was called and said no.
    EXPECT_TRUE(quill::sun_vale::script_run_text("return not can_complete_task_path('location_1', 'main/x', g_game)"))
        << "the location first";
    // The action's own result is not looked at. The chunk reaches its return true only if the call
    // before it raised no error.
    EXPECT_TRUE(quill::sun_vale::script_run_text("clear_quests_texts_action('location_9', g_game) return true"));
}

}  // namespace
