// The music back ends over the music modules beside the test program: streams and modules, fades,
// caps, loops, and the same song through both back ends.
#include "framework/sound/bass_instance.h"
#include "framework/sound/bass_music_interface.h"
#include "framework/sound/fmod_instance.h"
#include "framework/sound/fmod_music_interface.h"
#include "sound_fixture.h"

namespace Brio {
namespace {

// Loads generated songs and modules into the BASS and FMOD back ends and judges them by their song
// state and the rendered mix. MusicTest puts its files into the scratch folder on top of the sound
// manager that SoundFixture starts. Tests of the BASS back end use that manager as it is, while
// FMOD tests must call UseFmod before they construct their interface. Update then moves the fades
// and Render moves the playback, with Peak turning samples into a loudness to compare.
class MusicTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        song_ = sound_gen::Tone(441, 0.5, 22050, 2, 0.5);
        // Two spellings of one song: the capital extension serves the test of extension matching,
        // the lower-case name the other tests.
        temp_.put("music/Song.OGG", sound_gen::OggVorbis(song_, 2, 22050));
        temp_.put("music/song.ogg", sound_gen::OggVorbis(song_, 2, 22050));
        temp_.put("music/tune.mod", sound_gen::ProTrackerModule());
    }
    // The sound manager starts the FMOD library when the game chooses it.
    void UseFmod() {
        // Destroys the old manager first. Assigning straight from make_unique would construct the
        // new one while the old was still alive.
        manager_.reset();
        manager_ = std::make_unique<DSoundManager>(Window(), true);
        // Pauses the output again for the new manager, as SetUp did for the first, so that samples
        // are taken by Render alone.
        platform::audio::set_output_running(false);
    }
    std::vector<int16_t> song_;
};

// `from` counts samples, not frames: stereo frame n begins at 2 * n. An empty range gives 0.
int Peak(const std::vector<int16_t>& out, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < out.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    return peak;
}

TEST(MusicBindings, AMissingModuleTurnsTheBackEndOff) {
    BASS_INSTANCE bass("no_such_library.dll");
    EXPECT_FALSE(bass.IsComplete());
    EXPECT_NE(bass.Error().find("Can't find"), std::string::npos);
    FMOD_INSTANCE fmod("no_such_library.dll");
    EXPECT_FALSE(fmod.IsComplete());
    // The leading underscore and the "@28" suffix are removed, while a plain name passes through
    // unchanged.
    EXPECT_EQ(UndecoratedName("_FSOUND_Sample_Lock@28"), "FSOUND_Sample_Lock");
    EXPECT_EQ(UndecoratedName("BASS_Init"), "BASS_Init");
    MusicInterface none;  // the game without sound
    EXPECT_FALSE(none.LoadMusic(0, "music/song.ogg"));
    EXPECT_FALSE(none.IsPlaying(0));
}

TEST_F(MusicTest, TheExtensionPicksStreamOrModule) {
    BassMusicInterface music(Window());
    ASSERT_TRUE(music.IsAvailable());
    ASSERT_TRUE(music.LoadMusic(0, "music/Song.OGG"));
    ASSERT_TRUE(music.LoadMusic(1, "music\\tune.mod"));
    EXPECT_FALSE(music.LoadMusic(2, "music/missing.ogg"));
    EXPECT_FALSE(music.LoadMusic(3, "music/tune.ogg.mod"));  // a module name, but not a module
    // The file exists and has a known extension, but its content is one repeated byte, so the load
    // must fail on decoding.
    temp_.put("music/broken.mp3", std::string(2000, '\x11'));
    EXPECT_FALSE(music.LoadMusic(4, "music/broken.mp3"));
    EXPECT_NE(music.FindSong(0)->mStreamHandle, 0u);
    EXPECT_EQ(music.FindSong(0)->mMusicHandle, 0u);
    EXPECT_NE(music.FindSong(1)->mMusicHandle, 0u);
    // A failed load leaves no song entry behind.
    EXPECT_EQ(music.FindSong(2), nullptr);
    EXPECT_EQ(music.FindSong(4), nullptr);
}

TEST_F(MusicTest, FadesRiseToTheCapAndFallToAStop) {
    BassMusicInterface music(Window());
    music.SetVolume(1.0);
    ASSERT_TRUE(music.LoadMusic(0, "music/song.ogg"));
    // The song starts at once but at volume 0, and each Update adds 0.25.
    music.FadeIn(0, 0, 0.25, false);
    EXPECT_TRUE(music.IsPlaying(0));
    EXPECT_EQ(music.FindSong(0)->mVolume, 0.0);
    EXPECT_EQ(Peak(Render(100)), 0);
    music.Update();
    EXPECT_DOUBLE_EQ(music.FindSong(0)->mVolume, 0.25);
    music.SetSongMaxVolume(0, 0.5);
    // Five more steps would pass 1.0, so this shows the cap holding the volume at 0.5.
    for (int i = 0; i < 5; ++i) music.Update();
    EXPECT_DOUBLE_EQ(music.FindSong(0)->mVolume, 0.5);
    EXPECT_NEAR(Peak(Render(2000)), 16384 * 0.5, 200);

    // From 0.5, steps of 0.3 reach silence on the second update. With false as the second argument
    // the song plays on.
    music.FadeOut(0, false, 0.3);
    for (int i = 0; i < 3; ++i) music.Update();
    EXPECT_TRUE(music.IsPlaying(0));  // silent, but playing
    music.FadeIn(0, -1, 0.5, true);
    // Replaces the fade-in begun on the line before, and this time silence also stops the song.
    music.FadeOut(0, true, 0.3);
    for (int i = 0; i < 3; ++i) music.Update();
    EXPECT_FALSE(music.IsPlaying(0));

    music.PlayMusic(0, 0, true);
    // Playing anew restores the volume to the cap after the fade left it at 0.
    EXPECT_DOUBLE_EQ(music.FindSong(0)->mVolume, 0.5);
    music.PauseAllMusic();
    EXPECT_FALSE(music.IsPlaying(0));
    music.ResumeAllMusic();
    EXPECT_TRUE(music.IsPlaying(0));
    Render(22050 * 2);  // past the end of a song played once
    EXPECT_FALSE(music.IsPlaying(0));
    music.PlayMusic(0, 0, false);
    Render(22050 * 2);
    EXPECT_TRUE(music.IsPlaying(0));  // a looping song goes on
    music.UnloadAllMusic();
    EXPECT_EQ(music.FindSong(0), nullptr);
}

TEST_F(MusicTest, ModulesStartAtTheOrderAsked) {
    BassMusicInterface music(Window());
    music.SetVolume(1.0);
    ASSERT_TRUE(music.LoadMusic(5, "music/tune.mod"));
    music.PlayMusic(5, 1, true);  // the second order: about 0.96 s from the start
    EXPECT_TRUE(music.IsPlaying(5));
    EXPECT_GT(Peak(Render(22050)), 1000);
    EXPECT_TRUE(music.IsPlaying(5));
    // With the half second rendered above, this makes 1.5 s, past the end of the module.
    Render(44100);
    EXPECT_FALSE(music.IsPlaying(5));  // about one second of the module was left, played once
    music.UnloadMusic(5);
    EXPECT_FALSE(music.IsPlaying(5));
}

TEST_F(MusicTest, BothBackEndsPlayTheSameSong) {
    std::vector<int16_t> through_bass, through_fmod;
    {
        // The block destroys this interface before UseFmod replaces the manager it was created
        // under.
        BassMusicInterface music(Window());
        music.SetVolume(1.0);
        ASSERT_TRUE(music.LoadMusic(0, "music/song.ogg"));
        music.PlayMusic(0, 0, true);
        through_bass = Render(4000);
    }
    {
        UseFmod();
        FModMusicInterface music(Window());
        ASSERT_TRUE(music.IsAvailable());
        ASSERT_TRUE(music.LoadMusicSample(0, "music/song", false));
        music.PlayMusic(0, 0, true);
        EXPECT_TRUE(music.IsPlaying(0));
        through_fmod = Render(4000);
        music.PauseMusic(0);
        EXPECT_EQ(Peak(Render(100)), 0);
    }
    // Guards the comparison below, since two silent buffers would also be equal.
    EXPECT_GT(Peak(through_bass), 8000);
    EXPECT_EQ(through_bass, through_fmod);
    // The FMOD back end kept a plain decoded copy for next time.
    EXPECT_TRUE(std::filesystem::exists(FModMusicInterface::MusicCachePath("music/song")));
}

TEST_F(MusicTest, IntroThenLoop) {
    // The intro has half the amplitude of the loop, so the peak tells which part is sounding:
    // about 8192 against 16384.
    temp_.put("music/intro.ogg", sound_gen::OggVorbis(sound_gen::Tone(441, 0.1, 22050, 1, 0.25), 1, 22050));
    temp_.put("music/loop.ogg", sound_gen::OggVorbis(sound_gen::Tone(441, 0.2, 22050, 1, 0.5), 1, 22050));
    temp_.put("music/other.ogg", sound_gen::OggVorbis(sound_gen::Tone(441, 0.2, 44100, 1, 0.5), 1, 44100));
    UseFmod();
    FModMusicInterface music(Window());
    EXPECT_FALSE(music.LoadMusicIntroLoop(1, "music/intro", "music/other", true));  // rates differ
    ASSERT_TRUE(music.LoadMusicIntroLoop(0, "music/intro", "music/loop", true));
    music.PlayMusic(0, 0, false);
    const auto out = Render(44100);  // 0.1 s intro, then 0.2 s loops over a second
    EXPECT_TRUE(music.IsPlaying(0));
    // The first 4000 frames lie within the intro, which lasts 0.1 s or 4410 frames.
    EXPECT_NEAR(Peak(std::vector<int16_t>(out.begin(), out.begin() + 2 * 4000)), 8192, 400);
    // Frame 40000 is about 0.9 s in, well after the loop has begun to repeat.
    EXPECT_NEAR(Peak(out, 2 * 40000), 16384, 400);

    // Full volume falls to 0.4 and then to silence, so the songs stop on the second update.
    music.FadeOutAll(true, 0.6);
    music.Update();
    EXPECT_TRUE(music.IsPlaying(0));
    music.Update();
    EXPECT_FALSE(music.IsPlaying(0));
}

}  // namespace
}  // namespace Brio
