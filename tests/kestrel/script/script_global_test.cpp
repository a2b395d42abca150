// Game objects published as script globals, and calls from game code into scripts, with
// stand-ins for the game's classes.
#include "kestrel/script/script_global.h"

#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "kestrel/script/script_list.h"
#include "script_fixture.h"

using namespace quill::sun_vale;
using script_test::ScriptState;

namespace {

// Stands in for the running game: owns the started scripts.
struct StandInGame {
    ScriptList scripts;
    void stop_all_scripts() { scripts.stop_all_scripts(); }
};

// One type serves for the bouquets, town and shop screens; the id is what tells the published
// globals apart.
struct StandInScreen {
    int id = 0;
};

// Bound as __tostring, so a script can recognise the game object by tostring(g_game).
std::string game_text(const StandInGame&) { return "Game"; }
int screen_id(const StandInScreen& s) { return s.id; }

void register_stand_ins(lua_State* state) {
    luabind::module(state)[luabind::class_<StandInGame>("Game")
                               .def("stop_all_scripts", &StandInGame::stop_all_scripts)
                               .def("__tostring", &game_text),
                           luabind::class_<StandInScreen>("Screen").def("id", &screen_id)];
}

class ScriptGlobals : public ScriptState {
protected:
    // The hook is added before a test body calls open(), so the state that open() builds already
    // knows both classes.
    ScriptGlobals() { add_script_bindings(&register_stand_ins); }
    // The hook list outlives a single test, so what the constructor added is taken out again here.
    ~ScriptGlobals() override { remove_script_bindings(&register_stand_ins); }
};

}  // namespace

TEST_F(ScriptGlobals, SettersPublishTheObjectsAndClearersRemoveThem) {
    StandInGame game;
    StandInScreen bouquets{1}, town{2}, shop{3};
    script_set_game(game);  // closed state: nothing happens
    script_clear_game();
    open("");
    script_set_game(game);
    script_set_bouquets_screen(bouquets);
    script_set_town_screen(town);
    script_set_shop_screen_farm(shop);
    EXPECT_TRUE(script_run_text("return tostring(g_game) == 'Game'"));
    EXPECT_TRUE(
        script_run_text("return g_bouquets_screen:id() == 1 and g_town_screen:id() == 2 and "
                        "g_shop_screen_farm:id() == 3"));
    // The change is made after publishing. Reading 20 instead of 2 shows that the global refers to
    // town itself, so a published object has to stay alive until its global is cleared.
    town.id = 20;
    EXPECT_TRUE(script_run_text("return g_town_screen:id() == 20")) << "scripts see the game's own object";

    script_clear_game();
    script_clear_bouquets_screen();
    script_clear_town_screen();
    script_clear_shop_screen_farm();
    EXPECT_TRUE(script_run_text(
        "return g_game == nil and g_bouquets_screen == nil and g_town_screen == nil and g_shop_screen_farm == nil"));
    // Setting and clearing must also be harmless once a state has been open and closed again.
    script_close();
    script_set_town_screen(town);
    script_clear_town_screen();
}

TEST_F(ScriptGlobals, AnObjectOfAnUnknownClassIsReported) {
    // A local struct that no hook registers with luabind, so there is no class to wrap it in.
    struct Unregistered {
    } object;
    open("");
    // The failure ends inside the call: the global stays nil, the log names it, and no exception
    // reaches the test.
    script_set_global("g_unknown", object);
    EXPECT_TRUE(script_run_text("return g_unknown == nil"));
    EXPECT_NE(log.text().find("Cannot set script global g_unknown"), std::string::npos) << log.text();
}

TEST_F(ScriptGlobals, StoppingAllScriptsFromInsideAScriptIsSafe) {
    open(
        "function stopper() coroutine.yield() g_game:stop_all_scripts() stopped = true coroutine.yield() "
        "after = true end\n"
        "function other() while true do other_steps = (other_steps or 0) + 1 coroutine.yield() end end");
    StandInGame game;
    script_set_game(game);
    // The start order matters. The first update brings stopper to its yield and sets other_steps
    // to 1. In the second, stopper empties the list while that list is being updated, before other
    // gets its turn, so other_steps stays 1.
    game.scripts.start_script("stopper");
    game.scripts.start_script("other");
    game.scripts.update();
    EXPECT_EQ(global("other_steps"), "1");
    game.scripts.update();
    EXPECT_EQ(global("stopped"), "true");
    EXPECT_TRUE(game.scripts.empty());
    EXPECT_EQ(global("other_steps"), "1") << "a stopped script is not resumed in the same update";
    // The stopper yielded once more after emptying the list. Resuming it now would set "after", so
    // nil shows that the coroutine was dropped.
    game.scripts.update();
    EXPECT_EQ(global("after"), "nil");
}

TEST_F(ScriptGlobals, ErrorsOfCallsFromGameCodeGoToTheDebuggerOutput) {
    open("function fails() error('from the game') end\nfunction adds(a, b) return a + b end");
    const int sum = luabind::call_function<int>(state, "adds", 2, 3);
    EXPECT_EQ(sum, 5);
    // luabind turns the script error into a C++ exception for the caller; the message must reach
    // the debugger output as well.
    EXPECT_THROW(luabind::call_function<void>(state, "fails"), luabind::error);
    EXPECT_NE(debug_output.find("scripts/make.lua:1: from the game"), std::string::npos) << debug_output;
}
