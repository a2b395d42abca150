// The actions debugger hook: only in design mode, only the library of the program folder; it gets
// the game's callback, every action about to run and F10's toggles.
#include "adventure/tools/actions_debugger.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/interface/wander_trail_game_screen.h"
#include "game_base/gui/game_app_fixture.h"
#include "kestrel/config/config.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/gui/controls/events.h"
#include "platform/os/file_system.h"

namespace {

namespace wt = quill::wander_trail;

// The config is shared by the whole program, so a value set here outlives the test that set it.
// TearDown() in both fixtures therefore sets it back to false.
void set_design_mode(bool on) {
    quill::kestrel::Config& config = quill::kestrel::app_config();
    config.set("debug/@design_mode", on);
    config.apply_values();
}

class ActionsDebuggerTest : public ::testing::Test {
protected:
    // The decision whether a hook exists is made once and then kept, so one left by an earlier
    // test is dropped before anything else happens.
    void SetUp() override {
        wt::release_actions_debugger();
        // The probe opens the same library file the game loads, so the record read through it is
        // the one the hook writes to.
        ASSERT_TRUE(probe.open(wt::actions_debugger_library_path())) << probe.error();
        using Calls = std::vector<std::string>* (*)();
        calls = probe.function<Calls>("actions_debugger_test_calls")();
        calls->clear();
    }
    void TearDown() override {
        // Releasing on both sides of the switch leaves the next test neither a loaded hook nor a
        // decision made under the old mode.
        wt::release_actions_debugger();
        set_design_mode(false);
        wt::release_actions_debugger();
        // The scene in design mode made the property window; the next test starts without one.
        quill::kestrel::PropertyWnd::destroy_instance();
    }

    // Keeps the library open while calls points into it. The last test reads the record after the
    // game has released its hook.
    platform::os::Library probe;
    std::vector<std::string>* calls = nullptr;
};

TEST_F(ActionsDebuggerTest, OutsideDesignModeThereIsNoHook) {
    set_design_mode(false);
    EXPECT_EQ(wt::actions_debugger(), nullptr);
    set_design_mode(true);
    // Design mode is on by now, but the null answer from the first call still stands until
    // release_actions_debugger().
    EXPECT_EQ(wt::actions_debugger(), nullptr) << "the first call decided";
    EXPECT_TRUE(calls->empty());
}

TEST_F(ActionsDebuggerTest, TheProgramFoldersLibraryGetsTheCallbackActionsAndToggles) {
    EXPECT_EQ(wt::actions_debugger_library_path(), platform::os::program_folder() + "/libactions_debugger.so")
        << "never a search path or the working folder";
    set_design_mode(true);
    wt::ActionsDebuggerHook* hook = wt::actions_debugger();
    ASSERT_TRUE(hook);
    EXPECT_EQ(wt::actions_debugger(), hook);

    scene_test::SceneWorld world;
    // The recorder notes that an action arrived, not its name, so two actions give two equal
    // entries.
    std::list<quill::kestrel_game::logic::Action> actions(2);
    actions.front().set_name("show_object");
    actions.back().set_name("hide_object");
    wt::dispatch_custom_actions(actions, *world.scene);

    // The toggle depends on is_window_shown(): the first call finds false and shows the window,
    // the second finds true and hides it.
    hook->toggle_window();
    hook->toggle_window();
    // Has to come before the comparison, since releasing the hook is what adds the closing
    // "callback null" entry.
    wt::release_actions_debugger();
    EXPECT_EQ(*calls, (std::vector<std::string>{"callback", "action", "action", "show", "hide", "callback null"}));
}

class ActionsDebuggerKeyTest : public game_gui_test::GameAppTest {
protected:
    void TearDown() override {
        wt::release_actions_debugger();
        set_design_mode(false);
        wt::release_actions_debugger();
        GameAppTest::TearDown();
    }
};

TEST_F(ActionsDebuggerKeyTest, F10OnTheGameScreenShowsAndHidesTheWindow) {
    // A null decision made before design mode was switched on would otherwise be kept, and F10
    // would find no hook.
    wt::release_actions_debugger();
    set_design_mode(true);
    wt::WanderTrailGameScreen screen(system());
    quill::kestrel::Input input;
    // 121 is the key code of F10.
    screen.on_key(quill::kestrel::KeyPressEvent(input, 121, 0));
    ASSERT_TRUE(wt::actions_debugger());
    EXPECT_TRUE(wt::actions_debugger()->is_window_shown());
    screen.on_key(quill::kestrel::KeyPressEvent(input, 121, 0));
    EXPECT_FALSE(wt::actions_debugger()->is_window_shown());
}

}  // namespace
