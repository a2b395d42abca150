// The farm game's settings: configuration values and the step defaults, the player's options
// applied to the application, and the semicolon lists they are written in.
#include <gtest/gtest.h>

#include <filesystem>

#include "../app/farm_fixtures.h"
#include "farm/base/game_config_values.h"
#include "farm/base/user_options.h"
#include "framework/host/image_host.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/config/configuration_files.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

using namespace farm_test;
using quill::kestrel::ConfigValueReadOnly;
using sunvale_test::file_bytes;

namespace {

// Drives the settings through two configuration stores, application and user, and checks what
// reaches memory, the XML files and the application object. Configurations load from scratch
// files, the option getters read the user store, and apply_user_options() passes the options on to
// a RecordingApp whose list of calls is compared. The user store is shared by the whole process,
// so the test of applying options first sets each value it depends on.
constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

TEST(GameSettings, StepDefaultsAreReplacedWhileStoredValuesStillWin) {
    sunvale_test::ScratchFolder temp;
    quill::kestrel::Config app;
    quill::kestrel::Config user;
    // The engine's own two values, as the main routine hands them over.
    ConfigValueReadOnly<float> dt(app, "app/@dt", 0.032f);
    // The "@" in a key marks an attribute: "app/@dt" is the dt attribute of the app element, as in
    // the document stored further down.
    ConfigValueReadOnly<bool> dt_fixed(app, "app/@dt_fixed", true);
    // The defaults must be replaced before the first load, because a load writes the default of a
    // value the file lacks into the file. Replaced later, 0.032 would already be stored there and
    // would win.
    sun_vale::replace_engine_step_defaults(dt, dt_fixed);

    quill::kestrel::ConfigurationFiles files;
    files.application = temp.at("game.cfg.xml");
    files.user = temp.at("user.cfg.xml");
    put_file(files.application, std::string(kHeader) + "<root/>\n");
    quill::kestrel::load_configuration(files, app, user);
    EXPECT_EQ(dt.value(), 0.01f);
    EXPECT_FALSE(dt_fixed.value());
    // 0.01 has no exact float form; the nearest float is about 0.009999999776, written here with
    // nine significant digits. Nine digits are enough to read the same float back.
    EXPECT_NE(file_bytes(files.application).find("dt=\"0.00999999978\""), std::string::npos);

    put_file(files.application, std::string(kHeader) + "<root><app dt=\"0.02\"/></root>\n");
    quill::kestrel::load_configuration(files, app, user);
    EXPECT_EQ(dt.value(), 0.02f);
}

TEST(GameSettings, ANewUserGetsTheDefaultOptionsWrittenToTheFile) {
    sunvale_test::ScratchFolder temp;
    quill::kestrel::Config app;
    quill::kestrel::ConfigurationFiles files;
    files.application = temp.at("game.cfg.xml");
    files.user = temp.at("user/user.cfg.xml");
    // Only the sound volume is stored, so each other option checked below has to come from its
    // default.
    put_file(files.user, std::string(kHeader) + "<root><options sound_volume=\"30\"/></root>\n");
    // The game's options live in the process's user store.
    quill::kestrel::load_configuration(files, app, quill::kestrel::user_config());

    EXPECT_EQ(sun_vale::music_volume_option(), 50);
    EXPECT_EQ(sun_vale::sound_volume_option(), 30) << "a stored value stays";
    EXPECT_TRUE(sun_vale::full_screen_option());
    EXPECT_TRUE(sun_vale::acceleration_option());
    EXPECT_TRUE(sun_vale::custom_cursor_option());
    EXPECT_TRUE(sun_vale::game_warnings_option());
    EXPECT_NE(file_bytes(files.user).find("music_volume=\"50\""), std::string::npos) << "saved with the default";

    sun_vale::set_game_warnings_option(false);
    EXPECT_FALSE(sun_vale::game_warnings_option());
    // The text goes straight into the store because the typed setter takes a number and could not
    // produce this state.
    quill::kestrel::user_config().set("options/@music_volume", "loud");
    EXPECT_EQ(sun_vale::music_volume_option(), 50) << "a stored text that is no number gives the default";
    sun_vale::set_music_volume_option(70);
    EXPECT_EQ(sun_vale::music_volume_option(), 70);
}

TEST(GameSettings, TheGamesSwitchesReadTheApplicationStore) {
    quill::kestrel::Config& app = quill::kestrel::app_config();
    app.set("game/@use_patches", false);
    app.set("debug/@cheats_enabled", true);
    app.apply_values();
    EXPECT_FALSE(sun_vale::use_patches());
    EXPECT_TRUE(sun_vale::cheats_enabled());
    EXPECT_TRUE(sun_vale::show_load_progress()) << "written with its default";
    // The application store outlives this test, and the quest scan reads the same use_patches
    // switch, so both switches are set back.
    app.set("game/@use_patches", true);
    app.set("debug/@cheats_enabled", false);
    app.apply_values();
    EXPECT_TRUE(sun_vale::use_patches());
}

// An application that records what the options ask of it.
class RecordingApp : public Brio::ImageHost {
public:
    // Volumes arrive as fractions of one, while the options are percentages: 50 becomes 0.5 and is
    // recorded as "music 0.500000", since std::to_string prints six decimals.
    void ApplyMusicVolume(double volume) override { calls.push_back("music " + std::to_string(volume)); }
    void ApplySoundVolume(double volume) override { calls.push_back("sound " + std::to_string(volume)); }
    bool IsWindowed() const override { return windowed; }
    bool Is3D() const override { return accelerated; }
    // Only the request is recorded; the windowed and accelerated fields stay as they were, so a
    // test sets them by hand to imitate a finished change. The " forced" suffix makes a forced
    // change differ from the expected text.
    void ChangeScreenMode(bool w, bool a, bool force) override {
        calls.push_back(std::string("mode ") + (w ? "window" : "full") + (a ? " 3d" : " plain") +
                        (force ? " forced" : ""));
    }
    void SetCustomCursorsEnabled(bool enabled) override { calls.push_back(enabled ? "cursors on" : "cursors off"); }

    bool windowed = false;
    bool accelerated = true;
    std::vector<std::string> calls;
};

TEST(GameSettings, ApplyingOptionsChangesTheScreenModeOnlyWhenItDiffers) {
    sun_vale::set_music_volume_option(50);
    sun_vale::set_sound_volume_option(100);
    sun_vale::set_full_screen_option(true);
    quill::kestrel::user_config().set("options/@acceleration", true);
    sun_vale::set_custom_cursor_option(true);

    RecordingApp app;
    sun_vale::apply_user_options(app);
    // The recorder starts full screen and accelerated, which is what the options ask for, so no
    // mode entry stands between the volumes and the cursors.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"music 0.500000", "sound 1.000000", "cursors on"}));

    app.calls.clear();
    sun_vale::set_full_screen_option(false);
    sun_vale::set_custom_cursor_option(false);
    sun_vale::apply_user_options(app);
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"music 0.500000", "sound 1.000000", "mode window 3d", "cursors off"}));

    app.calls.clear();
    // The window state now agrees with the options and only acceleration differs. That alone must
    // bring a mode request, which comes third, after the two volumes.
    app.windowed = true;
    app.accelerated = false;
    sun_vale::apply_user_options(app);
    EXPECT_EQ(app.calls[2], "mode window 3d") << "the accelerated state differs";

    // Quitting from a window remembers it.
    sun_vale::set_full_screen_option(true);
    // The application is still marked as windowed, so storing its state turns the full-screen
    // option just set back to false.
    sun_vale::store_screen_mode_option(app);
    EXPECT_FALSE(sun_vale::full_screen_option());
}

TEST(GameSettings, SemicolonListsSplitIntoTrimmedPieces) {
    // Empty pieces are kept at the front and in the middle, but a last piece that is empty after
    // trimming is dropped: "a;   " gives one piece. Blank text without a separator still gives one
    // empty piece, while an empty text gives none.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"rose;", {"rose"}},
        {";rose", {"", "rose"}},
        {"a;;b", {"a", "", "b"}},
        {" a \t; b ", {"a", "b"}},
        {"   ", {""}},
        {"a;   ", {"a"}},
    };
    for (const auto& c : cases) {
        // The leftover element shows that the function replaces the contents of its output list
        // and does not append to them.
        std::vector<std::string> out{"stale"};
        sun_vale::split_semicolon_list(out, c.first);
        EXPECT_EQ(out, c.second) << "'" << c.first << "'";
    }
}

}  // namespace
