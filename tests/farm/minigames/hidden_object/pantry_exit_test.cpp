// The sample's pantry ("hidden_object_1") played as the farm plays it: a click on the strip along
// its top leaves for the town and keeps the game, which the next start resumes in the scene it
// was left in, its skip timer running on; finding everything wins it; no balloon covers its tray
// of outlines.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "adventure/core/adventure_files.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "farm/app/farm_app_fixture.h"
#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/minigames/hidden_object/hidden_mini_game_objects.h"
#include "farm/minigames/hidden_object/hidden_mini_game_scene.h"
#include "farm/minigames/hidden_object/hidden_mini_game_screen.h"
#include "farm/rules/user.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/panels/mac_os_like_panel.h"
#include "kestrel/gui/skin/skin.h"
#include "platform/os/file_system.h"
#include "support/scratch_folder.h"

namespace farm_app_test {
namespace {

namespace wt = quill::wander_trail;

// Joins the path onto SUNVALE_TEST_DATA, so sample("xml/scenario.xml") gives that folder followed
// by /../../data/xml/scenario.xml. The fixture calls it after moving the working folder, so the
// macro must hold an absolute path for the file to be found.
std::string sample(const std::string& relative) { return std::string(SUNVALE_TEST_DATA) + "/../../data/" + relative; }

// An empty screen that carries only the name town_screen. It lies under the pantry, so
// top_screen_name() giving that name tells a test that the pantry's screen has gone.
class PantryTownScreen : public quill::kestrel::BasicScreen {
public:
    explicit PantryTownScreen(quill::kestrel::ScreenSystem& system) : BasicScreen(system, "") {
        set_name("town_screen");
    }
};

// Each test gets its own scratch working folder, a new adventure and the town screen on top of the
// stack. From there start() enters the pantry, click() plays it, and playing() and scene() look up
// the current state afresh on each call, giving null once the game is detached.
class Pantry : public FarmAppTest {
protected:
    // previous_ is read in the initialiser, before the body moves the working folder, so the
    // destructor can go back to it. From the next line on, relative paths such as
    // "xml/properties.xml" mean the copies in the scratch folder.
    Pantry() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder_.root());
        // Called after the move into the scratch folder and again before the move back, so that
        // scene folders remembered under one working folder are not used under another.
        wt::forget_scene_folders();
        // The copies must be in place before the configuration is loaded and the property managers
        // are created below, since both work from the scratch folder.
        for (const char* document : {"xml/scenario.xml", "xml/levels/pantry.xml", "xml/properties.xml",
                                     "xml/properties_en.xml", "xml/mini_games.xml"})
            folder_.put(document, sunvale_test::file_bytes(sample(document)));
        // A recursive copy creates its target folder but not that folder's missing parents, so
        // data/objects has to exist first.
        std::filesystem::create_directories(folder_.at("data/objects"));
        std::filesystem::copy(sample("data/objects/pantry"), folder_.at("data/objects/pantry"),
                              std::filesystem::copy_options::recursive);
        app->keep_configuration_in_memory();
        app->load_configuration();
        log_in(u"Ann");
        session().saved_games()->new_game("adventure");
        // The sample's documents, never written; starting the game dropped the fixture's.
        quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
        // A constructor cannot use ASSERT_TRUE, which returns from the function it stands in. The
        // expectation records the failure and the if keeps a null pointer from being followed.
        EXPECT_TRUE(managers);
        if (managers) {
            managers->create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
            managers->create_manager(quill::kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
            managers->create_manager("mini_games", "xml/mini_games.xml");
        }
        // The screen system takes ownership of the town. The step lets it settle on top before the
        // test body starts.
        system().push_owned_screen(std::make_unique<PantryTownScreen>(system()));
        step();
    }
    // Runs while folder_ and the base fixture are still alive: game and screens go first, then the
    // working folder moves back, and only after this body is the scratch folder destroyed.
    ~Pantry() override {
        quill::kestrel_game::logic::BaseGameSession& base = session();
        // A test that ends inside the pantry still has its game attached. After a win or a click
        // on the top strip there is none, and nothing is detached.
        if (base.game()) base.detach_game();
        system().pop_all_screens();
        step();
        wt::forget_scene_folders();
        platform::os::set_current_folder(previous_);
    }

    // Null both when no game is attached and when the attached one is of another type.
    // find_both_things() relies on this to notice the end of the game.
    boost::shared_ptr<sun_vale::HiddenMiniGameGame> playing() {
        quill::kestrel_game::logic::BaseGameSession& base = session();
        return boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameGame>(base.game());
    }
    // The pointer is borrowed: the local share of the game is gone on return, so the result is
    // good only while the session's game keeps that scene. Ask again after any step or click that
    // may end or leave the game.
    sun_vale::HiddenMiniGameScene* scene() {
        const auto game = playing();
        return game ? dynamic_cast<sun_vale::HiddenMiniGameScene*>(game->current_scene().get()) : nullptr;
    }
    // Being the game screen is not enough: it must have finished loading, have a scene and lie on
    // top, so the answer stays false while another screen covers it.
    bool scene_shown() {
        const auto* screen = dynamic_cast<sun_vale::HiddenMiniGameScreen*>(system().game_screen().get());
        return screen && !screen->is_loading() && scene() &&
               system().top_screen_name() == sun_vale::HiddenMiniGameScreen::kName;
    }
    // As the baker's quest asks; steps until the pantry shows, its pictures loaded on a worker.
    void start() {
        // Naming the pending game is the whole request; the steps in the loop below bring the
        // pantry up. This works for a first start and for a resumed one alike.
        game()->set_pending_mini_game("hidden_object_1");
        const auto started = std::chrono::steady_clock::now();
        // The limit is wall time, not a number of steps, because the loading runs on another
        // thread. The short sleep on each turn leaves that thread time to work.
        while (!scene_shown() && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Long steps: the loading screen gives each one 10 ms of wall time.
            system().calculate(0.05f);
        }
        quill::kestrel_game::logic::BaseGameSession& base = session();
        // A fatal assertion leaves only start() itself, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The message tells which of the conditions was
        // still unmet.
        ASSERT_TRUE(scene_shown()) << "top " << system().top_screen_name() << ", game " << !!base.game()
                                   << ", pending \"" << game()->pending_mini_game() << "\", scene "
                                   << (scene() ? scene()->name() : std::string("none"));
        // Ten steps with the scene already shown let its clock move, which the first test needs to
        // read a skip time above zero.
        step(10);
    }
    // The basket and the jar, each at the middle of its picture; the steps until the jar has faded
    // out where it lies and the scene counts as complete.
    void find_both_things() {
        click(212, 548);
        step(5);
        ASSERT_TRUE(playing()) << "one thing is still to be found";
        click(780, 388);
        // Stops at the first step after which no game is attached. The 300 is only a ceiling:
        // running into it fails nothing here, so callers check base.game() themselves.
        for (int i = 0; i < 300 && playing(); ++i) step();
        step(5);
    }
    // The press and release events are given no coordinates, only the input object, so the
    // position has to be set there first. The move is sent before the press, as with a real
    // pointer.
    void click(int x, int y) {
        system().input().set_position({x, y});
        system().dispatch(quill::kestrel::PositionEvent(system().input(), {0, 0}));
        system().dispatch(quill::kestrel::SelectPressEvent(system().input()));
        system().dispatch(quill::kestrel::SelectReleaseEvent(system().input()));
    }

    sunvale_test::ScratchFolder folder_;

private:
    std::string previous_;
};

TEST_F(Pantry, TheTopStripKeepsTheGameForTheTownAndTheNextStartResumesItInThePantry) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Holding a share keeps this game alive for the whole test, so a new game cannot turn up at
    // the same address and pass the later comparisons.
    const auto kept = playing();
    EXPECT_EQ(kept->name(), "hidden_object_1");
    ASSERT_EQ(scene()->name(), "pantry");
    const float elapsed = scene()->skip_elapsed();
    EXPECT_GT(elapsed, 0.0f);

    click(512, 20);
    step(5);
    quill::kestrel_game::logic::BaseGameSession& base = session();
    EXPECT_FALSE(base.game());
    EXPECT_EQ(system().top_screen_name(), "town_screen");
    // Fatal, because at() on the next line throws when the key is absent.
    ASSERT_EQ(game()->saved_hidden_games().count("hidden_object_1"), 1u);
    EXPECT_EQ(game()->saved_hidden_games().at("hidden_object_1"), kept);

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(playing(), kept) << "resumed, not made anew";
    EXPECT_EQ(scene()->name(), "pantry");
    EXPECT_GE(scene()->skip_elapsed(), elapsed) << "the skip timer runs on";
    EXPECT_EQ(game()->saved_hidden_games().count("hidden_object_1"), 0u);
}

TEST_F(Pantry, FindingBothThingsWinsTheGameRunsItsCompletionListAndReturnsToTheTown) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The gain is measured against the value before the win, so the test does not depend on what a
    // new game starts with.
    const std::int32_t exp = game()->user_exp();
    ASSERT_NO_FATAL_FAILURE(find_both_things());
    quill::kestrel_game::logic::BaseGameSession& base = session();
    EXPECT_FALSE(base.game());
    EXPECT_EQ(system().top_screen_name(), "town_screen");
    EXPECT_EQ(game()->saved_hidden_games().count("hidden_object_1"), 0u) << "a won game is not kept";
    EXPECT_TRUE(game()->has_mark("hidden_object_1_done"));
    EXPECT_EQ(game()->user_exp(), exp + 20);
    ASSERT_TRUE(game()->user());
    EXPECT_TRUE(game()->user()->mini_game_completed("hidden_object_1")) << "won without skipping";
}

// Saving in the pantry keeps its game in the saved record only: once won, the town does not start
// the finished game again (it had no scene left to show, only its interface over a black screen).
TEST_F(Pantry, AGameSavedInThePantryAndThenWonIsNotStartedAgain) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Saves while the game is still being played. The two checks after it show that the running
    // session has neither a pending name nor a kept game as a result.
    ASSERT_TRUE(session().saved_games()->autosave());
    EXPECT_EQ(game()->pending_mini_game(), "");
    EXPECT_EQ(game()->saved_hidden_games().count("hidden_object_1"), 0u);

    ASSERT_NO_FATAL_FAILURE(find_both_things());
    // Gives the town fifty steps in which it could start a game again; checking right after the
    // win might pass too early.
    step(50);
    quill::kestrel_game::logic::BaseGameSession& base = session();
    EXPECT_FALSE(base.game());
    EXPECT_EQ(system().top_screen_name(), "town_screen");
    EXPECT_EQ(game()->pending_mini_game(), "");
    EXPECT_EQ(game()->saved_hidden_games().count("hidden_object_1"), 0u);
}

TEST_F(Pantry, TheOutlinesStandInTheirPanelAndACellAsksForAHintOnItsThing) {
    ASSERT_NO_FATAL_FAILURE(start());
    sun_vale::HiddenMiniGameNecessaryObjectsByContourControl* panel = nullptr;
    // The objects are walked through the base scene's interface, and the loop ends at the first
    // one whose panel is of the wanted type. The panel stays null if there is none.
    const quill::kestrel_game::logic::BaseScene& objects = *scene();
    for (std::int32_t i = 0; i < objects.object_count() && !panel; ++i)
        if (const auto task = boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject>(
                objects.object_at(i)))
            panel = dynamic_cast<sun_vale::HiddenMiniGameNecessaryObjectsByContourControl*>(task->panel().get());
    ASSERT_TRUE(panel);
    // The widgets' own updates, which this fixture has no manager to run: the panel builds its
    // cells, the dock lays them out.
    panel->on_update(0.01f);
    panel->panel().on_update(0.01f);
    ASSERT_EQ(panel->cells().size(), 2u) << "the basket and the jar";
    const auto corner = panel->absolute_position();
    const auto size = panel->dimensions();
    std::vector<quill::math::Point2<int>> centres;
    for (const auto& cell : panel->cells()) {
        const auto at = cell->absolute_position();
        const auto cell_size = cell->dimensions();
        // A cell without width could lie within the panel's borders and still show nothing, so the
        // four checks below would not notice it.
        EXPECT_GT(cell_size.width, 0);
        EXPECT_GE(at.x, corner.x);
        EXPECT_GE(at.y, corner.y);
        EXPECT_LE(at.x + cell_size.width, corner.x + size.width);
        EXPECT_LE(at.y + cell_size.height, corner.y + size.height);
        // Middle of the cell in screen coordinates, halves rounded down: a cell at x 100 and 41
        // wide gives 100 + 20 = 120.
        centres.push_back({at.x + cell_size.width / 2, at.y + cell_size.height / 2});
    }
    int wanted = 0;
    quill::kestrel_game::logic::ActionDispatcher* dispatcher = scene()->find_action_dispatcher();
    ASSERT_TRUE(dispatcher);
    // The handler holds a reference to the local counter, so it is disconnected before the test
    // returns. The count must be exactly 1: a press and its release together ask once.
    const std::int32_t connection =
        dispatcher->connect(quill::kestrel_game::logic::action_names::want_hint, [&wanted](const auto&) { ++wanted; });
    click(centres[0].x, centres[0].y);
    dispatcher->disconnect(connection);
    EXPECT_EQ(wanted, 1);
}

// The tray of outlines over the strip and the balloons that open in the pantry: its own starting
// hint, a hint (the shared balloon of the common scene, here with the pantry's longest words) and
// the balloon that points at the hint button while the player idles. Each balloon, as drawn with
// its text, stands clear of the tray.
TEST_F(Pantry, NoBalloonCoversTheTrayOfOutlines) {
    // These documents and the fonts are copied before the manager and the skin that use them are
    // created, and all of that comes before start(), so the balloons have their words and letters
    // when they open.
    for (const char* document : {"xml/levels/common_scene.xml", "xml/en/en.xml"})
        folder_.put(document, sunvale_test::file_bytes(sample(document)));
    std::filesystem::copy(sample("data/fonts"), folder_.at("data/fonts"), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(quill::kestrel::property_managers());
    quill::kestrel::property_managers()->create_manager(wt::common_scene_name(), "xml/levels/common_scene.xml");
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    quill::kestrel::create_skin(nullptr);
    ASSERT_NO_FATAL_FAILURE(start());
    sun_vale::HiddenMiniGameNecessaryObjectsByContourControl* panel = nullptr;
    const quill::kestrel_game::logic::BaseScene& objects = *scene();
    for (std::int32_t i = 0; i < objects.object_count() && !panel; ++i)
        if (const auto task = boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject>(
                objects.object_at(i)))
            panel = dynamic_cast<sun_vale::HiddenMiniGameNecessaryObjectsByContourControl*>(task->panel().get());
    ASSERT_TRUE(panel);
    const auto tray = panel->absolute_position();
    const auto tray_size = panel->dimensions();

    // Sends the action through the scene's custom actions. For set_hint the name is the path of
    // the text, while the dialog that opens is text_hint_dialog; for show_dialog it names the
    // dialog itself, and "common" is added because that one belongs to the common scene.
    const auto show = [this](const std::string& kind, const std::string& name, bool common) {
        quill::kestrel_game::logic::Action action(kind);
        action.set_param("name", name);
        action.set_param("other_dialog_policy", std::string("push_back"));
        if (common) action.set_param("common", std::string("true"));
        wt::dispatch_custom_actions(quill::kestrel_game::logic::ActionList{action}, *scene());
    };
    // The starting hint comes first and has nothing to run, since the pantry opens it by itself.
    // It must be closed before the other two are asked for.
    const struct {
        const char* dialog;
        std::function<void()> open;
    } balloons[] = {
        {"root/scenes/pantry/dialogs/start_hint", [] {}},
        {"root/scenes/common_scene/dialogs/text_hint_dialog",
         [&show] { show("set_hint", "root/hints/@pantry_start", false); }},
        {"root/scenes/common_scene/dialogs/tutorial_hint_button",
         [&show] { show("show_dialog", "tutorial_hint_button", true); }},
    };
    for (const auto& balloon : balloons) {
        SCOPED_TRACE(balloon.dialog);
        balloon.open();
        boost::shared_ptr<quill::kestrel_game::gui::DialogControl> shown;
        // Waits at most 200 steps for the expected dialog to have a page. When time runs out,
        // shown holds whatever dialog was last there, and the assertion below names it.
        for (int i = 0; i < 200; ++i) {
            shown = scene()->dialog_manager().dialog_control();
            if (shown && shown->dialog_path() == balloon.dialog && shown->current_page()) break;
            step();
        }
        ASSERT_TRUE(shown && shown->dialog_path() == balloon.dialog) << (shown ? shown->dialog_path() : "none");
        ASSERT_TRUE(shown->current_page());
        int drawn = 0;
        for (const auto& [key, spot] : shown->current_page()->spots()) {
            auto* drawing = dynamic_cast<quill::kestrel_game::gui::DialogPageBaloonSpot*>(spot.get());
            if (!drawing) continue;
            const auto& image = drawing->rendered_image();
            ASSERT_TRUE(image);
            EXPECT_GT(image->GetWidth(), 200) << "its text is written";
            const auto at = shown->absolute_position();
            const int left = at.x + drawing->position().x;
            const int top = at.y + drawing->position().y;
            // Two rectangles are apart if one ends before the other begins on either axis,
            // touching edges allowed. A tray at x 300 and 400 wide ends at 700, so a balloon whose
            // left is 700 passes and one at 699 must be clear vertically instead.
            const bool apart = left + image->GetWidth() <= tray.x || tray.x + tray_size.width <= left ||
                               top + image->GetHeight() <= tray.y || tray.y + tray_size.height <= top;
            EXPECT_TRUE(apart) << "balloon at (" << left << ", " << top << ") " << image->GetWidth() << " x "
                               << image->GetHeight() << ", tray at (" << tray.x << ", " << tray.y << ") "
                               << tray_size.width << " x " << tray_size.height;
            ++drawn;
        }
        // Without this count a page with no balloon would pass, as the loop would have compared
        // nothing.
        EXPECT_EQ(drawn, 1);
        // Closes this dialog so that the next one can become the current dialog.
        shown->skip();
        step();
    }
    // The skin and its strings file are shared by the whole process, so they are put back for the
    // tests that follow.
    quill::kestrel::destroy_skin();
    quill::kestrel::set_skin_strings_file("");
}

}  // namespace
}  // namespace farm_app_test
