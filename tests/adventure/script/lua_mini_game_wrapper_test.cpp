// Scripted mini-games: the skip block and game-info line, buttons, completion, the saved state
// through "serialize", and the debug drawing surface.
#include "adventure/script/lua_mini_game_wrapper.h"

#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include <sstream>

#include "adventure/objects/script_scene_object.h"
#include "adventure/scene_fixtures.h"
#include "adventure/script/lua_graphics_wrapper.h"
#include "adventure/script/lua_script_wrapper_base.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/script/script_host.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// Runs Lua-defined scene objects in a live scene. The scripts record what was called on them in
// Lua globals, and the world's message log records what the game sent out, so a test can compare
// both sides.
class ScriptedMiniGames : public ::testing::Test {
public:
    ScriptedMiniGames() {
        quill::sun_vale::script_init();
        // Pipe_A counts as a mini-game because its table says mini_game = true; Plain does not.
        // Their serialize functions add 1 and 100 to the same counter, so its value shows which of
        // them ran.
        define(
            "completed = 0\n"
            "buttons = ''\n"
            "serialized = 0\n"
            "function Pipe_A()\n"
            "  return { mini_game = true, turns = 3,\n"
            "    on_complete = function(self) completed = completed + 1 end,\n"
            "    on_button = function(self, name) buttons = buttons .. name end,\n"
            "    on_lb_down = function(self) self:complete() end,\n"
            "    serialize = function(self, s) serialized = serialized + 1 end }\n"
            "end\n"
            "function Plain()\n"
            "  return { save = function(self, s) s:save(11) end, load = function(self, s) plain_loaded = s:load() "
            "end,\n"
            "    serialize = function(self, s) serialized = serialized + 100 end }\n"
            "end");
    }
    ~ScriptedMiniGames() override { quill::sun_vale::script_close(); }
    lua_State* state() const { return quill::sun_vale::script_lua_state(); }
    // The return type has to be void, because a fatal assertion leaves the function with a plain
    // return. Such a failure ends only this helper, not the test that called it.
    void define(const char* text) { ASSERT_EQ(luaL_dostring(state(), text), 0); }
    double global_number(const char* name) {
        lua_getglobal(state(), name);
        const double value = lua_tonumber(state(), -1);
        lua_pop(state(), 1);
        return value;
    }
    // Lua gives a null pointer for a global that is neither text nor a number, which becomes an
    // empty string here. The text belongs to Lua, so it is copied before the value is popped.
    std::string global_text(const char* name) {
        lua_getglobal(state(), name);
        const char* text = lua_tostring(state(), -1);
        const std::string value = text ? text : "";
        lua_pop(state(), 1);
        return value;
    }
    // Adds the script and runs one scene update, so the script has already had its first update
    // when this returns. A test that needs the state before that must add the object itself.
    boost::shared_ptr<wt::LuaScriptSceneObject> start(const std::string& name) {
        auto script = boost::make_shared<wt::LuaScriptSceneObject>(name);
        world.scene->add_object(script);
        world.scene->update(0.01f);
        return script;
    }
    // Gives null when the script is not a mini-game. The pointer is only borrowed from the scene
    // object, which has to outlive its use.
    wt::LuaMiniGameWrapper* mini_game(const wt::LuaScriptSceneObject& script) {
        return dynamic_cast<wt::LuaMiniGameWrapper*>(script.script().get());
    }
    // Collects one parameter from every logged custom action of the given name, in the order they
    // were sent. An action that lacks the parameter is passed over, so an empty result does not
    // prove that no such action was sent.
    std::vector<std::string> actions_named(const std::string& name, const std::string& param) const {
        std::vector<std::string> values;
        for (const logic::Action& action : world.log->actions) {
            std::string value;
            if (action.name() == name && action.get_string_param(param, value)) values.push_back(value);
        }
        return values;
    }

    SceneWorld world;
};

TEST_F(ScriptedMiniGames, TheFirstUpdateEntersTheBlockAndShowsTheGameInfo) {
    const auto script = start("Pipe_A");
    wt::LuaMiniGameWrapper* game = mini_game(*script);
    ASSERT_TRUE(game) << "a class that says it is a mini-game";
    EXPECT_EQ(game->name(), "Pipe_A");
    // Together with the one in start this makes three updates, yet the lists below hold a single
    // entry each: the block is entered and the info set at the first update only.
    world.scene->update(0.01f);
    world.scene->update(0.01f);
    EXPECT_EQ(actions_named("enter_skipable_block", "name"), std::vector<std::string>{"Pipe_A"});
    // The text key uses the class name in lower case, pipe_a, while the skip block keeps it as
    // written, Pipe_A.
    EXPECT_EQ(actions_named("set_game_info", "text_key"), std::vector<std::string>{"root/game_info/@pipe_a"});

    world.scene->remove_object(script.get());
    EXPECT_EQ(actions_named("leave_skipable_block", "name"), std::vector<std::string>{"Pipe_A"});
    // Leaving sends the info line once more with an empty key, which takes the mini-game's text
    // away. The last entry is checked because the first is still the one from entering.
    EXPECT_EQ(actions_named("set_game_info", "text_key").back(), "");
}

TEST_F(ScriptedMiniGames, DetachingBeforeTheFirstUpdateLeavesNoBlock) {
    auto script = boost::make_shared<wt::LuaScriptSceneObject>("Pipe_A");
    world.scene->add_object(script);
    // No update ran in between, so the block was never entered. Leaving must then send nothing,
    // not even the empty info key.
    world.scene->remove_object(script.get());
    EXPECT_TRUE(actions_named("leave_skipable_block", "name").empty());
    EXPECT_TRUE(actions_named("set_game_info", "text_key").empty());
}

TEST_F(ScriptedMiniGames, OnlyItsOwnSkippedBlockFinishesTheGameOnce) {
    const auto script = start("Pipe_A");
    world.scene->update(0.01f);
    auto& dispatcher = world.session.action_dispatcher();
    dispatcher.dispatch(logic::NameAction(logic::action_names::skipable_block_skipped, "Other"));
    // The update gives a completion that waits for the next step the chance to show itself before
    // the counter is checked.
    world.scene->update(0.01f);
    EXPECT_EQ(global_number("completed"), 0);
    EXPECT_FALSE(script->finished());

    dispatcher.dispatch(logic::NameAction(logic::action_names::game_button_open, ""));
    dispatcher.dispatch(logic::NameAction(logic::action_names::game_button_open, "lever"));
    EXPECT_EQ(global_text("buttons"), "lever") << "an empty button name is ignored";

    dispatcher.dispatch(logic::NameAction(logic::action_names::skipable_block_skipped, "Pipe_A"));
    world.scene->update(0.01f);
    EXPECT_EQ(global_number("completed"), 1);
    EXPECT_TRUE(script->finished());
    // A mini-game asks for its block to be skipped only when the script completes by itself. Here
    // the skip came from outside, and asking again would repeat it.
    EXPECT_TRUE(actions_named("skip_block", "name").empty()) << "not forced: the block was skipped already";
}

TEST_F(ScriptedMiniGames, AScriptThatCompletesSkipsItsOwnBlock) {
    const auto script = start("Pipe_A");
    world.scene->update(0.01f);
    // The script calls its own complete, as a solved puzzle does.
    script->script()->on_lb_down();
    EXPECT_EQ(global_number("completed"), 1);
    // Completion takes effect within the script's own call: on_complete has run and the object is
    // finished before any further update.
    EXPECT_TRUE(script->finished());
    world.scene->update(0.01f);
    EXPECT_EQ(actions_named("skip_block", "name"), std::vector<std::string>{"Pipe_A"});
    // One more step lets the notice about its own skipped block take effect. If it were treated
    // like a skip from outside, on_complete would run again and the counter would read 2.
    world.scene->update(0.01f);
    EXPECT_EQ(global_number("completed"), 1) << "its own skip notice is ignored";
    EXPECT_TRUE(script->finished());
}

TEST_F(ScriptedMiniGames, SavingFallsBackToSerializeOnly) {
    const auto game = start("Pipe_A");
    const auto plain = start("Plain");
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    // Both scripts write to one stream with nothing marking where each begins, so they must be
    // loaded in the same order, the mini-game first.
    game->script()->save(out);
    plain->script()->save(out);
    // Only Pipe_A's serialize ran, adding 1. Had Plain's been called as well, the counter would
    // read 101.
    EXPECT_EQ(global_number("serialized"), 1) << "save and load of their own never reach serialize";
    quill::io::IStream in(&buffer);
    game->script()->load(in);
    plain->script()->load(in);
    // The same serialize function serves both directions, so loading adds 1 again. Plain reads
    // back the 11 it saved through its own load function.
    EXPECT_EQ(global_number("serialized"), 2);
    EXPECT_EQ(global_number("plain_loaded"), 11);
    const auto* lua = dynamic_cast<wt::LuaScriptWrapperBase*>(game->script().get());
    ASSERT_TRUE(lua);
    // The check looks at what the script's own table defines. Pipe_A has serialize but no save,
    // which is the case in which saving falls back.
    EXPECT_TRUE(lua->have_lua_function_implementation("serialize"));
    EXPECT_FALSE(lua->have_lua_function_implementation("save"));
}

TEST_F(ScriptedMiniGames, TheSampleTowersDialIsAScriptedMiniGame) {
    const std::string path = std::string(SUNVALE_TEST_DATA) + "/../../data/scripts/tower.lua";
    ASSERT_EQ(luaL_dofile(state(), path.c_str()), 0);
    const auto dial = start("Tower_Dial");
    ASSERT_TRUE(mini_game(*dial));
    world.scene->update(0.01f);
    EXPECT_EQ(actions_named("set_game_info", "text_key"), std::vector<std::string>{"root/game_info/@tower_dial"});
    // One press comes before the save and three after it. The stream therefore holds a dial turned
    // by one quarter, while this dial goes on to four and finishes.
    dial->script()->on_lb_down();
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    dial->script()->save(out);
    for (int i = 0; i < 3; ++i) dial->script()->on_lb_down();
    EXPECT_TRUE(dial->finished()) << "four quarters set the dial";
    lua_getglobal(state(), "tower_dial_set");
    EXPECT_TRUE(lua_toboolean(state(), -1));
    lua_pop(state(), 1);

    const auto again = start("Tower_Dial");
    quill::io::IStream in(&buffer);
    again->script()->load(in);
    // The restored quarter and two presses make three, one short of the four needed; the next
    // press completes the dial. A dial that had lost its saved state would not be finished after
    // three presses.
    for (int i = 0; i < 2; ++i) again->script()->on_lb_down();
    EXPECT_FALSE(again->finished()) << "one quarter came back with the saved state";
    again->script()->on_lb_down();
    EXPECT_TRUE(again->finished());
}

TEST_F(ScriptedMiniGames, TheDebugSurfaceDrawsForTheScriptAndCachesAFontPerSize) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(40, 40);
    image->Clear();
    Brio::Graphics g(image.get());
    wt::LuaGraphicsWrapper graphics(g);
    // Each component is cut to its low 8 bits and not clamped: 300 - 256 = 44 here, and the alpha
    // of 260 below becomes 4. Without an alpha argument the colour is opaque.
    graphics.set_color(300, 0, 0);
    EXPECT_EQ(g.GetColor(), Brio::Color(44, 0, 0, 255)) << "the low 8 bits";
    graphics.set_color(1, 2, 3, 260);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 4));

    // The font cache is shared by all wrappers and may already hold fonts from earlier drawing, so
    // the count is checked against limits: the three draws may add at most two fonts, and at least
    // two must be there afterwards.
    const std::size_t before = wt::LuaGraphicsWrapper::cached_font_count();
    graphics.draw_text(12, 12, "a");
    graphics.draw_text(12, 12, "b", 12);
    graphics.draw_text(12, 12, "c", 20);
    EXPECT_LE(wt::LuaGraphicsWrapper::cached_font_count(), before + 2);
    EXPECT_GE(wt::LuaGraphicsWrapper::cached_font_count(), 2u);

    // The drawing functions are called with a dot because they take no self argument. The script
    // also keeps the table in the global kept, so that it can be used after the draw has ended.
    define(
        "function Painter()\n"
        "  return { on_debug_draw = function(self, g) g.set_color(0, 255, 0); g.fill_rect(2, 2, 4, 4); kept = g end }\n"
        "end");
    const auto painter = start("Painter");
    image->Clear();
    painter->script()->draw_debug(g);
    // The pixels lie row by row, 40 to a row, so this index is the point (3, 3), inside the 4 x 4
    // square that starts at (2, 2). The value is opaque green, with alpha in the top byte.
    EXPECT_EQ(image->GetBits()[3 * 40 + 3], 0xFF00FF00u);
    // The table outlives the draw, its operations do nothing afterwards.
    define("kept.fill_rect(10, 10, 4, 4)");
    // A fill at (10, 10) would have covered the point (11, 11), which is still 0 from the
    // clearing. The late call must also raise no Lua error, since define asserts that its text
    // ran.
    EXPECT_EQ(image->GetBits()[11 * 40 + 11], 0u);
}

}  // namespace
