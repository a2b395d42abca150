// The script debugger hook, with and without the debugger library.
#include "kestrel/script/debug_hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrel/script/script_list.h"
#include "platform/os/library.h"
#include "script_fixture.h"

using quill::lua_debug_wnd::DebugLuaWndCallback;

namespace {

// The calls the tests' debugger library recorded; the library stays loaded while this lives.
class RecordedCalls {
public:
    // If the library or its function cannot be found, the expectation fails and the list pointer
    // stays null, which take() answers with an empty list.
    RecordedCalls() {
        EXPECT_TRUE(library_.open_beside_program(quill::luadebug_wnd::kLuaDebugLibrary)) << library_.error();
        using Calls = std::vector<std::string>* (*)();
        if (auto calls = library_.function<Calls>("lua_debug_test_calls")) calls_ = calls();
    }
    // Swapping empties the library's own list, so each call returns just what was recorded since
    // the one before.
    std::vector<std::string> take() {
        if (!calls_) return {};
        std::vector<std::string> out;
        out.swap(*calls_);
        return out;
    }

private:
    // The list lives inside the library, so the pointer below is valid only while this member
    // keeps it loaded.
    platform::os::Library library_;
    std::vector<std::string>* calls_ = nullptr;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(DebugHook, WithoutTheLibraryTheWindowStaysHidden) {
    DebugLuaWndCallback hook("NoSuchLuaDebug");
    hook.print("before");
    hook.toggle();
    // A failed attempt counts as made, and the calls after it must do nothing harmful without a
    // library.
    EXPECT_TRUE(hook.load_attempted());
    EXPECT_FALSE(hook.is_shown());
    hook.toggle();
    EXPECT_FALSE(hook.is_shown());
    hook.clear();
    hook.print_html("<b>x</b>");
}

TEST(DebugHook, TheLibraryReceivesTheWindowsOperations) {
    RecordedCalls recorded;
    // The recorded list outlasts a single hook, so earlier entries are thrown away first.
    recorded.take();
    {
        DebugLuaWndCallback hook;
        hook.set_help("key(", "first");
        // The same key replaces the earlier text and an empty key is ignored, which leaves one
        // entry.
        hook.set_help("key(", "second");
        hook.set_help("", "ignored");
        EXPECT_EQ(hook.help_texts().size(), 1u);
        int stand_in_state = 0;
        // The test library only checks this pointer for null, so it need not point to a real
        // script state.
        hook.set_lua_state(reinterpret_cast<lua_State*>(&stand_in_state));
        hook.print("not kept for later");
        EXPECT_FALSE(hook.load_attempted()) << "the library is looked for at the first F8 only";

        hook.toggle();
        EXPECT_TRUE(hook.is_shown());
        hook.print("text");
        hook.print_html("<b>text</b>");
        hook.clear();
        hook.toggle();
        EXPECT_FALSE(hook.is_shown());
        // The text printed before the library was loaded is absent, while the help and state set
        // earlier arrive with attach.
        EXPECT_EQ(recorded.take(),
                  (Calls{"attach help=1 second state", "show", "print text", "html <b>text</b>", "clear", "hide"}));
    }
    EXPECT_EQ(recorded.take(), Calls{"attach null"}) << "a hook that goes detaches";
}

namespace {
using ScriptWindow = script_test::ScriptState;
}

TEST_F(ScriptWindow, ScriptOutputAndErrorsReachTheWindow) {
    RecordedCalls recorded;
    // Level 0 makes error() add no position, so the message is exactly "oops".
    open("function fails() error('oops', 0) end");
    quill::lua_debug_wnd::debug_hook().show();
    // Drops what opening the window recorded, so the indexes below start at the script's own
    // output.
    recorded.take();
    run("print('plain') print_html('<i>x</i>') clear_debug_wnd()");
    quill::sun_vale::script_run_text("return (");
    write_boot_script("syntax error here");
    quill::sun_vale::reload_scripts();
    quill::sun_vale::ScriptList scripts;
    scripts.start_script("fails");
    scripts.update();
    const Calls calls = recorded.take();
    // Three calls from the chunk, one from the unfinished expression, one from the reload, and two
    // from the failing script, which is reported both as text and as HTML.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0], "print plain\n");
    EXPECT_EQ(calls[1], "html <i>x</i>\n");
    EXPECT_EQ(calls[2], "clear");
    // rfind with position 0 tests only the beginning, since the rest of the message is Lua's own
    // wording.
    EXPECT_EQ(calls[3].rfind("html Lua error:[string \"return (\"]", 0), 0u) << calls[3];
    EXPECT_EQ(
        calls[4].rfind("html <FONT color='red'><b>Error reloading script make.lua:</b></FONT>scripts/make.lua:1:", 0),
        0u)
        << calls[4];
    EXPECT_EQ(calls[5], "print Error lua_script_function:fails Lua error:oops\n");
    EXPECT_EQ(calls[6], "html <FONT color='red'><b>Error lua_script_function:fails Lua error:</b></FONT>oops\n");
}
