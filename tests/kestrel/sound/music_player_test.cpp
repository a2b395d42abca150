// The music player over the real music interface (SDL's dummy audio, mixed by hand): order, fades, playlists.
#include "kestrel/sound/music_player.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/bass_music_interface.h"
#include "framework/sound/dsound_manager.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "platform/random.h"
#include "sound_gen.h"
#include "support/scratch_folder.h"

namespace quill::kestrel {
namespace {

// Remembers the file of every song it registers.
class NamedMusic : public Brio::BassMusicInterface {
public:
    NamedMusic() : Brio::BassMusicInterface(reinterpret_cast<void*>(1)) {}
    // The name is noted after the real interface has loaded the song, so the list holds successful
    // loads in the order of their start. The tests read the playing order from it.
    bool LoadMusic(int32_t id, const std::string& file_name) override {
        const bool loaded = Brio::BassMusicInterface::LoadMusic(id, file_name);
        if (loaded) files.push_back(file_name);
        return loaded;
    }
    std::vector<std::string> files;
};

// Gives the player the real sound and music objects through the host interface. The pointers are
// empty until SetUp fills them and again once TearDown has reset them.
class PlayerHost : public Brio::ImageHost {
public:
    Brio::SoundManager* GetSoundManager() override { return sounds.get(); }
    Brio::MusicInterface* GetMusicInterface() override { return music.get(); }
    std::unique_ptr<Brio::DSoundManager> sounds;
    std::unique_ptr<NamedMusic> music;
};

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown.
        old_folder_ = std::filesystem::current_path();
        std::filesystem::create_directories(temp_.at("data"));
        // Playlists and tracks are named by relative paths such as "music/a.ogg", which are looked
        // up from this folder.
        ASSERT_EQ(chdir(temp_.at("data").c_str()), 0);
        Brio::SetAppDataFolder(temp_.at("user"));
        ResetPakInterface();
        // Paths looked up before the change of folder must not answer for the new one.
        platform::os::reset_path_cache();
        host_.sounds = std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false);
        host_.music = std::make_unique<NamedMusic>();
        // The output must not run by itself, so that tracks move on only when play_out() mixes
        // them and the tests do not depend on time.
        platform::audio::set_output_running(false);
        Brio::ImageHost::SetProcessHost(&host_);
        reset_sound_state();
        // The three files hold the same short tone. The tests tell them apart by name alone.
        for (const char* name : {"a", "b", "c"})
            temp_.put(std::string("data/music/") + name + ".ogg",
                      sound_gen::OggVorbis(sound_gen::Tone(440, 0.05, 22050, 2, 0.5), 2, 22050));
    }
    void TearDown() override {
        // The player goes first, because it lets go of its tracks when destroyed and needs the
        // host and the music interface for that. The host is then withdrawn before its objects are
        // freed, so that nothing can reach them through it.
        player_.reset();
        reset_sound_state();
        Brio::ImageHost::SetProcessHost(nullptr);
        host_.music.reset();
        host_.sounds.reset();
        platform::audio::set_output_running(true);
        std::filesystem::current_path(old_folder_);
    }

    // The player is made on first use, after SetUp has put the host in place. Later calls within a
    // test return the same one.
    MusicPlayer& music_player() {
        if (!player_) player_ = std::make_unique<MusicPlayer>();
        return *player_;
    }
    // Mixes until every track has played out (the tracks last 50 ms).
    void play_out() {
        // Room for 8192 stereo frames, two samples each. Four rounds mix 32768 frames, which is
        // about 170 ms even at 192 kHz and so well past the end of a 50 ms track.
        std::vector<int16_t> out(2 * 8192);
        for (int i = 0; i < 4; ++i) platform::audio::output_mixer()->render(out.data(), 8192);
    }
    // Runs the music interface's fades to their end.
    void fade_all() {
        for (int i = 0; i < 1000; ++i) host_.music->Update();
    }
    std::vector<std::string>& started() { return host_.music->files; }

    sunvale_test::ScratchFolder temp_;
    std::filesystem::path old_folder_;
    // Declared before player_, so it is destroyed after the player.
    PlayerHost host_;
    std::unique_ptr<MusicPlayer> player_;
};

TEST_F(MusicPlayerTest, ACrLfPlaylistPlaysInOrderSkippingEmptyLinesAndWrapsAround) {
    // The text mixes the cases on purpose: lines ending in CR LF, one empty line of each kind, and
    // a last line without any ending. Neither the CR nor an empty name may end up in the track
    // list.
    temp_.put("data/music/menu_list.txt", "music/a.ogg\r\n\r\nmusic/b.ogg\r\n\nmusic/c.ogg");
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("music/menu_list.txt"));
    EXPECT_EQ(player.tracks(), (std::vector<std::string>{"music/a.ogg", "music/b.ogg", "music/c.ogg"}));
    EXPECT_EQ(player.playlist_name(), "music/menu_list.txt");

    player.play();
    ASSERT_NE(player.current_id(), -1);
    // Each round lets the current track end, and the update then starts the next: b, c, and a
    // again after the end of the list. The first track was started by play().
    for (int i = 0; i < 3; ++i) {
        play_out();
        player.update();
        ASSERT_NE(player.current_id(), -1) << i;
    }
    EXPECT_EQ(started(), (std::vector<std::string>{"music/a.ogg", "music/b.ogg", "music/c.ogg", "music/a.ogg"}));
    EXPECT_EQ(player.current_index(), 0);
    // Every start took a new id; the ended ones were let go.
    EXPECT_EQ(player.current_id(), 3);
    EXPECT_EQ(host_.music->FindSong(0), nullptr);
    EXPECT_EQ(host_.music->FindSong(1), nullptr);
}

TEST_F(MusicPlayerTest, LongLinesArriveInPiecesOfTheLineBuffer) {
    // A piece holds at most 1023 characters, so the 1100 are split into 1023 and 77. The second
    // piece ends at the line break, and the following line is read as usual.
    const std::string long_name(1100, 'x');
    temp_.put("data/list.txt", long_name + "\nmusic/a.ogg\r\n");
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("list.txt"));
    EXPECT_EQ(player.tracks(), (std::vector<std::string>{std::string(1023, 'x'), std::string(77, 'x'), "music/a.ogg"}));
}

TEST_F(MusicPlayerTest, AMissingPlaylistKeepsTheOldOneAndItsTrack) {
    temp_.put("data/list.txt", "music/a.ogg\n");
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("list.txt"));
    player.play();
    const int32_t id = player.current_id();
    // A list that cannot be opened must change nothing: the name, the tracks and the playing track
    // are all still those of list.txt.
    EXPECT_FALSE(player.load_playlist("missing.txt"));
    EXPECT_EQ(player.playlist_name(), "list.txt");
    EXPECT_EQ(player.tracks().size(), 1u);
    EXPECT_EQ(player.current_id(), id);
    EXPECT_TRUE(is_music_playing(id));
}

TEST_F(MusicPlayerTest, PlayWhilePlayingCrossFadesAndTheFadedTrackIsLetGoOnceSilent) {
    temp_.put("data/list.txt", "music/a.ogg\nmusic/b.ogg\n");
    MusicPlayer& player = music_player();
    player.set_fade_out_speed(0.25);
    ASSERT_TRUE(player.load_playlist("list.txt"));
    player.play();
    const int32_t first = player.current_id();
    // A second play() moves on to the next track at once. The first stays registered while it
    // fades out, so for a while both exist under different ids.
    player.play();
    EXPECT_EQ(player.current_index(), 1);
    EXPECT_NE(player.current_id(), first);
    ASSERT_NE(host_.music->FindSong(first), nullptr);
    // The fade speed is given as a positive number and reaches the song as a negative volume step.
    EXPECT_DOUBLE_EQ(host_.music->FindSong(first)->mVolumeStep, -0.25);

    fade_all();
    // Fading happens in the music interface, but the silent song is removed by the player's own
    // update.
    player.update();
    EXPECT_EQ(host_.music->FindSong(first), nullptr);
    EXPECT_NE(host_.music->FindSong(player.current_id()), nullptr);
}

TEST_F(MusicPlayerTest, ANewListContinuesAfterThePreviousIndexAndStopStartsOver) {
    temp_.put("data/one.txt", "music/a.ogg\nmusic/b.ogg\nmusic/c.ogg\n");
    temp_.put("data/two.txt", "music/c.ogg\nmusic/b.ogg\nmusic/a.ogg\n");
    temp_.put("data/short.txt", "music/b.ogg\n");
    MusicPlayer& player = music_player();
    // One step of the walk below: the list to load, whether to stop before loading, and the track
    // that play() must then start.
    struct Step {
        const char* list;
        bool stopFirst;
        const char* expected;
    };
    // The player stands at index 0 of one.txt; each step loads a list and calls play.
    const Step steps[] = {
        {"two.txt", false, "music/b.ogg"},    // index 1 of the new list
        {"two.txt", false, "music/a.ogg"},    // index 2
        {"short.txt", false, "music/b.ogg"},  // past the end: from 0
        {"one.txt", true, "music/a.ogg"},     // after stop: from 0
    };
    ASSERT_TRUE(player.load_playlist("one.txt"));
    player.play();
    // The index is carried from list to list: 0 in one.txt, then 1 and 2 in two.txt. The next
    // would be 3, which short.txt does not have, so it starts at 0. The last step would go on to
    // index 1, "music/b.ogg", if stop() had not reset the position.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.list);
        if (step.stopFirst) player.stop();
        // Checks the stopped steps only; in the others the player may well be playing.
        EXPECT_FALSE(player.is_playing() && step.stopFirst);
        ASSERT_TRUE(player.load_playlist(step.list));
        player.play();
        EXPECT_EQ(started().back(), step.expected);
    }
}

TEST_F(MusicPlayerTest, OneTrackRestartsAndSuspendingHoldsEverything) {
    temp_.put("data/list.txt", "music/a.ogg\n");
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("list.txt"));
    player.play();
    play_out();
    // With one track the next index wraps round to the same file. It is loaded afresh under id 1
    // instead of being rewound.
    player.update();
    EXPECT_EQ(started(), (std::vector<std::string>{"music/a.ogg", "music/a.ogg"}));
    const int32_t second = player.current_id();
    EXPECT_EQ(second, 1);

    player.suspend();
    EXPECT_TRUE(player.is_suspended());
    play_out();
    // While suspended, an update neither replaces the ended track nor lets go of the earlier one
    // with id 0. Both are made up for in the first update after resume().
    player.update();
    EXPECT_EQ(player.current_id(), second);  // not replaced
    EXPECT_NE(host_.music->FindSong(0), nullptr);
    player.resume();
    play_out();
    player.update();
    EXPECT_EQ(started().size(), 3u);
    EXPECT_EQ(host_.music->FindSong(0), nullptr);
}

TEST_F(MusicPlayerTest, RandomOrderDrawsFromTheEffectsRunAndOtherModesChooseNothing) {
    temp_.put("data/list.txt", "music/a.ogg\nmusic/b.ogg\nmusic/c.ogg\n");
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("list.txt"));
    player.set_order_mode(1);
    // The draws are worked out first and the generator is then seeded again, so the player must
    // meet the same run. Each play() takes one draw, and its remainder by 3 is the index. The same
    // track may come twice in a row.
    platform::effects_srand(77);
    std::vector<int32_t> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(platform::effects_rand() % 3);
    platform::effects_srand(77);
    // The game's own generator is seeded, asked once and seeded again. If choosing tracks took
    // numbers from it, the draw after the loop would differ from game_draw.
    platform::srand(5);
    const int game_draw = platform::rand();
    platform::srand(5);
    std::vector<int32_t> chosen;
    for (int i = 0; i < 6; ++i) {
        player.play();
        chosen.push_back(player.current_index());
    }
    EXPECT_EQ(chosen, expected);
    EXPECT_EQ(platform::rand(), game_draw) << "the game's run is not moved";

    // With this mode play() still fades out the current track but chooses no other, so the id
    // becomes -1.
    player.set_order_mode(2);
    player.play();
    EXPECT_EQ(player.current_id(), -1);  // faded out, nothing after it
}

TEST_F(MusicPlayerTest, WithoutASoundDeviceNothingStartsAndStopNowLeavesNoTrack) {
    temp_.put("data/list.txt", "music/a.ogg\n");
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("list.txt"));
    // Without a host there is no music interface to load into. The player still counts as playing,
    // because that follows the call to play(), while the id of -1 shows that no track was started.
    Brio::ImageHost::SetProcessHost(nullptr);
    player.play();
    EXPECT_TRUE(player.is_playing());
    EXPECT_EQ(player.current_id(), -1);

    Brio::ImageHost::SetProcessHost(&host_);
    player.play();
    const int32_t id = player.current_id();
    ASSERT_NE(id, -1);
    // Unlike a fade, this silences the track at once and gives up its id, so the test keeps the id
    // in a variable to look the song up afterwards.
    player.stop_now();
    EXPECT_EQ(player.current_id(), -1);
    EXPECT_FALSE(is_music_playing(id));
    player_.reset();  // the stopped track is let go with the player
    EXPECT_EQ(host_.music->FindSong(id), nullptr);
}

TEST_F(MusicPlayerTest, TheSampleMenuListPlaysFromTheProgramsFolder) {
    ASSERT_EQ(chdir((std::string(SUNVALE_TEST_DATA) + "/../../data").c_str()), 0);
    // The folder has changed once more since SetUp, so the remembered paths have to be dropped
    // again.
    platform::os::reset_path_cache();
    MusicPlayer& player = music_player();
    ASSERT_TRUE(player.load_playlist("data/music/menu_list.txt"));
    ASSERT_EQ(player.tracks(), (std::vector<std::string>{"data/music/menu_theme.ogg"}));
    player.play();
    EXPECT_NE(player.current_id(), -1);
    EXPECT_TRUE(is_music_playing(player.current_id()));
}

}  // namespace
}  // namespace quill::kestrel
