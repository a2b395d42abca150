// The application's registry settings, command line, shared images and web addresses.
#include "framework/app/brio_app_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app_fixtures.h"
#include "framework/graphics/image.h"
#include "framework/services/path_utils.h"
#include "platform/os/file_system.h"
#include "platform/registry/store.h"
#include "support/scoped_variable.h"
#include "support/scratch_folder.h"

namespace {

using sunvale_test::ProgramEnded;
using sunvale_test::ScratchFolder;
using sunvale_test::TestApp;

// Both halves share one key. The first uses the single-value calls; the second has one object
// write all its settings and a fresh object read them, so nothing can pass between the two except
// through the registry.
TEST(BrioAppSettings, RegistryValuesRoundTripUnderTheApplicationsKey) {
    TestApp app;
    app.registryKey = "Tests\\RoundTrip";
    ASSERT_TRUE(app.RegistryWriteInteger("Options\\Level", -7));
    ASSERT_TRUE(app.RegistryWriteString("Name", "Anna"));
    int32_t number = 0;
    std::string text;
    bool flag = true;
    EXPECT_TRUE(app.RegistryReadInteger("Options\\Level", number));
    EXPECT_EQ(number, -7);
    EXPECT_TRUE(app.RegistryReadString("Name", text));
    EXPECT_EQ(text, "Anna");
    EXPECT_FALSE(app.RegistryReadBoolean("Name", flag));  // a string is no number
    // The backslash in a value's name splits it: "Options\Level" is the value Level in a subkey
    // Options, below SOFTWARE and the application's own key.
    EXPECT_TRUE(platform::registry::current_user().key_exists("SOFTWARE\\Tests\\RoundTrip\\Options"));

    // The framework's own values come back into a new run.
    app.sound.musicVolume = 0.5;
    app.sound.sfxVolume = 0.25;
    // Three mutes, two of them automatic, leave 3 - 2 = 1 for the next run to start with.
    app.sound.muteCount = 3;
    app.sound.autoMuteCount = 2;
    app.window.preferredX = 40;
    app.screen.waitForVSync = true;
    app.WriteToRegistry();
    // Has to follow WriteToRegistry, which would otherwise put a number back over this string. The
    // reader then keeps its own 0.85 and not the saved 0.25.
    app.RegistryWriteString("SfxVolume", "90");  // a value of another type is ignored
    TestApp next;
    next.registryKey = "Tests\\RoundTrip";
    next.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(next.sound.musicVolume, 0.5);
    EXPECT_DOUBLE_EQ(next.sound.sfxVolume, 0.85);
    EXPECT_EQ(next.sound.muteCount, 1);  // only the user's own mute
    EXPECT_EQ(next.window.preferredX, 40);
    EXPECT_EQ(next.window.preferredY, -1);
    EXPECT_TRUE(next.screen.waitForVSync);
}

// Three objects on one key play three runs in a row. Reading the settings also leaves a mark and
// writing them takes it away, so a run that read but never wrote is noticed by the run after it.
TEST(BrioAppSettings, InProgressMarksARunThatDidNotEndNormally) {
    TestApp first;
    first.registryKey = "Tests\\InProgress";
    first.ReadFromRegistry();
    // A key without any mark counts as a clean end, so this key's name must not be shared with
    // another test.
    EXPECT_TRUE(first.lastRunEndedCleanly);
    // The first run stops without writing its settings back.
    TestApp second;
    second.registryKey = "Tests\\InProgress";
    second.ReadFromRegistry();
    EXPECT_FALSE(second.lastRunEndedCleanly);
    second.WriteToRegistry();
    TestApp third;
    third.registryKey = "Tests\\InProgress";
    third.ReadFromRegistry();
    EXPECT_TRUE(third.lastRunEndedCleanly);
}

TEST(BrioAppSettings, AnEmptyKeyReadsAndWritesNothing) {
    TestApp app;
    // 0.3 differs from the 0.85 of a new application, so a read that fell back to defaults would
    // show here too.
    app.sound.musicVolume = 0.3;
    EXPECT_FALSE(app.RegistryWriteInteger("MusicVolume", 10));
    app.WriteToRegistry();
    app.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app.sound.musicVolume, 0.3);
    EXPECT_FALSE(platform::registry::current_user().key_exists("SOFTWARE\\MusicVolume"));
    std::optional<platform::registry::Key> software = platform::registry::current_user().open_key("SOFTWARE");
    // SOFTWARE itself may be absent when no test has written anything yet, which is accepted as
    // well.
    EXPECT_TRUE(!software || !software->value("MusicVolume"));
}

TEST(BrioAppSettings, ADamagedRegistryFileStartsWithDefaults) {
    platform::registry::reset_current_user();
    const std::string path = platform::registry::default_path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sunvale_test::write_bytes(path, "SVRG\x01\x00\x00\x00garbage");
    // The second reset makes the next access start from the file just written and not from a store
    // already in memory.
    platform::registry::reset_current_user();
    TestApp app;
    app.registryKey = "Tests\\Damaged";
    app.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app.sound.musicVolume, 0.85);
    EXPECT_TRUE(app.lastRunEndedCleanly);
    platform::registry::reset_current_user();
}

class CommandLineApp : public TestApp {
public:
    // Holds the last fatal error's text; the end of the program arrives separately, as a
    // ProgramEnded exception.
    std::string fatal;
    void ShowFatalErrorNarrow(const std::string& text) override { fatal = text; }
};

TEST(BrioAppSettings, CommandLineParameters) {
    ScratchFolder folder;
    // The data folder holds for the whole process and demo names are built from it, so the test
    // puts it back at its end.
    Brio::SetAppDataFolder(folder.root() + "/");
    for (int n : {1, 2, 3}) folder.put("brioapp" + std::to_string(n) + ".dmo", "x");

    {
        CommandLineApp app;
        // Recording takes the number after the highest present, 3 + 1 = 4, and keeps three files
        // counting the new one: 2 and 3 stay, 1 is deleted.
        app.ParseCommandLine("-recnum=3");
        EXPECT_EQ(app.demoFileName, folder.root() + "/brioapp4.dmo");
        EXPECT_TRUE(app.recordingDemo);
        EXPECT_FALSE(Brio::FileExists(folder.at("brioapp1.dmo")));
        EXPECT_TRUE(Brio::FileExists(folder.at("brioapp2.dmo")));
    }
    for (int n : {4, 5, 6, 7}) folder.put("brioapp" + std::to_string(n) + ".dmo", "x");
    {
        CommandLineApp app;
        // Files 2 to 7 exist by now. The number counts back from the newest: 7 is the first, 6 the
        // second.
        app.ParseCommandLine("-playnum=2");
        EXPECT_EQ(app.demoFileName, folder.root() + "/brioapp6.dmo");
        EXPECT_TRUE(app.playingDemo);
        EXPECT_FALSE(app.recordingDemo);
    }
    {
        CommandLineApp app;
        // The quotes enclose name and value together, which keeps the space in the path. A bare
        // demo name is placed in the data folder.
        app.ParseCommandLine("\"-changedir=/some where/else\" -screensaver -demofile=x.dmo");
        EXPECT_EQ(app.changeDir, "/some where/else");
        EXPECT_TRUE(app.screenSaverMode);
        EXPECT_EQ(app.demoFileName, folder.root() + "/x.dmo");
    }
    // The second one fails for want of an equals sign: a value given as a separate word is not
    // taken.
    for (const char* wrong : {"-unknown", "-changedir x"}) {
        CommandLineApp app;
        try {
            app.ParseCommandLine(wrong);
            ADD_FAILURE() << wrong << " was accepted";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.code, 0) << wrong;
            EXPECT_EQ(app.fatal.rfind("Invalid command line parameter: ", 0), 0u) << app.fatal;
        }
    }
    Brio::SetAppDataFolder("");
}

// A screen saver shows no message boxes: its fatal errors go to "ScrError.txt" in the state folder
// beside the log, never into the folder it runs in, and each run starts the file afresh.
TEST(BrioAppSettings, ScreenSaverErrorsGoToAFileEachRunStartsAfresh) {
    ScratchFolder folder;
    sunvale_test::ScopedVariable state("XDG_STATE_HOME", folder.at("state"));
    // Running inside the scratch folder makes a file wrongly written to the current folder visible
    // to the check below.
    const std::string previous = platform::os::current_folder();
    ASSERT_TRUE(platform::os::set_current_folder(folder.root()));
    folder.put("state/sunvale/ScrError.txt", "from an earlier run\n");
    // Each run must wipe what was there at its first error and append its second, so after two
    // runs only two lines may remain.
    for (int run = 0; run < 2; ++run) {
        TestApp app;
        app.screenSaverMode = true;
        app.ShowFatalErrorNarrow("first");
        app.ShowFatalErrorNarrow("second");
    }
    platform::os::set_current_folder(previous);
    EXPECT_FALSE(std::filesystem::exists(folder.at("ScrError.txt"))) << "not in the current folder";
    const std::string text = sunvale_test::file_bytes(folder.at("state/sunvale/ScrError.txt"));
    // regex_match has to cover the whole text, so a leftover line from an earlier run fails it.
    // Each message is followed by a time and one more number.
    EXPECT_TRUE(
        std::regex_match(text, std::regex("first \\d\\d:\\d\\d:\\d\\d \\d+\nsecond \\d\\d:\\d\\d:\\d\\d \\d+\n")))
        << text;
}

TEST(BrioAppSettings, SharedImagesAreNamedWithoutCaseAndCleanedAfterTheNextUpdate) {
    TestApp app;
    bool is_new = false;
    Brio::SharedImageRef first = app.GetSharedImage("ICON.PNG", "a", &is_new);
    EXPECT_TRUE(is_new);
    Brio::SharedImageRef second = app.GetSharedImage("icon.png", "A", &is_new);
    EXPECT_FALSE(is_new);
    EXPECT_EQ(first.mSharedImage, second.mSharedImage);
    EXPECT_EQ(first.GetImage(), nullptr);  // no such file

    Brio::SharedImageRef blank = app.GetSharedImage("!scratch", "", &is_new);
    ASSERT_NE(blank.GetImage(), nullptr);
    EXPECT_EQ(blank.GetImage()->mWidth, 0);
    // The icon counts although its file was not found: an entry exists for each name, with or
    // without an image.
    EXPECT_EQ(app.GetSharedImageCount(), 2u);

    blank.Release();
    EXPECT_EQ(app.GetSharedImageCount(), 2u);  // lives until the clean-up
    app.UpdateFrames();
    // The icon's entry stays because first and second still refer to it.
    EXPECT_EQ(app.GetSharedImageCount(), 1u);
}

TEST(BrioAppSettings, OnlyWebAddressesAreOpened) {
    TestApp app;
    for (const char* refused : {"file:///etc/passwd", "/usr/bin/xterm", "-e", "javascript:alert(1)", ""})
        EXPECT_FALSE(app.OpenUrl(refused, false)) << refused;
    EXPECT_FALSE(app.browserLaunchPending);
}

TEST(BrioAppSettings, StringsDialogButtonsAndProgramInformation) {
    struct ButtonLog : TestApp {
        std::vector<int32_t> pressed;
        void ButtonPressed(int32_t id) override { pressed.push_back(id); }
    } app;
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_OK", u"x"), u"OK");
    EXPECT_EQ(app.GetString("NO_SUCH_ID", u"Fallback"), u"Fallback");
    // The dialog's id is added to a base chosen by the button: 1000 gives 2000 + 7, 1001 gives
    // 3000 + 7, and any other button, like 5 here, reports nothing.
    app.DialogButtonPressed(7, 1000);
    app.DialogButtonPressed(7, 1001);
    app.DialogButtonPressed(7, 5);
    EXPECT_EQ(app.pressed, (std::vector<int32_t>{2007, 3007}));
    app.mainThreadId = 0x2A;
    EXPECT_NE(app.GetProgramInfo().find("\r\nFullscreen: No\r\nPrimary ThreadId: 2A\r\n"), std::string::npos);
}

}  // namespace
