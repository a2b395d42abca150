// The engine's sound functions: names and user counts, handles, random variants, placeholders and music ids.
#include "kestrel/sound/sound_functions.h"

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/bass_music_interface.h"
#include "framework/sound/dsound_manager.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "platform/random.h"
#include "sound_gen.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace quill::kestrel {
namespace {

namespace fs = std::filesystem;

// Owns both audio back ends and lends them out as plain pointers, which are null until the fixture
// fills them. The design_mode flag is read at each call, so a test can switch it halfway through.
class TestHost : public Brio::ImageHost {
public:
    Brio::SoundManager* GetSoundManager() override { return sounds.get(); }
    Brio::MusicInterface* GetMusicInterface() override { return music.get(); }
    bool IsDesignMode() const override { return design_mode; }
    std::unique_ptr<Brio::DSoundManager> sounds;
    std::unique_ptr<Brio::MusicInterface> music;
    bool design_mode = false;
};

class SoundFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests name sounds by relative path, so the process moves into the scratch data
        // folder. The old folder is kept for TearDown.
        old_folder_ = fs::current_path();
        fs::create_directories(temp_.at("data"));
        ASSERT_EQ(chdir(temp_.at("data").c_str()), 0);
        Brio::SetAppDataFolder(temp_.at("user"));
        ResetPakInterface();
        platform::os::reset_path_cache();
        host_.sounds = std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false);
        host_.music = std::make_unique<Brio::BassMusicInterface>(reinterpret_cast<void*>(1));
        // With the output stopped, the test itself advances the mix through sounding_frames, which
        // makes the frame counts below repeatable.
        platform::audio::set_output_running(false);
        Brio::ImageHost::SetProcessHost(&host_);
        reset_sound_state();
    }
    // The order matters: sound state is reset while the host is still installed, and the host is
    // uninstalled before its managers are destroyed. The working directory goes back before temp_,
    // a member, is destroyed.
    void TearDown() override {
        reset_sound_state();
        Brio::ImageHost::SetProcessHost(nullptr);
        host_.music.reset();
        host_.sounds.reset();
        platform::audio::set_output_running(true);
        fs::current_path(old_folder_);
    }
    void write_tone(const std::string& name, double seconds) {
        temp_.put("data/" + name, sound_gen::Wave(sound_gen::Tone(440, seconds, 22050, 1, 0.5), 1, 22050));
    }
    // Frames of sound until the mix falls silent.
    int sounding_frames(int frames) {
        std::vector<int16_t> out(2 * static_cast<size_t>(frames));
        platform::audio::output_mixer()->render(out.data(), frames);
        // Samples are interleaved left and right, so the scan steps back one stereo frame at a
        // time. If the last non-zero pair ends at sample 4410, the result is 4410 / 2 = 2205
        // frames; a silent mix gives 0.
        for (size_t i = out.size(); i >= 2; i -= 2) {
            if (out[i - 2] || out[i - 1]) return static_cast<int>(i / 2);
        }
        return 0;
    }

    sunvale_test::ScratchFolder temp_;
    fs::path old_folder_;
    TestHost host_;
};

TEST_F(SoundFunctionsTest, OneSoundUnderTwoSpellingsHasTwoUsers) {
    temp_.put("data/sounds/click.ogg", sound_gen::OggVorbis(sound_gen::Tone(440, 0.1, 22050, 1, 0.5), 1, 22050));
    const int id = load_sound("sounds/click.ogg", false);
    ASSERT_NE(id, -1);
    // Slash direction and the extension do not make a new sound. Each successful load adds a user,
    // though, so this second call has to be matched by its own release_sound before the sound
    // goes.
    EXPECT_EQ(load_sound("sounds\\click", false), id);
    EXPECT_EQ(host_.sounds->GetSoundFileName(id), "sounds\\click");
    EXPECT_NEAR(sound_length(id), 0.1, 0.001);
    release_sound(id);
    EXPECT_EQ(host_.sounds->GetNumSounds(), 1);
    release_sound(id);
    EXPECT_EQ(host_.sounds->GetNumSounds(), 0);
    release_sound(-1);
}

TEST_F(SoundFunctionsTest, AFailedNameIsNotTriedAgainUnlessForced) {
    EXPECT_EQ(load_sound("late", false), -1);
    write_tone("late.wav", 0.1);
    EXPECT_EQ(load_sound("late", false), -1);  // remembered
    EXPECT_NE(load_sound("late", true), -1);
}

TEST_F(SoundFunctionsTest, PlaceholdersOnlyInDesignerModeAndInsideTheDataFolder) {
    // Loads here pass true because a failed name is remembered: without it, the second request for
    // this name, in designer mode, would still return -1.
    EXPECT_EQ(load_sound("a\\b", true), -1);
    EXPECT_FALSE(fs::exists(temp_.at("data/a/b.wav")));

    host_.design_mode = true;
    ASSERT_NE(load_sound("a/b", true), -1);
    std::ifstream in(temp_.at("data/a/b.wav"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The placeholder is 12 bytes of RIFF header, a format chunk of 8 + 18, a data header of 8 and
    // 4 bytes of samples, 50 in all. The data chunk thus starts at 12 + 26 = 38.
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(38, 8), std::string("data\4\0\0\0", 8));

    // From the data folder, two steps up lead to the parent of the scratch root. The checks look
    // both there and in the root itself.
    EXPECT_EQ(load_sound("..\\..\\outside", true), -1);
    EXPECT_FALSE(fs::exists(temp_.at("outside.wav")));
    EXPECT_FALSE(fs::exists(fs::path(temp_.root()).parent_path() / "outside.wav"));
}

TEST_F(SoundFunctionsTest, HandlesCountFromOneAndPlaysByNameDoNotPinTheSound) {
    write_tone("beep.wav", 0.05);
    EXPECT_EQ(play_sound(-1, false), 0);
    const int id = load_sound("beep", false);
    EXPECT_EQ(play_sound(id, true), 1);
    EXPECT_EQ(play_sound(id, true), 2);
    EXPECT_TRUE(is_sound_playing(1));
    set_sound_volume_percent(2, 50);
    EXPECT_DOUBLE_EQ(sound_volume(2), 0.5);
    EXPECT_EQ(sound_volume(99), 0.0);
    EXPECT_FALSE(is_sound_playing(99));
    stop_sound(1);
    EXPECT_FALSE(is_sound_playing(1));
    stop_sound(2);
    release_sound(id);
    EXPECT_EQ(host_.sounds->GetNumSounds(), 0);

    const int handle = play_sound_by_name("beep.wav", false, false);
    // Numbering goes on after sounds are stopped and released: handles 1 and 2 are not given out
    // again.
    EXPECT_EQ(handle, 3);
    EXPECT_EQ(host_.sounds->GetNumSounds(), 0);   // no user left behind...
    EXPECT_NEAR(sounding_frames(4410), 2205, 2);  // ...while the instance still plays it whole
}

TEST_F(SoundFunctionsTest, RandomVariantsStayInRange) {
    write_tone("x_0.wav", 0.02);
    write_tone("x_1.wav", 0.04);
    write_tone("x.wav", 0.06);
    // Seeds whose first number falls below and above the middle of the range.
    unsigned low = 0, high = 0;
    // Zero marks a seed not found yet, so the search starts at 1. It looks for seeds by their
    // first number, so the test does not depend on particular seed values.
    for (unsigned seed = 1; (low == 0 || high == 0) && seed < 100000; ++seed) {
        platform::effects_srand(seed);
        const int r = platform::effects_rand();
        if (r < 16384 && !low) low = seed;
        if (r >= 16384 && !high) high = seed;
    }
    platform::effects_srand(low);
    ASSERT_NE(play_random_sound("x.wav", false), 0);
    EXPECT_NEAR(sounding_frames(8820), 882, 2);  // x_0 at 22050 Hz: 0.02 s
    platform::effects_srand(high);
    ASSERT_NE(play_random_sound("x.wav", false), 0);
    // At 44100 output frames a second, x_1 lasts 0.04 s = 1764 frames. The plain x.wav would give
    // 2646, so the length tells which file was played.
    EXPECT_NEAR(sounding_frames(8820), 1764, 2);
    ASSERT_NE(play_random_sound("x_1", false), 0);  // no variants of its own: itself
    EXPECT_NEAR(sounding_frames(8820), 1764, 2);
    for (unsigned seed = 0; seed < 200000; seed += 997) {
        platform::effects_srand(seed);
        EXPECT_NE(play_random_sound("x", false), 0) << seed;
        sounding_frames(2000);  // let it finish, so channels stay free
    }
}

TEST_F(SoundFunctionsTest, MusicIdsAndVolumes) {
    temp_.put("data/music/a.ogg", sound_gen::OggVorbis(sound_gen::Tone(440, 0.1, 22050, 2, 0.5), 2, 22050));
    EXPECT_EQ(load_music("music/a.ogg"), 0);
    EXPECT_EQ(load_music("music/missing.ogg"), -1);
    // A second load of the same file gets an id of its own, unlike load_sound, and the failed load
    // in between uses up no number.
    EXPECT_EQ(load_music("music/a.ogg"), 1);
    play_music(1, 0, false);
    EXPECT_TRUE(is_music_playing(1));
    set_music_song_volume(1, 40);
    EXPECT_DOUBLE_EQ(static_cast<Brio::BassMusicInterface*>(host_.music.get())->FindSong(1)->mVolume, 0.4);
    stop_music(1);
    EXPECT_FALSE(is_music_playing(1));
    set_sfx_volume(30);
    EXPECT_DOUBLE_EQ(host_.sounds->GetVolume(), 0.3);

    Brio::ImageHost::SetProcessHost(nullptr);
    EXPECT_EQ(load_music("music/a.ogg"), -1);      // no application
    EXPECT_EQ(load_sound("music/a", false), 511);  // the silent stand-in
}

}  // namespace
}  // namespace quill::kestrel
