// The options screen: the box that shows the mode the game runs in, storing on every way out,
// the test sound and music that never restart while they play, and the full-screen toggle that
// switches the mode at once.
#include "farm/screens/front_end/options_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/game_config_values.h"
#include "farm/base/user_options.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/pak_interface.h"
#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/widget_manager.h"
#include "front_end_fixture.h"
#include "kestrel/config/config.h"
#include "kestrel/sound/music_player.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "sound_gen.h"

namespace farm_app_test {
namespace {

using sun_vale::OptionsScreen;

// What the options ask of the music: the songs registered, those started, the volume.
class RecordingMusic : public Brio::MusicInterface {
public:
    bool LoadMusic(int32_t id, const std::string& file) override {
        loads.push_back(file);
        return exists;
    }
    void PlayMusic(int32_t id, int32_t, bool no_loop) override {
        plays.push_back(id);
        playing = true;
        EXPECT_TRUE(no_loop) << "the test music plays once";
    }
    bool IsPlaying(int32_t) override { return playing; }
    void SetVolume(double v) override { volume = v; }

    std::vector<std::string> loads;
    std::vector<int32_t> plays;
    bool exists = true;
    bool playing = false;
    double volume = -1;
};

// The window stand-in cannot open a window here: this application only records the mode.
class WindowModeApp : public sun_vale::App {
public:
    bool IsWindowed() const override { return windowed_now; }
    void ChangeScreenMode(bool windowed, bool, bool) override { windowed_now = windowed; }

    bool windowed_now = true;
};

class OptionsTest : public FrontEndTest {
protected:
    OptionsTest() {
        app->release_screen_system();
        app.reset();
        app = std::make_unique<WindowModeApp>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
        // The first application took these with it.
        quill::kestrel::set_property_managers(&documents);
        quill::kestrel::create_skin(nullptr);
        ::ResetPakInterface();
        platform::os::reset_path_cache();
        platform::audio::set_output_running(false);
        quill::kestrel::reset_sound_state();
        // The application owns and deletes both.
        app->soundManager = new Brio::DSoundManager(reinterpret_cast<void*>(1), false);
        music_ = new RecordingMusic;
        app->musicInterface = music_;
        std::filesystem::create_directories("data/sounds");
        sunvale_test::write_bytes("data/sounds/slider.wav",
                                  sound_gen::Wave(sound_gen::Tone(440, 0.2, 22050, 1, 0.5), 1, 22050));
        // Inside the data folder.
        set_property("root/sounds/slider", "path", "sounds/slider", quill::kestrel::kLangPropertyManagerId);
        log_in(u"Ann");
        sun_vale::set_sound_volume_option(100);
        sun_vale::set_game_warnings_option(true);
    }
    ~OptionsTest() override {
        quill::kestrel::reset_sound_state();
        platform::audio::set_output_running(true);
    }
    OptionsScreen& open() {
        options_ = std::make_unique<OptionsScreen>(session());
        system().push_modal_screen(options_.get());
        step_all();
        return *options_;
    }

    RecordingMusic* music_;
    std::unique_ptr<OptionsScreen> options_;
};

TEST_F(OptionsTest, OpenedInAWindowTheFullScreenBoxShowsUncheckedAndTheValueFollows) {
    sun_vale::set_full_screen_option(true);
    sun_vale::set_music_volume_option(29);
    sun_vale::set_custom_cursor_option(false);
    OptionsScreen& options = open();
    EXPECT_FALSE(options.full_screen_box().is_checked());
    EXPECT_FALSE(sun_vale::full_screen_option()) << "overwritten at once";
    EXPECT_EQ(options.music_slider().percent(), 29);
    EXPECT_EQ(options.sound_slider().percent(), 100);
    EXPECT_FALSE(options.custom_cursor_box().is_checked());
    EXPECT_TRUE(options.game_warnings_box().is_checked());
    EXPECT_FALSE(options.credits_button().is_visible());
    EXPECT_EQ(stack_names(), "options_screen");
}

TEST_F(OptionsTest, EveryWayOutStoresTheFiveValuesAndCloses) {
    for (const char* way : {"ok", "enter", "escape"}) {
        sun_vale::set_game_warnings_option(true);
        OptionsScreen& options = open();
        options.music_slider().set_percent(29);
        options.sound_slider().set_percent(71);
        options.game_warnings_box().set_checked(false);
        EXPECT_TRUE(sun_vale::game_warnings_option()) << "the warnings box alone changes nothing yet";
        if (std::string(way) == "ok") options.ok_button().set_selected(true);
        else if (std::string(way) == "enter") options.on_enter();
        else options.on_escape();
        options.on_escape();  // a second request while closing changes nothing
        EXPECT_EQ(sun_vale::music_volume_option(), 29) << way;
        EXPECT_EQ(sun_vale::sound_volume_option(), 71) << way;
        EXPECT_FALSE(sun_vale::game_warnings_option()) << way;
        EXPECT_DOUBLE_EQ(music_->volume, 0.29) << "applied";
        step_all(40);
        EXPECT_EQ(stack_names(), "") << way << ": faded out, then popped once";
        options_.reset();
    }
}

TEST_F(OptionsTest, TheTestSoundIsNotRestartedWhileItPlays) {
    OptionsScreen& options = open();
    options.on_sound_slider(40);
    const int first = options.test_sound();
    EXPECT_GT(first, 0);
    options.on_sound_slider(45);
    EXPECT_EQ(options.test_sound(), first) << "still playing";
    quill::kestrel::stop_sound(first);
    options.on_sound_slider(50);
    EXPECT_NE(options.test_sound(), first) << "ended: played again";
}

TEST_F(OptionsTest, WithMenuMusicPlayingTheMusicSliderOnlyChangesTheVolume) {
    OptionsScreen& options = open();
    app->music_player().play();
    ASSERT_TRUE(app->music_player().is_playing());
    options.on_music_slider(20);
    EXPECT_DOUBLE_EQ(music_->volume, 0.2);
    EXPECT_TRUE(music_->loads.empty());

    app->music_player().stop();
    options.on_music_slider(30);
    options.on_music_slider(35);
    EXPECT_EQ(music_->loads, (std::vector<std::string>{"data/sounds/slider.ogg"}));
    EXPECT_EQ(music_->plays.size(), 1u) << "not restarted while it plays";
    music_->playing = false;
    options.on_music_slider(40);
    EXPECT_EQ(music_->loads.size(), 1u) << "registered once";
    EXPECT_EQ(music_->plays.size(), 2u);
}

TEST_F(OptionsTest, TestMusicThatCannotBeRegisteredIsNotAskedForAgain) {
    music_->exists = false;
    OptionsScreen& options = open();
    options.on_music_slider(30);
    options.on_music_slider(35);
    EXPECT_EQ(music_->loads.size(), 1u);
    EXPECT_TRUE(music_->plays.empty());
}

// A slider's knob stands where its value says, and the mouse moves it: a click on the bar jumps
// it there, a drag carries it, and what the player set is what OK stores and writes to the
// player's settings file at once.
class OptionsSlidersTest : public OptionsTest {
protected:
    static constexpr std::uint32_t kThumb = 0xFFD02020u;
    static constexpr std::uint32_t kBar = 0xFF204080u;

    OptionsSlidersTest() {
        // A red knob of 16 x 28 over blue bars of 240 x 24, as the sample lays them out, read by
        // the game's resource manager.
        write_picture("data/options/thumb.png", 16, 28, kThumb);
        write_picture("data/options/sound_progress_bar.png", 240, 24, kBar);
        sun_vale::SVResourceManager::instance();
        const char* lang = quill::kestrel::kLangPropertyManagerId;
        set_property("root/options/music_back_image", "position", "300; 235", lang);
        set_property("root/options/music_back_image", "dimensions", "240; 24", lang);
        set_property("root/options/sound_back_image", "position", "300; 315", lang);
        set_property("root/options/sound_back_image", "dimensions", "240; 24", lang);
    }
    static void write_picture(const std::string& path, int width, int height, std::uint32_t colour) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ImageLib::Image image;
        ASSERT_TRUE(image.Allocate(width, height));
        for (int i = 0; i < width * height; ++i) image.GetBits()[i] = colour;
        ASSERT_TRUE(ImageLib::WritePngImage(path, &image));
    }
    // Asked for, a picture loads at once, as it does in the game's scenarios.
    farm_test::SynchronousRequests synchronous_;
    // The knob's left edge on the row through the bar's middle, as the screen draws it; -1 without one.
    int knob_left(int bar_y) {
        Brio::MemoryImage screen;
        screen.Create(1024, 768);
        {
            Brio::Graphics g(&screen);
            app->GetWidgetManager()->DrawWidgetsTo(&g);
        }
        const std::uint32_t* row = screen.GetBits() + std::size_t(bar_y + 12) * 1024;
        for (int x = 0; x < 1024; ++x) {
            // The knob's red, give or take the blend's rounding.
            const int r = int((row[x] >> 16) & 0xFF), g = int((row[x] >> 8) & 0xFF), b = int(row[x] & 0xFF);
            if (std::abs(r - 0xD0) <= 4 && std::abs(g - 0x20) <= 4 && std::abs(b - 0x20) <= 4) return x;
        }
        return -1;
    }
};

TEST_F(OptionsSlidersTest, TheKnobShowsTheValueAndTheMouseMovesIt) {
    sun_vale::set_music_volume_option(50);
    sun_vale::set_sound_volume_option(25);
    OptionsScreen& options = open();
    // (240 - 16) x value from each bar's left edge.
    EXPECT_EQ(knob_left(235), 300 + 112) << "music at 50";
    EXPECT_EQ(knob_left(315), 300 + 56) << "sound at 25";

    // A click on the bar at three quarters of its width jumps the knob there.
    Brio::WidgetManager& widgets = *app->GetWidgetManager();
    widgets.MouseMove(480, 247);
    widgets.MouseDown(480, 247, 1);
    widgets.MouseUp(480, 247, 1);
    EXPECT_EQ(options.music_slider().percent(), 75);
    EXPECT_DOUBLE_EQ(music_->volume, 0.75) << "heard at once";
    EXPECT_EQ(knob_left(235), 300 + 168);

    // The knob dragged to the bar's left end.
    const int knob = 300 + 168 + 8;
    widgets.MouseMove(knob, 247);
    widgets.MouseDown(knob, 247, 1);
    widgets.MouseMove(knob - 400, 247);
    widgets.MouseUp(knob - 400, 247, 1);
    EXPECT_EQ(options.music_slider().percent(), 0);
    EXPECT_EQ(knob_left(235), 300);

    options.on_options_ok();
    EXPECT_EQ(sun_vale::music_volume_option(), 0);
    EXPECT_EQ(sun_vale::sound_volume_option(), 25);
}

TEST_F(OptionsSlidersTest, ConfirmedOptionsAreWrittenToTheSettingsFileAtOnce) {
    app->load_configuration();
    const std::string file = app->user_configuration_path();
    OptionsScreen& options = open();
    options.music_slider().set_percent(37);
    options.on_options_ok();
    std::ifstream in(file);
    ASSERT_TRUE(in) << file << " written when OK stores the options, not only at exit";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("music_volume=\"37\""), std::string::npos) << text;
}

TEST_F(OptionsTest, TogglingFullScreenSwitchesTheModeAtOnceAndStoresTheSliders) {
    OptionsScreen& options = open();
    options.sound_slider().set_percent(64);
    options.full_screen_box().set_checked(true);
    EXPECT_TRUE(sun_vale::full_screen_option());
    EXPECT_EQ(sun_vale::sound_volume_option(), 64) << "the sliders are stored too";
    EXPECT_FALSE(app->IsWindowed()) << "the mode switched";
    EXPECT_EQ(stack_names(), "options_screen") << "the screen stays open";
    options.full_screen_box().set_checked(false);
    EXPECT_TRUE(app->IsWindowed());
}

}  // namespace
}  // namespace farm_app_test
