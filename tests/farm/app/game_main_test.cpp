// The game's start-up on the sample content, headless: what stands when the loop begins, what a
// failing first screen leaves, and what is gone after the shutdown.
#include "farm/app/game_main.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "farm/app/app.h"
#include "farm/base/difficulty_table.h"
#include "farm/base/game_paths.h"
#include "farm/base/score_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/user_options.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/script/app_api.h"
#include "farm_app_fixture.h"
#include "farm_fixtures.h"
#include "framework/graphics/color.h"
#include "kestrel/config/config.h"
#include "kestrel/config/data_path.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/app/scenario_runner.h"
#include "kestrel/gui/screens/change_screen_effect.h"
#include "kestrel/gui/skin/property_mode.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "kestrel/script/script_host.h"
#include "kestrel/sound/music_player.h"
#include "platform/window/window.h"
#include "quill/exception.h"
#include "support/scratch_home.h"

namespace {

using farm_test::CurrentFolder;

// What the tests look at while the loop runs.
struct StartSeen {
    std::int64_t step_ms = 0;
    bool fixed_steps = true;
    std::string title;
    // Ids in the order of named_documents, and just those that have a manager.
    std::vector<std::string> documents;
    bool documents_saving_disabled = false;
    bool difficulty_published = false;
    std::string playlist;
    double fade_in = 0;
    double fade_out = 0;
    bool music_playing = false;
    bool common_group_loaded = false;
    bool script_open = false;
    bool effect_installed = false;
    // Starts as the opposite of what the test expects, so a look that was not taken shows up as a
    // failure.
    bool effect_enabled = true;
    bool windowed_at_end = false;
    bool loop_ended = false;
    bool property_holders = false;
};

// A run of a few stepped updates, with the configuration in memory.
class GameMainTestRun : public sun_vale::GameRun {
public:
    explicit GameMainTestRun(const std::string& script) : runner_(parse(script)) {}

    void prepare(sun_vale::App& app) override {
        // The command line of the test program is not the game's, so it is marked as read already,
        // and the run does without a sound device.
        app.commandLineRead = true;
        app.sound.noSoundDevice = true;
    }
    void initialise(sun_vale::App& app) override { runner_.start(app); }
    void push_first_screen(sun_vale::FarmScreenSystem& system, bool load_progress) override {
        // Fails in place of pushing the screen when a test has set a message; with no message the
        // game's own first screen is pushed.
        if (!first_screen_failure.empty()) throw std::runtime_error(first_screen_failure);
        GameRun::push_first_screen(system, load_progress);
    }
    // The state is noted before the runner plays its updates, so the values are those the loop
    // starts with and the updates cannot have changed them.
    void run_loop(sun_vale::App& app) override {
        seen.step_ms = app.step_ms();
        seen.property_holders = quill::kestrel::use_property_holders;
        seen.title = app.window.mainWindow->title();
        // Without property managers the list stays empty and the comparison in the test shows it.
        if (auto* managers = quill::kestrel::property_managers()) {
            std::vector<std::shared_ptr<quill::kestrel::KestrelPropertyManager>> all;
            managers->managers(all);
            // Walks the game's own table and not the managers, so the noted order is fixed and the
            // test can compare whole lists.
            for (const sun_vale::NamedDocument& document : sun_vale::named_documents())
                if (managers->find_manager(document.id)) seen.documents.push_back(document.id);
            seen.documents_saving_disabled = managers->saving_disabled();
        }
        seen.difficulty_published = sun_vale::difficulty_table() != nullptr;
        seen.playlist = app.music_player().playlist_name();
        seen.fade_in = app.music_player().fade_in_speed();
        seen.fade_out = app.music_player().fade_out_speed();
        seen.music_playing = app.music_player().is_playing();
        seen.common_group_loaded = app.resource_manager()->IsGroupLoaded("common");
        seen.script_open = quill::sun_vale::script_lua_state() != nullptr;
        // With no effect installed both flags keep their starting values.
        if (const auto& effect = app.screen_system()->change_screen_effect()) {
            seen.effect_installed = true;
            seen.effect_enabled = effect->is_enabled();
        }
        // Played last: the script's updates run after everything above has been noted.
        runner_.play(app);
    }
    // Called after a failed first screen as well, when run_loop was not, so the stack may be empty
    // here. The front of the stack is its bottom, the screen pushed first.
    void loop_ended(sun_vale::App& app) override {
        seen.loop_ended = true;
        seen.windowed_at_end = app.is_windowed();
        // The screens the first one opened over itself (the player's choice) lie above it.
        const auto& stack = app.screen_system()->stack();
        if (!stack.empty() && stack.front()) first_screen_name = stack.front()->name();
        top_screen_name = sun_vale::top_screen_name();
    }

    StartSeen seen;
    // Set by a test between making the run and handing it to game_main.
    std::string first_screen_failure;
    std::string first_screen_name;
    std::string top_screen_name;

private:
    // Static because the constructor calls it while runner_ is still being made.
    static quill::kestrel::ScenarioScript parse(const std::string& text) {
        std::istringstream in(text);
        return quill::kestrel::parse_scenario_script(in, "game main test");
    }

    quill::kestrel::ScenarioRunner runner_;
};

// The sample content as the current folder, fresh paths, and nothing left behind.
class GameMainTest : public ::testing::Test {
protected:
    // The paths and stores are the process's, so they are reset before the start reads them. The
    // current folder becomes the sample content, found relative to the test data.
    GameMainTest() : here(std::string(SUNVALE_TEST_DATA) + "/../../data") {
        quill::kestrel::reset_paths();
        sun_vale::reset_game_paths();
        sun_vale::utils::reset_location_names();
        // An earlier test of the process may have applied the configuration: the start must
        // find the store as a fresh process has it.
        quill::kestrel::app_config().load(std::string());
    }
    ~GameMainTest() override {
        // This body runs before the members go, so the tables and managers are released while the
        // scratch home and the sample folder still stand.
        sun_vale::release_score_tables();
        sun_vale::SVResourceManager::release_instance();
        sun_vale::reset_game_paths();
        quill::kestrel::reset_paths();
        // The start read the sample content's language and configuration into the process's
        // stores; later tests in the same process expect them as a fresh process has them.
        quill::kestrel::set_skin_language("");
        quill::kestrel::reset_language_id();
        quill::kestrel::app_config().load(std::string());
        // The start switched the toolkit to property holders; later tests expect the skin form.
        quill::kestrel::use_property_holders = false;
    }

    // Made before the change of folder and removed after the folder is restored, since members are
    // destroyed in reverse order.
    sunvale_test::ScratchHome home;
    CurrentFolder here;
};

// The script runs three updates and turns the load progress off, which brings the main menu as the
// first screen. The noted values show the state at the loop's start; the checks at the end run
// after game_main has returned.
TEST_F(GameMainTest, WithoutLoadProgressTheMainMenuStartsOverEverythingTheGameReads) {
    GameMainTestRun run("updates 3\nconfig debug/@show_load_progress false\n");
    EXPECT_EQ(sun_vale::game_main(run), 0);
    const StartSeen& seen = run.seen;
    // Without a finished run the noted values are just their defaults, so the test stops here.
    ASSERT_TRUE(seen.loop_ended);
    EXPECT_EQ(seen.step_ms, 10) << "no \"app/@dt\" in the configuration: 10 ms";
    EXPECT_EQ(run.first_screen_name, "main_menu_screen");
    EXPECT_FALSE(run.top_screen_name.empty()) << "scripts see the screen on top";
    EXPECT_TRUE(seen.common_group_loaded) << "the skin's group is there before the first frame";
    EXPECT_EQ(seen.title, "Sun Vale") << "the skin's root/app/@title";
    EXPECT_EQ(seen.documents,
              (std::vector<std::string>{
                  "bugs", "hidden_items_location_1", "quests_location_1", "location_1", "ambients_town_location_1",
                  "ambients_farm_location_1", "hidden_items_location_2", "quests_location_2", "location_2",
                  "ambients_town_location_2", "ambients_farm_location_2", "ambients_global_map", "trophy", "tutorial",
                  "mini_games", "global_map", "global_shop", "common_scene", "how_to_play"}));
    EXPECT_TRUE(seen.documents_saving_disabled) << "read-only outside design mode";
    EXPECT_TRUE(seen.difficulty_published);
    EXPECT_EQ(seen.playlist, sun_vale::kMenuPlaylist);
    // The speeds start as float. 0.002f widened to double differs from 0.002 by far more than the
    // comparison tolerates, so the expected value is widened the same way.
    EXPECT_DOUBLE_EQ(seen.fade_in, double(0.002f));
    EXPECT_DOUBLE_EQ(seen.fade_out, double(0.002f));
    EXPECT_TRUE(seen.script_open);
    EXPECT_TRUE(seen.effect_installed) << "the sample content has the change-screen animation";
    EXPECT_FALSE(seen.effect_enabled);
    EXPECT_TRUE(seen.property_holders) << "texts take their look from property holders";

    // The shutdown took everything down.
    EXPECT_EQ(sun_vale::difficulty_table(), nullptr);
    EXPECT_EQ(quill::sun_vale::script_lua_state(), nullptr);
    EXPECT_EQ(quill::kestrel::skin(), nullptr);
    EXPECT_EQ(quill::kestrel::secondary_skin(), nullptr);
}

// The setting is in seconds: 0.02 becomes a step of 20 ms in place of the default 10.
TEST_F(GameMainTest, TheConfiguredStepWinsOverTheStartUpDefault) {
    GameMainTestRun run("updates 1\nconfig app/@dt 0.02\nconfig debug/@show_load_progress false\n");
    EXPECT_EQ(sun_vale::game_main(run), 0);
    EXPECT_EQ(run.seen.step_ms, 20);
}

// The exception does not leave game_main, and the result is still 0. The loop is skipped, but its
// end is still announced and the screen mode is still stored, as full screen when the application
// was not windowed.
TEST_F(GameMainTest, AFailingFirstScreenIsReportedAndTheShutdownStoresTheScreenMode) {
    GameMainTestRun run("updates 1\nconfig debug/@show_load_progress false\n");
    run.first_screen_failure = "no menu today";
    EXPECT_EQ(sun_vale::game_main(run), 0);
    EXPECT_TRUE(run.seen.loop_ended);
    EXPECT_FALSE(run.seen.difficulty_published) << "the loop never ran";
    EXPECT_EQ(sun_vale::full_screen_option(), !run.seen.windowed_at_end);
    EXPECT_EQ(sun_vale::difficulty_table(), nullptr);
    EXPECT_EQ(quill::sun_vale::script_lua_state(), nullptr);
}

// An initialisation that made no window (no display, a second copy) leaves the player's screen
// mode as it was: there is no mode to remember.
class NoWindowRun : public sun_vale::GameRun {
public:
    void prepare(sun_vale::App& app) override {
        // If the application is windowed, the option is set to true here, while storing the mode
        // at the shutdown would write false. The two values differ in either case, so an unwanted
        // store cannot go unnoticed.
        kept = app.is_windowed();  // what storing would write is the opposite of this
        sun_vale::set_full_screen_option(kept);
    }
    // Does nothing, so the start goes on without a window.
    void initialise(sun_vale::App&) override {}
    bool kept = false;
};

// The option must still hold what prepare put there, and the script state must be gone although
// the game did not come up.
TEST_F(GameMainTest, AStartThatMadeNoWindowStoresNoScreenMode) {
    NoWindowRun run;
    EXPECT_EQ(sun_vale::game_main(run), 0);
    EXPECT_EQ(sun_vale::full_screen_option(), run.kept);
    EXPECT_EQ(quill::sun_vale::script_lua_state(), nullptr);
}

// Steps that throw nothing give an empty report. A thrown int has neither class name nor message
// to offer and is reported as unknown.
TEST(GameMainFailures, AnEscapingFailureIsReportedWithItsClassAndMessageOrAsUnknown) {
    struct Case {
        std::function<void()> steps;
        std::vector<std::string> report_holds;
    } cases[] = {
        {[] {}, {}},
        {[] { throw std::runtime_error("no menu"); }, {"runtime_error", "no menu"}},
        {[] { throw quill::Exception("broken skin"); }, {"Exception", "broken skin"}},
        {[] { throw 7; }, {"unknown exception"}},
    };
    for (const Case& c : cases) {
        const std::string report = sun_vale::run_reporting_failure(c.steps);
        // Checks both directions: no report without a failure, and some report with one.
        EXPECT_EQ(report.empty(), c.report_holds.empty()) << report;
        // The parts are searched for inside the report, so a namespace before the class name or
        // text around the message does not matter.
        for (const std::string& part : c.report_holds) EXPECT_NE(report.find(part), std::string::npos) << report;
    }
}

}  // namespace

namespace farm_app_test {
namespace {

// The current folder is a new scratch folder, so the animation's file is not found and the system
// is left without an effect. The folder guard is declared second so that the test leaves the
// scratch folder before it is removed.
TEST_F(FarmAppTest, WithoutTheChangeScreenAnimationNoEffectIsInstalled) {
    sunvale_test::ScratchFolder temp;
    farm_test::CurrentFolder here(temp.root());
    sun_vale::install_change_screen_effect(system());
    EXPECT_FALSE(system().change_screen_effect());
}

}  // namespace
}  // namespace farm_app_test
