// The game's script state: boot script, script texts, output and coroutine scripts.
#include "kestrel/script/script_host.h"

#include <gtest/gtest.h>

#include "kestrel/config/config.h"
#include "kestrel/config/config_value.h"
#include "kestrel/script/debug_hook.h"
#include "kestrel/script/engine_script_state.h"
#include "kestrel/script/script.h"
#include "kestrel/script/script_list.h"
#include "script_fixture.h"

using namespace quill::sun_vale;
using script_test::ScriptState;

namespace {

using ScriptHost = ScriptState;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(ScriptHost, ABrokenBootScriptIsReportedAndStartUpGoesOn) {
    open("first = 1\nfunction broken(\n");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(contains(log.text(), "Error reloading script make.lua:scripts/make.lua:3:")) << log.text();
    EXPECT_TRUE(contains(debug_output, "Error reloading script make.lua:")) << debug_output;
    EXPECT_EQ(global("first"), "nil") << "a chunk that does not compile runs nothing";
    EXPECT_EQ(global("decoda_name"), "Main Thread");
    // The bindings do not depend on the boot script: print and Position are there although
    // make.lua failed to compile.
    EXPECT_TRUE(script_run_text("return print ~= nil and Position ~= nil"));
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(ScriptHost, AMissingBootScriptIsReported) {
    // Called directly instead of through open(), which takes a boot text, so there is no make.lua
    // to find. The fixture's state pointer then has to be fetched by hand.
    script_init();
    state = script_lua_state();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(contains(log.text(), "Error reloading script make.lua:cannot open scripts/make.lua")) << log.text();
}

TEST_F(ScriptHost, ReloadingRunsTheBootScriptAgainOverItsGlobals) {
    // "runs or 0" counts the runs within one Lua state: 1 after opening, 2 after the reload. A
    // reload that built a new state would give 1 again. The three returned values are there to
    // check that the host drops them.
    open("runs = (runs or 0) + 1\nfunction kept() return runs end\nreturn 1, 2, 3");
    EXPECT_EQ(global("runs"), "1");
    run("reload_scripts()");
    EXPECT_EQ(global("runs"), "2");

    // A script that fails half-way leaves what ran before it and what earlier runs defined.
    write_boot_script("runs = 10\nerror('stop here')\nruns = 20");
    reload_scripts();
    EXPECT_EQ(global("runs"), "10");
    EXPECT_TRUE(script_run_text("return kept() == 10"));
    EXPECT_TRUE(contains(log.text(), "Error reloading script make.lua:scripts/make.lua:2: stop here")) << log.text();
    EXPECT_EQ(lua_gettop(state), 0) << "results of the boot script are not left on the stack";
}

TEST_F(ScriptHost, ScriptTextsTakeTheirLastResultAndLeaveTheStackAsFound) {
    open("value = 5");
    // The result and the error are listed apart because false has several causes: a false or nil
    // result, no result at all, or an error. The log tells the last one from the others.
    const struct {
        const char* text;
        bool result;
        bool error;
    } cases[] = {
        {"return 1 == 1", true, false},    {"return value == 5", true, false},
        {"return 1, false", false, false}, {"return nil", false, false},
        {"other = 1", false, false},  // no result: the caller's slot below must not be read
        {"return (", false, true},         {"error('boom')", false, true},
        {"return 1 == 1", true, false},  // the same text again, from the compiled copy
    };
    for (const auto& c : cases) {
        // The log keeps growing over the cases, so each case looks at the part written after this
        // point.
        const std::size_t logged = log.text().size();
        // The value is true on purpose. A text without a result, such as "other = 1", would
        // wrongly come out as true if the top of the stack were read without checking that the
        // text returned something.
        lua_pushboolean(state, 1);  // a caller's value
        EXPECT_EQ(script_run_text(c.text), c.result) << c.text;
        // A depth of 1 rules out both mistakes: a result or error message left behind, and the
        // caller's value popped along with them.
        EXPECT_EQ(lua_gettop(state), 1) << c.text;
        EXPECT_TRUE(lua_toboolean(state, -1)) << c.text;
        lua_settop(state, 0);
        EXPECT_EQ(contains(log.text().substr(logged), "Lua error:"), c.error) << c.text;
    }
    EXPECT_EQ(global("other"), "1");
    script_close();
    EXPECT_FALSE(script_run_text("return true")) << "a closed state runs nothing";
}

// A text that only calls a global function ("return f()") is run without its chunk while the
// global is a function; each case runs twice, the second time from the compiled copy.
// Compiled texts are kept by their whole text: texts that differ only in their last byte, at every
// length around the word size, each keep their own answer, also once far more texts than the cache
// keeps have run.
TEST_F(ScriptHost, EveryTextKeepsItsOwnCompiledCopy) {
    open("");
    // The second pass repeats the texts after 3000 others have run. The answers must be the same
    // whether a compiled copy is still kept or has to be made again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int length = 1; length <= 20; ++length) {
            // The digit decides the answer: "1==1" is true and "2==1" is false. If two texts of
            // the same length shared one compiled copy, one of them would give the other's answer.
            for (char last : {'1', '2'}) {
                // "return 1" padded with blanks: a text of `length` bytes after the first eight
                const std::string text = "return " + std::string(std::size_t(length), ' ') + last + "==1";
                EXPECT_EQ(script_run_text(text), last == '1') << "[" << text << "]";
            }
        }
        // Long texts that differ only in a byte between their first and last words.
        for (int offset = 0; offset <= 12; ++offset) {
            // The blanks after the comparison make up for those before it, so each text has 8 +
            // offset + 4 + (20 - offset) = 32 bytes. For one offset the two texts differ in a
            // single byte, at position 8 + offset, and a comparison that skipped the middle would
            // mix them up.
            for (char middle : {'1', '2'}) {
                const std::string text = "return  " + std::string(std::size_t(offset), ' ') + middle + "==1" +
                                         std::string(std::size_t(20 - offset), ' ');
                EXPECT_EQ(script_run_text(text), middle == '1') << "[" << text << "]";
            }
        }
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(script_run_text("return " + std::to_string(i) + " == " + std::to_string(i))) << i;
    }
    // Very short texts, down to no bytes at all, must pass through the lookup too. An empty text
    // runs without a result, and the others do not compile; both give false.
    for (const char* text : {"", "x", "ab", "abc"}) EXPECT_FALSE(script_run_text(text)) << text;
}

TEST_F(ScriptHost, TextsCallingAGlobalBehaveAsTheirChunks) {
    open(
        "function yes() return true end\n"
        "function pair() return true, false end\n"
        "function boom() error('inside') end\n"
        "callable = setmetatable({}, {__call = function() return true end})\n"
        "function changing() return false end");
    // The cases compare the short way of calling a global with what the full chunk would do:
    // blanks and a semicolon are accepted, the last of several results counts, errors keep their
    // wording, and callable tables and inherited globals still work.
    const struct {
        const char* text;
        bool result;
        const char* error;  // part of the logged error, or null
    } cases[] = {
        {"return yes()", true, nullptr},
        {" return\tyes ( ) ; ", true, nullptr},
        {"return pair()", false, nullptr},  // the last result decides
        {"return boom()", false, "make.lua:3: inside"},
        {"return missing()", false, "attempt to call global 'missing' (a nil value)"},
        {"return callable()", true, nullptr},
        {"return inherited()", true, nullptr},
    };
    // Installed after open() and before the loop. The global table now finds "inherited" through
    // its metatable, while other absent names still give nil, so "missing" goes on failing as a
    // call to a nil value.
    run("setmetatable(_G, {__index = function(_, name) if name == 'inherited' then return yes end end})");
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) {
            const std::size_t logged = log.text().size();
            // A number under the call shows whether the caller's part of the stack is kept, also
            // when the called function raises an error.
            lua_pushinteger(state, 7);  // a caller's value
            EXPECT_EQ(script_run_text(c.text), c.result) << c.text;
            EXPECT_EQ(lua_gettop(state), 1) << c.text;
            lua_settop(state, 0);
            // Cut from the log of this round, so an error from an earlier case cannot satisfy or
            // spoil the check.
            const std::string error = log.text().substr(logged);
            if (c.error) EXPECT_TRUE(contains(error, c.error)) << c.text << ": " << error;
            else EXPECT_EQ(error, "") << c.text;
        }
    }
    // The same text runs three times while the global changes under it: first it returns false,
    // then a new function returns true, then the global is nil and the call fails. A compiled copy
    // that held on to the function would go on giving the first answer.
    EXPECT_FALSE(script_run_text("return changing()"));
    run("function changing() return true end");
    EXPECT_TRUE(script_run_text("return changing()")) << "the global is looked up on every run";
    run("changing = nil");
    EXPECT_FALSE(script_run_text("return changing()"));
    EXPECT_TRUE(contains(log.text(), "attempt to call global 'changing'")) << log.text();
}

TEST_F(ScriptHost, OutputGoesToTheLuaChannelAndTheDebuggerOutput) {
    open("");
    // Each kind of value has its own printed form. A table prints as the bare word "table",
    // without the address that Lua's own print adds. The line break is part of the output.
    const struct {
        const char* chunk;
        const char* line;
    } cases[] = {{"print('hello')", "hello\n"}, {"print(2.5)", "2.5\n"},   {"print(3)", "3\n"},
                 {"print(nil)", "nil\n"},       {"print(true)", "true\n"}, {"print({})", "table\n"},
                 {"print_html('<b>')", "<b>\n"}};
    for (const auto& c : cases) {
        // The debugger output is cleared so that it can be compared as a whole. The log is not
        // cleared and holds other text, so it is searched instead.
        debug_output.clear();
        run(c.chunk);
        EXPECT_EQ(debug_output, c.line) << c.chunk;
        EXPECT_TRUE(contains(log.text(), c.line)) << c.chunk;
    }
    // These texts return nothing, so false would also be the answer if they ran. The overload
    // message checked below is what shows that the call with no value or with two values was
    // refused.
    EXPECT_FALSE(script_run_text("print()")) << "one value is required";
    EXPECT_FALSE(script_run_text("print(1, 2)"));
    EXPECT_TRUE(contains(log.text(), "No matching overload found")) << log.text();
    run("print_msg('shown without a display')");
}

TEST_F(ScriptHost, ScriptTextActionsReportTheirErrorsAndKeepTheStack) {
    open("");
    run("start_script_text_action('made = 1')");
    EXPECT_EQ(global("made"), "1");
    // The actions run from inside a script that holds a local value. Neither the text that does
    // not compile nor the one that raises an error may end the calling script or disturb its
    // stack; kept gets 7 if the caller carried on with its local intact.
    run("local before = 7; start_script_text_action('return ('); start_script_text_action('error(\"bad\")');"
        "start_script_text_action(''); kept = before");
    EXPECT_EQ(global("kept"), "7");
    const std::string text = log.text();
    // The chunk is named after its own text, so the log shows which action failed. A runtime error
    // adds the line as well, here ":1:".
    EXPECT_TRUE(contains(text, "Lua error:[string \"return (\"]")) << text;
    EXPECT_TRUE(contains(text, "Lua error:[string \"error(\"bad\")\"]:1: bad")) << text;
}

TEST_F(ScriptHost, TheEngineStateIsNeverOpened) {
    // Asked before opening, while open and after closing, because opening the game's own state
    // must not bring up the engine's state beside it.
    EXPECT_EQ(quill::kestrel::engine_lua_state(), nullptr);
    open("");
    EXPECT_EQ(quill::kestrel::engine_lua_state(), nullptr);
    script_close();
    EXPECT_EQ(quill::kestrel::engine_lua_state(), nullptr);
}

TEST_F(ScriptHost, AScriptRunsOneStepPerUpdateUntilItReturns) {
    // The yield hands out two values, and select('#', ...) counts what comes back from it on the
    // next resume. The second function has no yield, so it ends within its first step.
    open(
        "function steps() for i = 1, 3 do step = i given = select('#', coroutine.yield(i, i)) end end\n"
        "function at_once() once = (once or 0) + 1 end");
    ScriptList list;
    // Starting only puts the scripts on the list. Their first step belongs to the next update.
    list.start_script("steps");
    list.start_script("at_once");
    EXPECT_EQ(global("step"), "nil") << "nothing runs before the update";
    list.update();
    EXPECT_EQ(global("step"), "1");
    EXPECT_EQ(global("once"), "1");
    EXPECT_EQ(list.size(), 1u) << "a function that never yields ends and goes in its first update";
    // This update resumes the first yield, stores the count of values passed back in given, and
    // goes on to the yield with step 2.
    list.update();
    EXPECT_EQ(global("given"), "0") << "what a yield handed out is not passed back in";
    list.update();
    EXPECT_EQ(global("step"), "3");
    EXPECT_EQ(list.size(), 1u);
    // After the third update the script still waits in its last yield, with step 3 already set. It
    // takes this fourth update to leave the loop, return and go from the list.
    list.update();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(global("once"), "1");
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(ScriptHost, ScriptErrorsAreReportedAndEndOnlyTheirScript) {
    open(
        "function fails() coroutine.yield() error('broken step') end\n"
        "function goes_on() for i = 1, 3 do count = i coroutine.yield() end end");
    ScriptList list;
    // An unknown function name does not stop the game. The script is gone after the first update,
    // which leaves two of the three, and the log gives the name that was asked for.
    list.start_script("no_such_function");
    list.start_script("fails");
    list.start_script("goes_on");
    list.update();
    EXPECT_EQ(list.size(), 2u);
    const std::string first = log.text();
    EXPECT_TRUE(contains(first, "Error lua_script_function:no_such_function Lua error:attempt to call a nil value"))
        << first;
    // The script "fails" gets through its first step and breaks in this one. Only that script
    // leaves the list; goes_on, started after it, still gets its turn and reaches a count of 3 in
    // the third update.
    list.update();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(contains(log.text(), "Error lua_script_function:fails Lua error:scripts/make.lua:1: broken step"));
    EXPECT_TRUE(contains(debug_output, "Error lua_script_function:fails Lua error:")) << debug_output;
    list.update();
    EXPECT_EQ(global("count"), "3");
}

TEST_F(ScriptHost, ASuspendedScriptSurvivesACollection) {
    // The table t is a local of the suspended coroutine, so it lives only as long as the coroutine
    // does. Something in the state must hold on to the coroutine between updates, or a full
    // collection would free it.
    open(
        "function long() local t = {} for i = 1, 5 do t[i] = string.rep('x', i) coroutine.yield() end "
        "result = table.concat(t, ',') end");
    ScriptList list;
    list.start_script("long");
    // Five updates end in a yield, one for each string; the sixth leaves the loop and joins them.
    for (int i = 0; i < 6; ++i) {
        list.update();
        // The text returns nothing, so false is the expected answer. The collection has run all
        // the same.
        ASSERT_FALSE(script_run_text("collectgarbage('collect')"));
    }
    EXPECT_EQ(global("result"), "x,xx,xxx,xxxx,xxxxx");
    EXPECT_TRUE(list.empty());
}

TEST_F(ScriptHost, AScriptOutlivesItsState) {
    open("function waits() while true do coroutine.yield() end end");
    // The Script is a C++ object of the test, so it stays alive while the Lua state under it is
    // closed and replaced.
    Script script(true);
    script.start("waits");
    script.on_update();
    EXPECT_FALSE(script.done());
    script_close();
    // The new state defines the same name on purpose. The update that follows must neither resume
    // the old coroutine nor quietly start the new function.
    open("function waits() done_here = true end");
    script.on_update();  // the old coroutine has gone with its state; nothing runs
    EXPECT_EQ(global("done_here"), "nil");
    // A new start ties the script to the state that is open now, so the object can be used again.
    script.start("waits");
    script.on_update();
    EXPECT_EQ(global("done_here"), "true");
    EXPECT_TRUE(script.done());
}

TEST_F(ScriptHost, TheSampleBootScriptRunsItsFunctions) {
    open(sunvale_test::file_bytes(SUNVALE_TEST_DATA "/../../data/scripts/make.lua"));
    EXPECT_EQ(log.text().find("Error"), std::string::npos) << log.text();
    ScriptList list;
    list.start_script("main_menu_greeting");
    // The ready line is there after this update but the greeting is not: the script is still
    // suspended. The second update prints the greeting and ends it.
    list.update();
    EXPECT_EQ(debug_output, "Sun Vale scripts ready\n");
    list.update();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(debug_output, "Sun Vale scripts ready\n<b>Welcome to Sun Vale</b>\n");
}

TEST_F(ScriptHost, ScriptNamesAreLoggedOnRequest) {
    quill::kestrel::Config& store = quill::kestrel::app_config();
    // Storing the setting is followed by apply() on the value object registered under the same
    // key, so that the new setting is carried over to that object.
    const auto apply = [&store](bool on) {
        store.set("debug/@log_script_name", on);
        for (quill::kestrel::BasicConfigValue* value : store.values())
            if (value->key() == "debug/@log_script_name") value->apply();
    };
    open("function twice() coroutine.yield() end");
    // The name is set apart from the function: the function started is "twice", and the log is
    // searched for "named script".
    Script script(true);
    script.name = "named script";
    script.start("twice");
    script.on_update();
    EXPECT_EQ(log.text().find("named script"), std::string::npos);
    // The switch is on for a single update and off again right after it, because the configuration
    // does not belong to this test and outlives it.
    apply(true);
    script.on_update();
    apply(false);
    EXPECT_NE(log.text().find("named script"), std::string::npos) << log.text();
    EXPECT_TRUE(script.done());
}

TEST_F(ScriptHost, OpeningStoresTheWholeHelpMapOfTheScriptFunctions) {
    open("");
    const auto& help = quill::lua_debug_wnd::debug_hook().help_texts();
    // The keys hold the name with its opening parenthesis, or with both when the text takes no
    // arguments. The exact size catches an added or lost entry that the samples below would miss.
    EXPECT_EQ(help.size(), 101u);
    EXPECT_EQ(help.at("print("), "(s) print to debug_wnd info");
    EXPECT_EQ(help.at("reload_scripts()"), "() reload make.lua file in all modules in");
    EXPECT_EQ(help.at("set_ridges_action("), "(int installed, int not_installed, Game& g)");
    EXPECT_EQ(help.at("activate_all_task_action("), "const String& location, Game& g)");
    EXPECT_EQ(help.at("have_robin("), "(Game& game) return boolean ");
    // These keys must stay out of the map, even for a function that scripts can call: print_msg is
    // called in a test above but has no help entry.
    for (const char* absent : {"print_msg(", "top_screen(", "win_game_action(", "win_game_no_total_money_action(",
                               "have_dropped_bug_item(", "need_sell_flowers(", ""})
        EXPECT_EQ(help.count(absent), 0u) << absent;
}

namespace {

// The hook is passed as a plain function pointer and cannot capture anything, so its count has to
// live outside the test.
int script_host_test_hook_runs = 0;
void count_script_host_test_hook(lua_State*) { ++script_host_test_hook_runs; }

}  // namespace

TEST_F(ScriptHost, ABindingsHookAddedTwiceBindsOnce) {
    // Set back to 0 because the counter would keep its value if the test ran again in the same
    // process.
    script_host_test_hook_runs = 0;
    add_script_bindings(&count_script_host_test_hook);
    // The same function pointer is added again. The second entry must be ignored, or opening the
    // state would run the hook twice and register its bindings twice.
    add_script_bindings(&count_script_host_test_hook);
    open("");
    // The hook is removed before the check, so that later tests do not run it when they open a
    // state.
    remove_script_bindings(&count_script_host_test_hook);
    EXPECT_EQ(script_host_test_hook_runs, 1);
}
