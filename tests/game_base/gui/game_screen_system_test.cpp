// The game screen system and application: cursors by name, the pause count, attaching and
// detaching the game screen, the developer key and when the application has finished.
#include "game_base/gui/game_screen_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/cursor_drawer.h"
#include "framework/services/pak_interface.h"
#include "game_base/gui/base_game_screen.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_app_fixture.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"
#include "kestrel/gui/app/a3d_cursor_drawer.h"
#include "kestrel/script/debug_hook.h"
#include "platform/os/path.h"

namespace game_gui_test {
namespace {

namespace names = logic::action_names;

using GameScreenSystemTest = GameAppTest;

// A plain screen to stand on the stack beside the game screen.
class PlainScreen : public quill::kestrel::BasicScreen {
public:
    explicit PlainScreen(quill::kestrel::ScreenSystem& system) : BasicScreen(system, "") {}
};

// The game resources hold one resource per name (a folder with an animation holds no images), so
// an image and an animation of one cursor name cannot meet there; the images and the animation
// lie in two folders that both give names under "cursors/".
TEST_F(GameScreenSystemTest, CursorNamesGiveNumbersAndDrawers) {
    kestrel_test::DataFolder data;
    data.png("data/gui/cursors/arrow.png", 8, 8, 0xFFFFFFFFu);
    quill::kestrel::a3d::Animation spin;
    spin.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    data.write("data_en/gui/cursors/spin.a3d", a3d_writer::animation_file(spin));
    boost::shared_ptr<quill::kestrel_game::GameResources> resources(
        new quill::kestrel_game::GameResources("data", "data_en", "fonts", "gui", "sounds"));
    resources->build_lists();
    resources->load_all();
    session().set_resources(resources);

    enum Drawer { kept, image, animation };
    const struct {
        const char* name;
        int cursor;
        Drawer drawer;
    } cases[] = {
        {"arrow", 12, image}, {"normal", 0, kept}, {"none", 11, kept}, {"spin", 12, animation}, {"missing", 1, kept},
    };
    for (const auto& c : cases) {
        app->SetCursorId(5);
        const auto before = app->GetCursorDrawer(12);
        send(logic::SetCursorAction(c.name));
        EXPECT_EQ(app->GetCursorId(), c.cursor) << c.name;
        const auto drawer = app->GetCursorDrawer(12);
        switch (c.drawer) {
        case kept: EXPECT_EQ(drawer, before) << c.name << " makes no drawer"; break;
        case image: EXPECT_TRUE(dynamic_cast<Brio::CursorImageDrawer*>(drawer.get())) << c.name; break;
        case animation: EXPECT_TRUE(dynamic_cast<quill::kestrel::A3DCursorDrawer*>(drawer.get())) << c.name; break;
        }
    }
}

// The sample set's cursor stays installed, holding its picture, until the application goes.
TEST_F(GameScreenSystemTest, TheSampleCursorIsDrawnUntilTheApplicationGoes) {
    const std::filesystem::path old = std::filesystem::current_path();
    ASSERT_EQ(chdir((std::string(SUNVALE_TEST_DATA) + "/../../data").c_str()), 0);
    ResetPakInterface();
    platform::os::reset_path_cache();
    {
        // No sounds folder: the sounds need a sound layer and are not part of this.
        boost::shared_ptr<quill::kestrel_game::GameResources> resources(
            new quill::kestrel_game::GameResources("data", "data_en", "fonts", "gui", "no_sounds"));
        resources->build_lists();
        resources->load_all();
        session().set_resources(resources);
        send(logic::SetCursorAction("point"));
        EXPECT_EQ(app->GetCursorId(), 12);
        EXPECT_TRUE(dynamic_cast<Brio::CursorImageDrawer*>(app->GetCursorDrawer(12).get()));
        session().set_resources({});
    }
    std::filesystem::current_path(old);
    platform::os::reset_path_cache();
}

TEST_F(GameScreenSystemTest, PausesNestAndANegativeCountStillStopsUpdates) {
    const auto game = attach_game(true);
    system().calculate(0.01f);
    EXPECT_EQ(game->updates, 1);

    send(logic::BaseAction(names::pause));
    send(logic::BaseAction(names::pause));
    send(logic::BaseAction(names::resume));
    system().calculate(0.01f);
    EXPECT_TRUE(system().is_paused());
    EXPECT_EQ(game->updates, 1);

    send(logic::BaseAction(names::resume));
    system().calculate(0.01f);
    EXPECT_EQ(game->updates, 2) << "as many resumes as pauses restore the updates";

    send(logic::BaseAction(names::resume));
    system().calculate(0.01f);
    EXPECT_FALSE(system().is_paused());
    EXPECT_EQ(system().pause_count(), -1);
    EXPECT_EQ(game->updates, 2) << "more resumes than pauses: not paused, yet not updated";
}

TEST_F(GameScreenSystemTest, AGameAttachedLaterIsShownOnRequestAndADetachBeforeThatPopsNothing) {
    PlainScreen menu(system());
    system().push_screen(&menu);
    system().calculate(0.01f);

    attach_game(false);
    system().calculate(0.01f);
    ASSERT_TRUE(system().game_screen());
    EXPECT_EQ(system().top_screen(), &menu);
    EXPECT_TRUE(system().is_game_attached());
    EXPECT_FALSE(system().is_game_screen_shown());

    session().detach_game();
    system().calculate(0.01f);
    EXPECT_EQ(system().top_screen(), &menu) << "nothing was pushed, so nothing is popped";
    EXPECT_FALSE(system().game_screen()) << "released at the next step";

    attach_game(false);
    system().show_deferred_game_screen();
    system().calculate(0.01f);
    EXPECT_TRUE(system().is_game_screen_shown());
    EXPECT_EQ(system().top_screen(), system().game_screen().get());
}

TEST_F(GameScreenSystemTest, ADetachPopsWhateverScreenIsOnTop) {
    attach_game(true);
    system().calculate(0.01f);
    quill::screens::Screen* game_screen = system().game_screen().get();
    ASSERT_EQ(system().top_screen(), game_screen);

    PlainScreen dialog(system());
    system().push_modal_screen(&dialog);
    system().calculate(0.01f);
    session().detach_game();
    system().calculate(0.01f);
    EXPECT_FALSE(system().contains(&dialog));
    EXPECT_EQ(system().stack().size(), 1u);
    EXPECT_FALSE(system().game_screen());
}

// A game whose screen has already left the stack (everything popped for a new main menu, as a
// load does) takes nothing with it when it is detached, whether the clearing has run or waits.
TEST_F(GameScreenSystemTest, ADetachAfterTheStackWasClearedPopsNothing) {
    for (const bool cleared_first : {true, false}) {
        SCOPED_TRACE(cleared_first ? "cleared" : "clearing queued");
        attach_game(true);
        system().calculate(0.01f);
        ASSERT_EQ(system().top_screen(), system().game_screen().get());

        PlainScreen menu(system());
        system().pop_all_screens();
        system().push_screen(&menu);
        if (cleared_first) system().calculate(0.01f);
        session().detach_game();
        system().calculate(0.01f);
        system().calculate(0.01f);
        EXPECT_EQ(system().stack().size(), 1u);
        EXPECT_EQ(system().top_screen(), &menu);
        EXPECT_FALSE(system().game_screen());
        system().pop_all_screens();
        system().calculate(0.01f);
    }
}

TEST_F(GameScreenSystemTest, TheApplicationFinishesOnlyWithNothingStackedOrWaiting) {
    EXPECT_TRUE(app->is_finished()) << "an empty stack";
    {
        PlainScreen first(system());
        system().push_screen(&first);
        EXPECT_FALSE(app->is_finished()) << "a first screen that waits to be pushed";
        system().calculate(0.01f);
        EXPECT_FALSE(app->is_finished());
        system().pop_screen();
        system().calculate(0.01f);
        EXPECT_TRUE(app->is_finished());
    }

    app->release_screen_system();
    EXPECT_EQ(app->screen_system(), nullptr);
    EXPECT_TRUE(app->is_finished()) << "no screen system";
}

TEST_F(GameScreenSystemTest, AGameScreenHandedToTheSystemGoesBeforeTheSession) {
    system().push_owned_screen(std::make_unique<gui::BaseGameScreen>(system()));
    system().calculate(0.01f);
    app->release_screen_system();  // its registrations must not outlive the dispatcher
    EXPECT_TRUE(app->is_finished());
}

TEST_F(GameScreenSystemTest, F8ShowsAndHidesTheScriptDebuggerWindow) {
    auto& debugger = quill::lua_debug_wnd::debug_hook();
    if (debugger.is_shown()) debugger.hide();
    system().process_message(256, 120, 0);  // F9: not this key
    EXPECT_FALSE(debugger.is_shown());
    system().process_message(256, 119, 0);
    EXPECT_TRUE(debugger.is_shown()) << "the tests' debugger library lies beside the program";
    system().process_message(257, 119, 0);  // the release does nothing
    system().process_message(256, 119, 0);
    EXPECT_FALSE(debugger.is_shown());
}

}  // namespace
}  // namespace game_gui_test
