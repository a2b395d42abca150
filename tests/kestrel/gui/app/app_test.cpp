// The engine application headless: the tick over a test clock, the idle sleep, the configuration
// files, the window procedure's queue and hovers, the work-area fit and the stored position.
#include "kestrel/gui/app/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../data_folder.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/sound/dsound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/config.h"
#include "kestrel/config/configuration_files.h"
#include "kestrel/gui/app/a3d_cursor_drawer.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/app/logo_application.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/logo_fader_screen.h"
#include "kestrel/resources/resource_manager.h"
#include "platform/registry/store.h"
#include "platform/window/message_pump.h"
#include "platform/window/messages.h"
#include "support/scratch_folder.h"

namespace quill::kestrel {
namespace {

namespace pw = platform::window;

// Thrown where the application would end the program, so that a failed start shows as a failed
// test and does not stop the whole test run.
struct AppEnded {
    int code;
};

// Counts the update steps, with the seconds of the last, and the messages that reach it.
class StepCountingScreens : public ScreenSystem {
public:
    using ScreenSystem::ScreenSystem;
    // The base class does its own step first, so the count stands for steps that were really
    // carried out.
    void on_calculate(float seconds) override {
        ScreenSystem::on_calculate(seconds);
        ++steps;
        last_seconds = seconds;
    }
    // Only records: the base class is not called, so nothing checked through the message list
    // depends on what the base does with a message.
    void on_window_message(std::uint32_t message, std::uint32_t, std::uint32_t) override {
        messages.push_back(message);
    }
    int steps = 0;
    float last_seconds = 0;
    std::vector<std::uint32_t> messages;
};

// The tests' clock; the application reads it from its construction on.
std::uint32_t g_engine_clock = 1000;

class EngineTestApp : public App {
public:
    explicit EngineTestApp(const std::string& folder) : folder_(folder) {}
    // Gives the platform its own clock back, so that a later test does not run on this frozen one.
    ~EngineTestApp() override { pw::set_tick_source({}); }
    // Static, because the clock has to be in place before an application object exists.
    static void use_clock() {
        pw::set_tick_source([] { return g_engine_clock; });
    }
    bool is_finished() override { return finished; }
    // The application receives a plain pointer and this object keeps the ownership. The screens
    // are therefore destroyed with the members of this class, before the base class's destructor
    // runs.
    ScreenSystem* init_screen_system() override {
        screens = std::make_unique<StepCountingScreens>(widgetManager, resource_manager());
        return screens.get();
    }
    bool can_close() override { return closable; }

    // Another name for the global clock, so a test can move the time through the application it
    // holds.
    std::uint32_t& clock = g_engine_clock;
    int sleeps = 0;
    bool finished = false;
    bool closable = true;
    Brio::Rect work{0, 0, 1280, 720};
    std::unique_ptr<StepCountingScreens> screens;

protected:
    // The test's process stays in its private home: the program's folder is the build folder
    // that every test process shares.
    bool KeepWorkingFolder(const std::string&) override { return true; }
    std::string program_folder() const override { return folder_ + "/program/"; }
    std::string configuration_folder() const override { return folder_ + "/settings/"; }
    // Sleeping moves the tests' clock and takes no real time. Code that sleeps until a step is due
    // thus gets there at once, and the sleeps can be counted.
    void SleepMs(uint32_t ms) override {
        clock += ms;
        ++sleeps;
    }
    // A fixed work area keeps the fit of the window independent of the machine the tests run on.
    Brio::Rect GetWorkArea() override { return work; }
    void EndProgram(int code) override { throw AppEnded{code}; }

private:
    std::string folder_;
};

constexpr char kConfigHeader[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

class EngineApp : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string run = std::string(std::getenv("HOME")) + "/run";
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        // The postfix counts only if it is set before the paths are first used, so an earlier
        // test's paths are dropped first.
        reset_paths();
        set_postfix("Quillon77/EngineTests");
    }
    void TearDown() override { reset_paths(); }
    // Started headless with the configuration text given (none: no file).
    std::unique_ptr<EngineTestApp> started(const std::string& config, const std::string& product,
                                           bool in_memory = false) {
        if (!config.empty()) folder_.put("settings/config.cfg.xml", std::string(kConfigHeader) + config);
        // The clock is set and installed before the constructor runs, since the application reads
        // the time from there on. Starting each test at 1000 makes the sums on the clock exact.
        g_engine_clock = 1000;
        EngineTestApp::use_clock();
        auto app = std::make_unique<EngineTestApp>(folder_.root());
        app->productName = product;
        app->sound.noSoundDevice = true;
        app->commandLineRead = true;
        app->screen.desktopWidth = 1280;
        app->screen.desktopHeight = 720;
        // At 768 the window is higher than the 720 of the desktop and the work area, so starting
        // it already has to shrink it.
        app->screen.width = 1024;
        app->screen.height = 768;
        // Has to come before Init, which reads the configuration files.
        if (in_memory) app->keep_configuration_in_memory();
        app->Init();
        app->use_clock();  // the video layer brought the real clock back
        return app;
    }
    sunvale_test::ScratchFolder folder_;
};

TEST_F(EngineApp, FixedStepsRunOncePerFrameworkUpdateWhateverTheClockSays) {
    // The step is configured in seconds: 0.01 becomes 10 ms.
    auto app = started("<root>\n  <app dt=\"0.01\" dt_fixed=\"1\"/>\n</root>\n", "EngineFixed");
    EXPECT_EQ(app->step_ms(), 10);
    const int before = app->screens->steps;
    app->tick();
    EXPECT_EQ(app->screens->steps - before, 1) << "the framework's clock decided the update was due";
    // 250 ms would be 25 steps of 10 ms, yet a single tick still runs a single step.
    app->clock += 250;
    app->tick();
    EXPECT_EQ(app->screens->steps - before, 2) << "catching up is the framework's";
    EXPECT_FLOAT_EQ(app->screens->last_seconds, 0.01f);
    EXPECT_FLOAT_EQ(app->GetUpdateStepSeconds(), 0.01f) << "the controls advance by the screens' step";
}

TEST_F(EngineApp, AStallIsCaughtUpByTheFrameworksUpdatesEachOneEngineStep) {
    auto app = started("<root>\n  <app dt=\"0.01\" dt_fixed=\"1\"/>\n</root>\n", "EngineStall");
    app->timing.processAllowSleep = true;  // waiting for the next step moves the tests' clock
    // One update before the counts are taken, so that start-up work is not mistaken for catching
    // up.
    app->UpdateApp();
    const int steps = app->screens->steps;
    const int updates = app->timing.updateCount;
    const int sleeps = app->sleeps;
    app->clock += 250;                               // a stall: the framework's pool keeps 200 ms of it
    while (app->sleeps == sleeps) app->UpdateApp();  // back to back until one waits again
    // The framework's own count is compared with the engine's steps, so a step run twice or left
    // out within an update would show.
    const int caught_up = app->timing.updateCount - updates;
    EXPECT_EQ(app->screens->steps - steps, caught_up) << "each framework update ran one engine step";
    // 200 ms in steps of 10 ms are 20, with one more or less for where the stall falls within a
    // step. Without the limit it would be 25.
    EXPECT_GE(caught_up, 19);
    EXPECT_LE(caught_up, 21) << "about 200 ms of steps: the rest of the stall is dropped";
}

TEST_F(EngineApp, TheDevelopersSingleStepAdvancesTheGameByOneStepWhateverTheClock) {
    auto app = started("<root>\n  <app dt=\"0.01\" dt_fixed=\"1\"/>\n</root>\n", "EngineSingleStep");
    app->timing.freezeMode = 1;  // frozen, then one step asked for
    app->timing.updateState = Brio::BrioAppBase::UPDATESTATE_PROCESS_1;
    const int steps = app->screens->steps;
    // The clock is not moved here, so the step can come only from the request above.
    app->UpdateAppStep(nullptr);
    EXPECT_EQ(app->screens->steps - steps, 1);
    EXPECT_EQ(app->timing.freezeMode, 2) << "frozen again";
}

TEST_F(EngineApp, TheFrameworkUpdatesOncePerEngineStepSoEachPictureIsDrawnOnce) {
    auto app = started("<root>\n  <app dt=\"0.032\" dt_fixed=\"1\"/>\n</root>\n", "EnginePace");
    EXPECT_EQ(app->timing.updateInterval, 32) << "not the framework's 10 ms under a 32 ms step";
}

TEST_F(EngineApp, EachUpdateStepAdvancesTheDisplaysCursorDrawer) {
    auto app = started("<root>\n  <app dt=\"0.01\" dt_fixed=\"1\"/>\n</root>\n", "EngineCursor");
    ASSERT_TRUE(app->display);
    auto cursor = std::make_shared<A3DCursorDrawer>(nullptr);
    app->display->SetCursorDrawer(cursor);
    app->tick();
    app->tick();
    // The cursor's time grows by the engine's step in each tick, not by the clock, which stands
    // still here.
    EXPECT_FLOAT_EQ(cursor->time(), 0.02f) << "two steps of 10 ms";
    app->display->SetCursorDrawer(nullptr);
}

TEST_F(EngineApp, VariableStepsRunOneStepOfTheGapAndCarryShortGaps) {
    auto app = started("<root>\n  <app dt=\"0.01\" dt_fixed=\"0\"/>\n</root>\n", "EngineVariable");
    // The first tick uses up whatever gap start-up left, so that the gaps below are exactly the
    // ones the test makes.
    app->tick();
    const int before = app->screens->steps;
    app->clock += 25;
    app->tick();
    // With variable steps a gap of 25 ms is one step of 25 ms, not two of 10 ms with 5 left over.
    EXPECT_EQ(app->screens->steps - before, 1);
    EXPECT_EQ(app->step_ms(), 25);
    EXPECT_FLOAT_EQ(app->screens->last_seconds, 0.025f);
    EXPECT_FLOAT_EQ(app->GetUpdateStepSeconds(), 0.025f);
    app->clock += 7;
    app->tick();
    // 7 ms is less than the 10 ms of dt, so no step runs, but the time is kept.
    EXPECT_EQ(app->screens->steps - before, 1) << "7 ms carry over";
    app->clock += 5;
    app->tick();
    EXPECT_EQ(app->screens->steps - before, 2);
    // The 7 ms carried over and the 5 ms since give 12 ms, which reaches the 10 ms needed and is
    // spent in one step.
    EXPECT_EQ(app->step_ms(), 12);
}

TEST_F(EngineApp, StepsFromTheConfiguredDt) {
    const struct {
        const char* dt;
        std::int64_t ms;
    } cases[] = {{"0.032", 32}, {"0", 1}};
    for (const auto& c : cases) {
        Config store;
        ConfigValueReadOnly<float> dt(store, "app/@dt", 0.032f);
        // The value is set as text, the way a configuration file would supply it; apply then turns
        // it into the number.
        store.set("app/@dt", std::string(c.dt));
        dt.apply();
        // Adding 0.5 rounds to the nearest millisecond, so a product just under 32 does not fall
        // to 31. For a dt of 0 the sum 0.5 is cut to 0, and the lower bound makes it 1.
        EXPECT_EQ(std::max<std::int64_t>(1, static_cast<std::int64_t>(dt.value() * 1000.0f + 0.5f)), c.ms);
    }
    auto app = started("<root>\n  <app dt=\"0\"/>\n</root>\n", "EngineZeroDt");
    EXPECT_EQ(app->step_ms(), 1) << "a step below 1 ms is 1 ms";
}

TEST_F(EngineApp, InTheBackgroundUpdatesSleepAfterFiveSeconds) {
    auto app = started("", "EngineIdle");
    app->window.isActive = false;
    // The first step in the background only notes when the wait began, at 1000.
    app->idle_step();
    EXPECT_EQ(app->sleeps, 0);
    app->clock += 5000;
    app->idle_step();
    EXPECT_EQ(app->sleeps, 0) << "only beyond 5 s";
    app->clock += 1;
    app->idle_step();
    EXPECT_EQ(app->sleeps, 1);
    // The clock has gone on by 5001 ms and by the single sleep of 10 ms, which SleepMs added.
    EXPECT_EQ(app->clock, 1000u + 5001u + 10u) << "10 ms each";
    app->window.isActive = true;
    app->idle_step();
    EXPECT_EQ(app->sleeps, 1) << "active again: no sleep at once";
    app->window.isActive = false;
    // More than 5 s have passed since the first deactivation, so a sleep here would mean that
    // becoming active had not restarted the wait.
    app->idle_step();
    EXPECT_EQ(app->sleeps, 1) << "deactivated again: 5 more seconds first";
}

TEST_F(EngineApp, AConfigurationWithoutDtIsSavedBackWithTheDefaultAndTheUserFileIsWritten) {
    auto app = started("<root>\n  <app allow_sleep=\"1\"/>\n</root>\n", "EngineConfig");
    const std::string saved = sunvale_test::file_bytes(folder_.at("settings/config.cfg.xml"));
    // The closing quote is left out of the search, as the number may be written with more digits
    // than 0.032.
    EXPECT_NE(saved.find("dt=\"0.032"), std::string::npos) << saved;
    EXPECT_NE(saved.find("allow_sleep=\"1\""), std::string::npos);
    EXPECT_EQ(app->step_ms(), 32);
    EXPECT_TRUE(app->timing.processAllowSleep);
    auto* sounds = dynamic_cast<Brio::DSoundManager*>(app->GetSoundManager());
    // The cache folder is known only to the concrete sound manager, and the checks on it need the
    // cast to succeed.
    ASSERT_TRUE(sounds);
    EXPECT_EQ(sounds->GetCacheFolder(), make_path("cached"));
    EXPECT_EQ(app->user_configuration_path(), folder_.at("settings/config_user.cfg.xml"));
    EXPECT_TRUE(std::filesystem::exists(app->user_configuration_path()));
    EXPECT_FALSE(std::filesystem::exists(folder_.at("program"))) << "nothing written beside the program";
}

TEST_F(EngineApp, FilesAnEarlierVersionKeptBesideTheProgramMoveToTheConfigurationFolderOnce) {
    // Earlier versions wrote sleeping off with every other default; the program's default is on.
    App::allow_sleep_value().set_default(true);
    folder_.put("program/config/config.cfg.xml",
                std::string(kConfigHeader) + "<root>\n  <app dt=\"0.02\" allow_sleep=\"0\"/>\n</root>\n");
    folder_.put("program/config/config_user.cfg.xml",
                std::string(kConfigHeader) + "<root>\n  <options volume=\"7\"/>\n</root>\n");
    // No file is put into the settings folder, which leaves the place free for the ones beside the
    // program to move in.
    auto app = started("", "EngineMoved");
    App::allow_sleep_value().set_default(false);
    EXPECT_EQ(app->step_ms(), 20) << "the moved file was read";
    // The moved file says allow_sleep="0", but that old default is not taken over, while its dt
    // is.
    EXPECT_TRUE(app->timing.processAllowSleep);
    EXPECT_FALSE(std::filesystem::exists(folder_.at("program/config/config.cfg.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder_.at("program/config/config_user.cfg.xml")));
    const std::string user = sunvale_test::file_bytes(folder_.at("settings/config_user.cfg.xml"));
    EXPECT_NE(user.find("volume=\"7\""), std::string::npos) << user;
    // The first application has to be gone before the next one starts, as both use the same global
    // configuration and clock.
    app.reset();

    // A file that turns up beside the program again is not read over the moved one.
    folder_.put("program/config/config.cfg.xml",
                std::string(kConfigHeader) + "<root>\n  <app dt=\"0.05\"/>\n</root>\n");
    // The configuration outlives the application, so the 20 ms could simply be left over from
    // before. With 0.032 in its place, only reading the moved file can bring 20 back.
    app_config().set("app/@dt", std::string("0.032"));
    auto again = started("", "EngineMovedAgain");
    // 50 would mean the new file beside the program had been read, and 32 that no file had.
    EXPECT_EQ(again->step_ms(), 20);
    // The file is left where it is, since moving it would overwrite the settings already in place.
    EXPECT_TRUE(std::filesystem::exists(folder_.at("program/config/config.cfg.xml")));
}

TEST_F(EngineApp, AConfigurationKeptInMemoryReadsAndWritesNoFile) {
    const std::string stored = "<root>\n  <app dt=\"0.05\"/>\n</root>\n";
    // 0.02 in memory against 0.05 in the file: the step of 20 or 50 ms tells which one was used.
    app_config().set("app/@dt", std::string("0.02"));
    auto app = started(stored, "EngineInMemory", true);
    EXPECT_EQ(app->step_ms(), 20) << "the value set before start-up, not the file's";
    // The application is destroyed before the files are compared, so anything written while it
    // shuts down would be noticed too.
    app.reset();
    EXPECT_EQ(sunvale_test::file_bytes(folder_.at("settings/config.cfg.xml")), std::string(kConfigHeader) + stored);
    EXPECT_FALSE(std::filesystem::exists(folder_.at("settings/config_user.cfg.xml")));
}

TEST_F(EngineApp, TheProcedureQueuesInputForTheNextStepAndRunsHoversAtOnce) {
    auto app = started("", "EngineProc");
    pw::Window& w = *app->window.mainWindow;
    const pw::WindowProcedure procedure = w.procedure();
    // Messages from the start-up would otherwise mix with the ones sent below.
    app->screens->messages.clear();
    procedure(w, pw::WM_MOUSEMOVE, 0, pw::make_lparam(5, 6));
    procedure(w, pw::WM_KEYDOWN, 65, 0);
    procedure(w, pw::WM_PAINT, 0, 0);
    // Three messages were sent, but painting is not input and does not go into the queue.
    EXPECT_EQ(app->queued_message_count(), 2u);
    EXPECT_TRUE(app->screens->messages.empty()) << "not at once";
    procedure(w, pw::WM_MOUSEHOVER, 0, pw::make_lparam(5, 6));
    EXPECT_EQ(app->screens->messages, std::vector<std::uint32_t>{pw::WM_MOUSEHOVER});
    app->clock += 40;
    app->tick();
    // The hover comes first because it skipped the queue; the two queued messages follow in the
    // order they arrived.
    EXPECT_EQ(app->screens->messages,
              (std::vector<std::uint32_t>{pw::WM_MOUSEHOVER, pw::WM_MOUSEMOVE, pw::WM_KEYDOWN}));
    EXPECT_EQ(app->queued_message_count(), 0u);
    // The key state is kept apart from on_window_message, which this test's screens override
    // without calling the base class.
    EXPECT_TRUE(app->screens->input().is_key_down(65));

    // The hover timer stands in for the system's tracking: it becomes a hover at the last point.
    procedure(w, pw::WM_TIMER, 0x4856, 0);
    EXPECT_EQ(app->screens->messages.back(), pw::WM_MOUSEHOVER);

    app->closable = false;
    // The answer 0 marks the message as handled, so that no default handling closes the window
    // after can_close refused.
    EXPECT_EQ(procedure(w, pw::WM_CLOSE, 0, 0), 0);
    // Whatever might have been queued is delivered here, so a close that was merely put off would
    // show in the next check.
    app->DispatchQueuedMessages(false);
    EXPECT_FALSE(app->closing) << "a refused close never reaches the framework";
}

TEST_F(EngineApp, TheWindowFitsTheWorkAreaKeepingItsShape) {
    // The height decides: 720 / 768 = 0.9375, and 1024 * 0.9375 = 960. The rest of the width is
    // shared by both sides: (1280 - 960) / 2 = 160.
    EXPECT_EQ(fit_into_work_area(Brio::Rect(0, 0, 1024, 768), 1024, 768, Brio::Rect(0, 0, 1280, 720)),
              Brio::Rect(160, 0, 960, 720));
    // The frame takes 6 pixels in width and 30 in height and is not scaled. That leaves 690 for
    // the client height, so 920 for its width; with the frame it is 926 by 720, at (1280 - 926) /
    // 2 = 177.
    EXPECT_EQ(fit_into_work_area(Brio::Rect(0, 0, 1030, 798), 1024, 768, Brio::Rect(0, 0, 1280, 720)),
              Brio::Rect(177, 0, 926, 720))
        << "a frame keeps its size";
    // A window that already fits keeps its size and is centred, counting from the work area's own
    // top: 30 + (720 - 600) / 2 = 90.
    EXPECT_EQ(fit_into_work_area(Brio::Rect(5, 5, 800, 600), 800, 600, Brio::Rect(0, 30, 1280, 720)),
              Brio::Rect(240, 90, 800, 600));
    // Here the width decides: 1024 shrinks to 800, 768 to 600, and (900 - 600) / 2 = 150 is left
    // above.
    EXPECT_EQ(fit_into_work_area(Brio::Rect(0, 0, 1024, 768), 1024, 768, Brio::Rect(0, 0, 800, 900)),
              Brio::Rect(0, 150, 800, 600));
    auto app = started("", "EngineFit");
    const pw::Size client = app->window.mainWindow->client_size();
    EXPECT_EQ(client.width, 960);
    EXPECT_EQ(client.height, 720);
}

TEST_F(EngineApp, TheWindowPositionIsStoredAsXSemicolonY) {
    auto app = started("", "EnginePosition");
    app->window.mainWindow->move(120, 80);
    app->store_window_position();
    std::optional<platform::registry::Key> key =
        platform::registry::current_user().open_key("Software\\Quillon77\\CommonParam\\AppPos");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->get_string(""), "120; 80");
    // The rows run in order on one window: text that cannot be read as a position leaves it at the
    // 200, 90 of the first row. The last row shows that the space may be missing and that a
    // negative coordinate is kept.
    const struct {
        const char* stored;
        int x, y;
    } cases[] = {{"200; 90", 200, 90}, {"garbage", 200, 90}, {"", 200, 90}, {"-5;7", -5, 7}};
    for (const auto& c : cases) {
        key->set_string("", c.stored);
        app->restore_window_position();
        EXPECT_EQ(app->window.mainWindow->position().x, c.x) << c.stored;
        EXPECT_EQ(app->window.mainWindow->position().y, c.y) << c.stored;
    }
    EXPECT_EQ(app->window.mainWindow->client_size().width, 960) << "the size stays";
}

// The sample program's start: logos shown headless until a synthetic click ends them.
class HeadlessLogos : public LogoApplication {
public:
    using LogoApplication::LogoApplication;
    std::string folder;

protected:
    std::string program_folder() const override { return folder + "/program/"; }
    std::string configuration_folder() const override { return folder + "/settings/"; }
    void EndProgram(int code) override { throw AppEnded{code}; }
    // Once the logo screen stands, the player clicks.
    bool DoUpdateFrames() override {
        // The click is posted once, on the fifth call, and travels through the window's message
        // queue like real input. The move goes first, so the pointer has a place before the button
        // goes down.
        if (++frames == 5) {
            pw::post_message(window.mainWindow.get(), pw::WM_MOUSEMOVE, 0, pw::make_lparam(10, 10));
            pw::post_message(window.mainWindow.get(), pw::WM_LBUTTONDOWN, pw::mouse_flag::Left,
                             pw::make_lparam(10, 10));
        }
        return LogoApplication::DoUpdateFrames();
    }

public:
    int frames = 0;
};

TEST_F(EngineApp, TheLogoApplicationEndsOnAClickAndAnswersZero) {
    kestrel_test::DataFolder data;
    data.png("logos/a.png", 8, 6, [](int, int) { return 0xFF336699u; });
    data.png("logos/b.png", 8, 6, [](int, int) { return 0xFF996633u; });
    pw::set_tick_source({});  // the loop runs on the real clock until the click ends it
    // The second file does not exist: a logo that cannot be loaded must not keep the others from
    // running or the application from ending.
    HeadlessLogos app({data.file("logos/a.png"), data.file("logos/missing.png"), data.file("logos/b.png")});
    app.folder = folder_.root();
    app.productName = "EngineLogos";
    app.sound.noSoundDevice = true;
    app.commandLineRead = true;
    app.screen.width = 320;
    app.screen.height = 240;
    app.timing.processAllowSleep = true;
    EXPECT_EQ(app.run(), 0) << "the loop ends once the logos are over";
    // ASSERT, because the checks below use the screen through this pointer.
    ASSERT_TRUE(app.logo_screen());
    EXPECT_TRUE(app.closing);
    EXPECT_EQ(app.logo_screen()->logo_count(), 0u) << "the click ended them";
    // The click comes at frame 5, so a count near 200 would mean that it was ignored and the logos
    // ran on by themselves.
    EXPECT_LT(app.frames, 200) << "long before the logos' own end";
}

}  // namespace
}  // namespace quill::kestrel
