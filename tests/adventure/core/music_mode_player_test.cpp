// Music by mode: the order of the songs, the pause between them and the change of mode.
#include "adventure/core/music_mode_player.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/host/image_host.h"
#include "framework/sound/music_interface.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/os/file_system.h"
#include "platform/random.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace {

namespace wt = quill::wander_trail;

// Plays nothing: songs "play" until the test ends them.
class ListeningMusic : public Brio::MusicInterface {
public:
    // Loading succeeds whatever the file holds, which is why the tests can use empty files as
    // songs.
    bool LoadMusic(int32_t id, const std::string& file_name) override {
        files[id] = file_name;
        return true;
    }
    // Logs the name loaded under this id and marks the id as playing. Nothing here ends a song by
    // itself; a test does that by clearing the set.
    void PlayMusic(int32_t id, int32_t, bool) override {
        playing.insert(id);
        played.push_back(files[id]);
    }
    // Only the request is recorded. The id stays in the playing set, so a faded song still counts
    // as playing until the test ends it.
    void FadeOut(int32_t id, bool, double) override { faded.push_back(id); }
    bool IsPlaying(int32_t id) override { return playing.count(id) != 0; }

    std::map<int32_t, std::string> files;
    std::set<int32_t> playing;
    std::vector<std::string> played;
    std::vector<int32_t> faded;
};

// Hands out the address of its own member, so the host must stay alive as long as it is registered
// as the process host.
class MusicHost : public Brio::ImageHost {
public:
    Brio::MusicInterface* GetMusicInterface() override { return &music; }
    ListeningMusic music;
};

// The process host and the sound state are shared by the whole process, so both are set up before
// each test and cleared after it. The destructor body runs while the members still exist, so the
// host is unregistered before it is destroyed.
class MusicModes : public sunvale_test::ScratchFolderTest {
protected:
    MusicModes() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(root());
        Brio::ImageHost::SetProcessHost(&host);
        quill::kestrel::reset_sound_state();
    }
    ~MusicModes() override {
        quill::kestrel::reset_sound_state();
        Brio::ImageHost::SetProcessHost(nullptr);
        platform::os::set_current_folder(previous_);
    }
    void songs(const std::string& mode, const std::vector<int>& numbers) {
        // music_file_path gives song 0 the bare name of the mode and numbers the others: game.ogg,
        // game_1.ogg, game_2.ogg.
        for (int n : numbers) put(wt::music_file_path(mode, n), "");
    }
    void settings(const std::string& mode, const std::string& delay, const std::string& shuffle) {
        quill::kestrel::KestrelPropertyHolder holder("root/common/music/" + mode,
                                                     quill::kestrel::kCommonPropertyManagerId);
        // The returned strings are not used. The calls are made so that the values passed as
        // second argument are found under the mode's path when the player reads its settings.
        holder.get_string("song_delay", delay);
        holder.get_string("random_shuffle", shuffle);
    }
    // Ends the playing song and steps once.
    void end_song_and_step(float seconds = 0.01f) {
        // With the set empty IsPlaying is false for every id, so the update that follows sees the
        // song as ended. Its seconds also count towards the pause between songs.
        host.music.playing.clear();
        player.on_update(seconds);
    }
    // The song numbers played, from their file names.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        // A name without a slash is kept whole, because npos + 1 wraps to 0.
        for (const std::string& file : host.music.played) names.push_back(file.substr(file.rfind('/') + 1));
        return names;
    }

    sunvale_test::PropertyDocuments documents;
    // Members are destroyed in reverse order, so the player goes before the host whose music it
    // used.
    MusicHost host;
    wt::MusicModePlayer player;

private:
    std::string previous_;
};

TEST_F(MusicModes, SongsPlayInFileOrderAgainAndAgain) {
    songs("game", {0, 1, 2});
    player.set_music_mode("game");
    player.on_update(0.01f);
    // The update above starts song 0; three endings then play songs 1 and 2 and wrap round to song
    // 0.
    for (int i = 0; i < 3; ++i) end_song_and_step();
    EXPECT_EQ(played(), (std::vector<std::string>{"game.ogg", "game_1.ogg", "game_2.ogg", "game.ogg"}));
}

TEST_F(MusicModes, ProbingStopsAtTheFirstMissingNumberAndSongZeroMayBeMissing) {
    // Number 2 is missing, so song 3 is never reached. The mode "dark" has no song 0 and starts at
    // 1.
    songs("calm", {0, 1, 3});
    songs("dark", {1, 2});
    player.set_music_mode("calm");
    player.on_update(0.01f);
    for (int i = 0; i < 3; ++i) end_song_and_step();
    EXPECT_EQ(played(), (std::vector<std::string>{"calm.ogg", "calm_1.ogg", "calm.ogg", "calm_1.ogg"}));
    host.music.played.clear();
    player.set_music_mode("dark");
    // The first step ends the song left from "calm" and starts dark_1; the next two play dark_2
    // and dark_1 again.
    end_song_and_step();
    end_song_and_step();
    end_song_and_step();
    EXPECT_EQ(played(), (std::vector<std::string>{"dark_1.ogg", "dark_2.ogg", "dark_1.ogg"}));
}

TEST_F(MusicModes, TheSongDelayPausesBetweenSongsAndTheSameModeChangesNothing) {
    songs("game", {0});
    settings("game", "2", "false");
    player.set_music_mode("game");
    player.on_update(0.01f);
    EXPECT_EQ(played().size(), 1u);
    player.set_music_mode("game");
    // Setting the mode that is already current must not fade its song.
    EXPECT_TRUE(host.music.faded.empty());
    end_song_and_step(1.0f);
    EXPECT_EQ(played().size(), 1u) << "one second of the two";
    // The pause adds up over updates: 1.0 and 1.5 seconds make 2.5, past the delay of 2, so the
    // song starts again.
    player.on_update(1.5f);
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(MusicModes, AChangeOfModeFadesTheSongAndStartsOnceItStopped) {
    songs("game", {0});
    songs("menu", {0});
    player.set_music_mode("game");
    player.on_update(0.01f);
    player.set_music_mode("menu");
    // The fade is asked for by the change of mode itself, before any update.
    EXPECT_EQ(host.music.faded.size(), 1u);
    player.on_update(0.01f);
    EXPECT_EQ(played().size(), 1u) << "the faded song still plays";
    end_song_and_step();
    EXPECT_EQ(played().back(), "menu.ogg");
    player.set_music_mode("");
    end_song_and_step();
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(MusicModes, AShuffledPassNeverStartsWithTheSongThatEndedTheLast) {
    songs("game", {0, 1, 2});
    settings("game", "0", "true");
    player.set_music_mode("game");
    player.on_update(0.01f);
    // The first update and 60 steps give 61 songs, that is 20 full passes of three and the start
    // of another.
    for (int i = 0; i < 60; ++i) end_song_and_step();
    const std::vector<std::string> order = played();
    // Each pass starts at a multiple of three, so the loop compares song 3 with song 2, song 6
    // with song 5, and so on up to song 60 with song 59.
    for (std::size_t pass = 3; pass < order.size(); pass += 3) EXPECT_NE(order[pass], order[pass - 1]) << pass;
}

TEST_F(MusicModes, AModeThatNamesAnotherFolderPlaysNothing) {
    // The file exists so that silence shows the mode name was refused, not merely that no song was
    // found.
    put("data/escape.ogg", "");
    player.set_music_mode("../escape");
    player.on_update(0.01f);
    EXPECT_TRUE(played().empty());
}

}  // namespace
