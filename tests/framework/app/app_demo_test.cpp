// Demo recording and playback through the application: a recorded run replays its input and state.
#include "framework/app/brio_app_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app_fixtures.h"
#include "framework/app/product_version.h"
#include "framework/services/mersenne_twister.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/random.h"
#include "platform/registry/store.h"
#include "platform/window/clipboard.h"
#include "platform/window/messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "support/scratch_folder.h"

namespace {

namespace pw = platform::window;
using sunvale_test::ProgramEnded;
using sunvale_test::TestApp;

// Writes down everything that reaches it, and on "R" reads the registry, the clipboard and a
// file, as game code does; every update draws from the game's generator.
class DemoProbeWidget : public Brio::Widget {
public:
    // Keeps the application only as a plain pointer, so the application has to outlive the probe.
    DemoProbeWidget(Brio::BrioAppBase* app, std::string file) : app_(app), file_(std::move(file)) {}
    void Update() override {
        // Each entry holds the frame time and a fresh random number. One update too many, or one
        // extra draw from the generator, therefore changes every number that follows.
        log.push_back("u" + std::to_string(app_->timing.frameTime) + ":" + std::to_string(platform::rand()));
    }
    void KeyDown(int32_t key) override {
        log.push_back("kd" + std::to_string(key));
        if (key != 'R') return;
        // Starts at -1 so that a failed read is visible in the log. With 7 stored, the entry is
        // "reg11:7" and 8 is written back, so the next R logs "reg11:8".
        int32_t counter = -1;
        const bool read = app_->RegistryReadInteger("Counter", counter);
        const bool wrote = app_->RegistryWriteInteger("Counter", counter + 1);
        log.push_back("reg" + std::to_string(read) + std::to_string(wrote) + ":" + std::to_string(counter));
        log.push_back("clip:" + app_->GetClipboardText());
        Brio::Buffer data;
        // The last argument is false, so the read goes through the demo: stored while recording,
        // taken from the stream in playback.
        const bool found = app_->ReadFileToBuffer(file_, data, false);
        log.push_back("file" + std::to_string(found) + ":" +
                      std::string(reinterpret_cast<const char*>(data.Bytes()), size_t(data.ByteSize())));
    }
    void KeyUp(int32_t key) override { log.push_back("ku" + std::to_string(key)); }
    void KeyChar(char16_t ch) override { log.push_back("ch" + std::to_string(int(ch))); }
    void MouseMove(int32_t x, int32_t y) override { log.push_back("mm" + std::to_string(x) + "," + std::to_string(y)); }
    void MouseDown(int32_t x, int32_t y, int32_t code) override {
        log.push_back("md" + std::to_string(x) + "," + std::to_string(y) + "/" + std::to_string(code));
    }
    void MouseUp(int32_t x, int32_t y, int32_t code) override {
        log.push_back("mu" + std::to_string(x) + "," + std::to_string(y) + "/" + std::to_string(code));
    }
    void MouseWheel(int32_t delta) override { log.push_back("mw" + std::to_string(delta)); }

    // Tests compare the whole list, so the order of events counts as well as their content.
    std::vector<std::string> log;

private:
    Brio::BrioAppBase* app_;
    std::string file_;
};

class AppDemo : public sunvale_test::ScratchFolderTest {
protected:
    // Starts an application that either records or plays. Both use the same run.dmo, so what one
    // run writes is what the next one plays.
    std::unique_ptr<TestApp> start(const std::string& product, bool play) {
        sunvale_test::private_instance_folder();
        auto app = std::make_unique<TestApp>();
        app->productName = product;
        app->sound.noSoundDevice = true;
        app->commandLineRead = true;
        app->registryKey = "Tests\\Demo";
        app->timing.unfixedUpdates = true;  // as the game runs
        app->demoFileName = at("run.dmo");
        // The mode is chosen before Init, because start-up already loads the demo and takes its
        // random seed.
        if (play) app->playingDemo = true;
        else app->recordingDemo = true;
        app->Init();
        app->UseClock();
        return app;
    }
    static std::unique_ptr<DemoProbeWidget> make_probe(TestApp& app, const std::string& file) {
        auto probe = std::make_unique<DemoProbeWidget>(&app, file);
        probe->Resize(0, 0, app.screen.width, app.screen.height);
        // The manager gets a plain pointer while the caller owns the probe, so each test removes
        // the widget before the probe is freed. Full size and focus bring it all mouse and
        // keyboard input.
        app.widgetManager->AddWidget(probe.get());
        app.widgetManager->SetFocus(probe.get());
        return probe;
    }
};

TEST_F(AppDemo, ReplayingARecordedRunReproducesItsInputAndState) {
    const std::string file = at("level.txt");
    sunvale_test::write_bytes(file, "level one");
    pw::set_clipboard_text("first clip");
    // The four bytes are the number 7, lowest byte first.
    platform::registry::current_user()
        .create_key("SOFTWARE\\Tests\\Demo")
        ->set_value("Counter", platform::registry::ValueType(4), "\x07\0\0\0", 4);

    std::vector<std::string> recorded;
    int32_t recorded_updates = 0;
    uint32_t recorded_seed = 0;
    {
        // The recording application lives only in this block and is gone before playback starts.
        auto app = start("DemoRecord", false);
        recorded_seed = app->randomSeed;
        std::unique_ptr<DemoProbeWidget> probe = make_probe(*app, file);
        pw::Window& w = *app->window.mainWindow;
        // Uneven frame times, input between the updates.
        const uint32_t steps[] = {7, 16, 3, 33, 12, 50, 9};
        int i = 0;
        auto run = [&] {
            // Walks through the seven steps again and again, 130 ms a round, so the recorded frame
            // times are irregular.
            app->clock += steps[i++ % 7];
            for (int k = 0; k < 4; ++k) app->UpdateAppStep(nullptr);
        };
        // Throws away messages left from start-up, so the log holds only the input sent below.
        app->input.messageQueue.clear();
        run();
        app->WindowProc(w, pw::WM_MOUSEMOVE, 0, pw::make_lparam(10, 10));
        app->WindowProc(w, pw::WM_MOUSEMOVE, 0, pw::make_lparam(41, 10));
        run();
        app->WindowProc(w, pw::WM_MOUSEMOVE, 0, pw::make_lparam(73, 10));
        app->WindowProc(w, pw::WM_LBUTTONDOWN, pw::mouse_flag::Left, pw::make_lparam(73, 12));
        run();
        app->WindowProc(w, pw::WM_LBUTTONUP, 0, pw::make_lparam(70, 300));
        // A right double click reaches the widget as a mouse-down with the code -2, the
        // "md70,300/-2" looked for below.
        app->WindowProc(w, pw::WM_RBUTTONDBLCLK, 0, pw::make_lparam(70, 300));
        run();
        app->WindowProc(w, pw::WM_KEYDOWN, 'R', 0);
        // 0x0416 is 1046, more than one byte can hold, so the demo has to keep the full character.
        app->WindowProc(w, pw::WM_CHAR, 0x0416, 0);  // a Cyrillic letter
        app->WindowProc(w, pw::WM_KEYUP, 'R', 0);
        for (int k = 0; k < 40; ++k) run();  // a long idle stretch
        // The wheel distance sits in the upper half of the parameter as a signed 16-bit number.
        // -240 is two notches of 120, logged as "mw-2".
        app->WindowProc(w, pw::WM_MOUSEWHEEL, pw::WParam(uint32_t(uint16_t(-240)) << 16), pw::make_lparam(70, 300));
        app->WindowProc(w, pw::WM_KEYDOWN, 'R', 0);
        run();
        run();
        // The log is copied out because the probe does not live past this block.
        recorded = probe->log;
        recorded_updates = app->timing.updateCount;
        app->WriteDemoFile();
        app->widgetManager->RemoveWidget(probe.get());
    }
    ASSERT_GT(recorded_updates, 40);
    // Makes sure each kind of input really was recorded. Without this, two logs that both lacked
    // an event would still compare equal.
    for (const char* seen : {"reg11:7", "reg11:8", "file1:level one", "mm41,10", "mm73,10", "md73,12/1", "mu70,300/1",
                             "md70,300/-2", "ch1046", "kd82", "ku82", "mw-2"})
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), seen), recorded.end()) << seen;

    // The world changes; playback must not see it, nor change the registry.
    sunvale_test::write_bytes(file, "level two");
    pw::set_clipboard_text("second clip");
    // Stores 100, a value that neither the recording nor its replay would write.
    platform::registry::current_user()
        .create_key("SOFTWARE\\Tests\\Demo")
        ->set_value("Counter", platform::registry::ValueType(4), "\x64\0\0\0", 4);

    auto app = start("DemoPlay", true);
    EXPECT_EQ(app->randomSeed, recorded_seed);
    std::unique_ptr<DemoProbeWidget> probe = make_probe(*app, file);
    // Runs until five updates past the recorded end, so playback that failed to stop would show in
    // the count below. The guard ends the loop when the count stands still.
    for (int guard = 0; guard < 5000 && app->timing.updateCount < recorded_updates + 5; ++guard) {
        // The clock moves in even 5 ms steps, unlike the recording, so matching frame times can
        // only come from the demo.
        app->clock += 5;
        app->UpdateAppStep(nullptr);
    }
    EXPECT_EQ(app->timing.updateCount, recorded_updates);  // and no further: the stream is over
    EXPECT_EQ(probe->log, recorded);
    // Real input steers the playback instead of reaching the game.
    app->WindowProc(*app->window.mainWindow, pw::WM_CHAR, '+', 0);
    // The plus sign raises the speed to 1.5. The Q would add a "kd" entry if it reached the probe,
    // but the log has to stay as it was.
    app->WindowProc(*app->window.mainWindow, pw::WM_KEYDOWN, 'Q', 0);
    app->DispatchQueuedMessages(false);
    EXPECT_DOUBLE_EQ(app->timing.speedFactor, 1.5);
    EXPECT_EQ(probe->log, recorded);
    // The position packs x into the low 16 bits and y above them. It is where the last recorded
    // mouse event happened, (70, 300).
    EXPECT_EQ(app->demoCursorPosition.load(), int64_t(70) | int64_t(300) << 16);
    app->widgetManager->RemoveWidget(probe.get());
    int32_t counter = 0;
    ASSERT_TRUE(platform::registry::current_user().open_key("SOFTWARE\\Tests\\Demo").has_value());
    app->Shutdown();  // while the test's music log still stands
    // With playback off, the read below goes to the real registry and not to the demo stream.
    app->playingDemo = false;
    app->closing = false;
    ASSERT_TRUE(app->RegistryReadInteger("Counter", counter));
    // Still the 100 set before playback. The replayed writes of 8 and 9 were answered from the
    // demo and never reached the registry.
    EXPECT_EQ(counter, 100);
}

TEST_F(AppDemo, SeedsEveryGeneratorFromTheDemo) {
    Brio::DemoStream rec;
    rec.RecordCommand(0, Brio::kDemoScreenMode);
    rec.PutByte(1);
    rec.PutByte(60);
    std::vector<uint8_t> bytes = rec.DemoFileBytes(12345, Brio::kProductVersion, 1);
    sunvale_test::write_bytes(at("run.dmo"), std::string(bytes.begin(), bytes.end()));
    // Both generators start from another seed, so the values expected below can only come from the
    // demo.
    platform::srand(999);
    Brio::gMersenneTwister.SetSeed(999);
    auto app = start("DemoSeed", true);
    EXPECT_EQ(app->randomSeed, 12345u);
    Brio::MersenneTwister expected;
    expected.SetSeed(12345);
    // Seeding computes each state word from the one before it, so a match in the last of the 624
    // words speaks for the whole state.
    EXPECT_EQ(Brio::gMersenneTwister.mState[623], expected.mState[623]);
    platform::srand(12345);
    // This draw is the reference for seed 12345. It also moves the generator on, so the same
    // number comes again only if StartDemo seeds it anew.
    const int first = platform::rand();
    // Cleared so that StartDemo has to fetch the seed from the demo and cannot rely on what
    // start-up left here.
    app->randomSeed = 0;
    platform::effects_srand(999);
    app->StartDemo();
    EXPECT_EQ(platform::rand(), first);
    EXPECT_EQ(platform::effects_rand(), first) << "the effects' run starts from the demo's seed too";
    app->Shutdown();  // while the test's music log still stands
}

TEST_F(AppDemo, ARefusedDemoEndsStartUpWithItsMessageAndCodeZero) {
    struct Case {
        // Empty bytes stand for a missing file. The case with zero bytes inside gives its length
        // of 17 explicitly, since a plain C string would end at the first zero.
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", "Demo file not found: "},
        {std::string("\x78\xEF\xBE\x42\x02\0\0\0\0\0\0\0\x03\0"
                     "9.9",
                     17),
         "This demo file appears to be for '9.9'"},
        {"not a demo", "Invalid demo file."},
    };
    for (const Case& c : cases) {
        if (c.bytes.empty()) std::remove(at("run.dmo").c_str());
        else sunvale_test::write_bytes(at("run.dmo"), c.bytes);
        auto app = std::make_unique<TestApp>();
        app->playingDemo = true;
        app->demoFileName = at("run.dmo");
        std::string error;
        EXPECT_FALSE(app->LoadDemoFile(error));
        // Only the beginning is compared, which leaves open what the message adds after it.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    }
    std::remove(at("run.dmo").c_str());
    // The test application throws ProgramEnded where the real one would leave the process.
    // Returning normally from start is therefore the failure.
    try {
        start("DemoRefused", true);
        ADD_FAILURE() << "start-up went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 0);
    }
}

TEST_F(AppDemo, ARecordedValueLargerThanTheCallersBufferIsRefused) {
    // This application is never initialised. The test writes events straight into its stream, then
    // sets it to read them back as a playing demo.
    TestApp app;
    app.registryKey = "Tests\\Demo";
    app.playingDemo = true;
    app.demoStarted = true;
    // A registry event is a result bit, two numbers, of which the second is the payload's length,
    // and the payload. This one claims 64 bytes, more than the caller below can take.
    app.RecordCommand(0, Brio::kDemoRegistryRead);
    app.PutBits(1, 1);
    app.PutInt32(1);
    app.PutInt32(64);
    std::string payload(64, 'x');
    app.PutBytes(payload.data(), payload.size());
    app.RecordCommand(0, Brio::kDemoRegistryRead);
    app.PutBits(1, 1);
    app.PutInt32(1);
    app.PutInt32(3);
    app.PutBytes("abc", 3);
    // Goes back to the first event, since writing has left the stream at its end.
    app.RewindDemo();
    // The caller offers 16 bytes, and the 8 behind them are there to catch a write past the end.
    char guard[16 + 8];
    std::fill(std::begin(guard), std::end(guard), '#');
    uint32_t type = 0, length = 16;
    EXPECT_FALSE(app.RegistryRead("Big", type, guard, length));
    // All 24 bytes are untouched, so an oversized value is refused whole and not cut down to fit.
    EXPECT_EQ(std::string(guard, sizeof guard), std::string(sizeof guard, '#'));
    // The next event is still read in step.
    length = 16;
    // Works only if the refused read still stepped over its 64 payload bytes.
    EXPECT_TRUE(app.RegistryRead("Small", type, guard, length));
    // The length goes in as the room available, 16, and comes back as the bytes delivered.
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(std::string(guard, 3), "abc");
}

TEST_F(AppDemo, ClipboardAndFileReadsReplayWhatTheRecordingSaw) {
    const std::string present = put("present.txt", "old bytes");
    const std::string absent = at("absent.txt");
    TestApp rec;
    rec.recordingDemo = true;
    rec.demoStarted = true;
    Brio::Buffer clip;
    clip.Assign("copied text", 11);
    // Stands in for the clipboard read. The stream has no names to search by, so playback has to
    // ask in the recorded order: clipboard, absent file, present file.
    rec.DemoData(clip);
    Brio::Buffer read;
    // The failure is recorded too, which is why playback later reports this file as absent
    // although it then exists.
    EXPECT_FALSE(rec.ReadFileToBuffer(absent, read, false));
    EXPECT_TRUE(rec.ReadFileToBuffer(present, read, false));
    EXPECT_TRUE(rec.ReadFileToBuffer(present, read, true));  // bypassed: not recorded

    // The files change places.
    put("absent.txt", "new bytes");
    std::remove(present.c_str());
    TestApp play;
    play.playingDemo = true;
    play.demoStarted = true;
    // The stream is handed over in memory, with no demo file in between.
    play.demoBuffer = rec.demoBuffer;
    play.RewindDemo();
    EXPECT_EQ(play.GetClipboardText(), "copied text");
    EXPECT_FALSE(play.ReadFileToBuffer(absent, read, false));
    ASSERT_TRUE(play.ReadFileToBuffer(present, read, false));
    // The file has been deleted by now, so these bytes can only come from the stream.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.Bytes()), size_t(read.ByteSize())), "old bytes");
    EXPECT_FALSE(play.demoEnded);
    // Bypassing reads the disk; one read more than recorded ends the playback.
    EXPECT_TRUE(play.ReadFileToBuffer(absent, read, true));
    // The file is on disk, but a read that the stream cannot answer fails and ends the demo. It
    // does not fall back to the disk.
    EXPECT_FALSE(play.ReadFileToBuffer(absent, read, false));
    EXPECT_TRUE(play.demoEnded);
}

TEST_F(AppDemo, ACrashReportFinishesAndSavesTheRecording) {
    TestApp app;
    app.recordingDemo = true;
    app.demoStarted = true;
    app.demoFileName = at("crashed.dmo");
    app.timing.updateCount = 70;
    app.RecordCommand(3, Brio::kDemoKeyDown);
    app.PutByte(9);
    // Closes the recording, writes the file and returns its path for the report. Recording is off
    // from then on, which is why the second call below returns an empty path.
    EXPECT_EQ(app.FinishDemoForCrashReport(), at("crashed.dmo"));
    EXPECT_FALSE(app.recordingDemo);
    EXPECT_FALSE(app.DemoRecording());
    const std::string bytes = sunvale_test::file_bytes(at("crashed.dmo"));
    Brio::DemoStream saved;
    uint32_t seed = 0;
    ASSERT_EQ(
        saved.ParseDemoFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), app.productVersion, seed),
        "");
    // The saved length is the update count when the recording was closed, 70, not the update of
    // its last event, 3.
    EXPECT_EQ(saved.demoLength, 70);
    EXPECT_TRUE(saved.TakeCommand(3, Brio::kDemoKeyDown));
    // Not recording: nothing goes with the report.
    EXPECT_EQ(app.FinishDemoForCrashReport(), "");
}

TEST_F(AppDemo, PlaybackControlsSetSpeedJumpsAndMuteAndBackTwice) {
    TestApp app;
    app.playingDemo = true;
    app.demoStarted = true;
    app.demoLength = 20000;
    app.timing.updateCount = 50;
    struct Case {
        char16_t key;
        // The cases build on each other, so their order matters: plus multiplies by 1.5, giving
        // 1.5 and 2.25, minus divides again, and the equals sign returns to 1.
        double speed;
        // With 20000 updates, 4 jumps to four tenths, 8000, while 0 goes to the end and 9 to 500
        // updates before it. The n key steps from update 50 to 51.
        int32_t target;
    } cases[] = {{u'+', 1.5, 0},   {u'+', 2.25, 0}, {u'-', 1.5, 0},   {u'=', 1, 0},
                 {u'0', 1, 20000}, {u'4', 1, 8000}, {u'9', 1, 19500}, {u'n', 1, 51}};
    for (const Case& c : cases) {
        app.DemoControlKey(c.key);
        EXPECT_DOUBLE_EQ(app.timing.speedFactor, c.speed) << char(c.key);
        // A target of 0 marks a case that only checks the speed.
        if (c.target) {
            EXPECT_EQ(app.demoJumpTarget, c.target) << char(c.key);
        }
    }
    // Set by the last case, the n key.
    EXPECT_TRUE(app.demoSingleStep);
    app.DemoControlKey(u'P');
    EXPECT_TRUE(app.timing.paused);
    app.DemoControlKey(u'p');
    EXPECT_FALSE(app.timing.paused);
    app.DemoControlKey(u'M');
    EXPECT_TRUE(app.demoFastForward);

    // The volumes are set first because the mute key has to remember them: one press brings both
    // to 0, the next restores 0.6 and 0.3.
    app.SetMusicVolume(0.6);
    app.SetSfxVolume(0.3);
    app.DemoControlKey(u's');
    EXPECT_EQ(app.sound.musicVolume, 0);
    EXPECT_EQ(app.sound.sfxVolume, 0);
    app.DemoControlKey(u'S');
    EXPECT_DOUBLE_EQ(app.sound.musicVolume, 0.6);
    EXPECT_DOUBLE_EQ(app.sound.sfxVolume, 0.3);
}

TEST_F(AppDemo, JumpTimeAndMarkersCountBackFromTheEnd) {
    TestApp app;
    app.demoLength = 100000;
    app.timing.updateCount = 300;
    EXPECT_EQ(app.GetDemoTimeLeft(), 0);  // no demo plays
    app.playingDemo = true;
    app.demoStarted = true;
    // An update lasts 10 ms, so the 99,700 updates left are 997,000 ms.
    EXPECT_EQ(app.GetDemoTimeLeft(), (100000 - 300) * 10);
    ASSERT_TRUE(app.DemoJumpToTime("1:05"));
    // Times count back from the end. "1:05" is 65 seconds, but the target lies 66 seconds before
    // the end, at 100 updates a second: update 93,400.
    EXPECT_EQ(app.demoJumpTarget, 100000 - 66 * 100);
    EXPECT_FALSE(app.DemoJumpToTime("soon"));
    // The application stands at update 300, so only a marker beyond it is listed. One exactly at
    // 300 counts as passed.
    app.demoMarkers = {{"past", 200}, {"now", 300}, {"ahead", 96400}};
    auto list = app.DemoMarkerList();
    ASSERT_EQ(list.size(), 1u);
    // The label shows the time left at the marker: 100000 - 96400 = 3600 updates, or 36 seconds.
    EXPECT_EQ(list[0].first, "ahead (00:00:36)");
    EXPECT_EQ(list[0].second, 96400);
}

TEST_F(AppDemo, FastForwardRunsToTheTargetWithoutWaitingAndUnmutesThere) {
    TestApp app;
    app.playingDemo = true;
    app.demoStarted = true;
    // Placed well past the target of 120, so the stream does not run out during the jump.
    app.RecordCommand(500, Brio::kDemoNothing);  // a stream that lasts 500 updates
    app.RewindDemo();
    app.demoLastEventUpdate = 0;
    // Reads ahead to the first event before any update has run.
    app.PlayBackDemoEvents();
    app.demoJumpTarget = 120;
    app.timing.updateState = Brio::BrioAppBase::UPDATESTATE_PROCESS_1;
    ASSERT_TRUE(app.Process(false));  // the first update ends the step: no draw was forced for a second
    EXPECT_EQ(app.timing.updateCount, 1);
    app.Process(false);  // the clock stands still: no draw before the target
    // A single call runs the other 119 updates, because fast forward does not wait for the clock.
    EXPECT_EQ(app.timing.updateCount, 120);
    // Sound is still muted on arrival; the next call notices that the target is reached and ends
    // the mute.
    EXPECT_TRUE(app.sound.demoMuted);
    app.Process(false);
    EXPECT_FALSE(app.sound.demoMuted);
    // The count is back at zero, so the jump released exactly as many mutes as it took.
    EXPECT_EQ(app.sound.muteCount, 0);
}

}  // namespace
