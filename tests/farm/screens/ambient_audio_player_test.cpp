// The soundscape player: the sequence over numbered entries with pauses and unplayable files,
// random starts and their log lines, what it writes back into its document, rebuilding,
// stopping, and the designer's captions of the entries.
#include "farm/screens/ambient_audio_player.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../kestrel/log_capture.h"
#include "../sound_host.h"
#include "framework/sound/music_interface.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/mixer.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_view_holder.h"
#include "sound_gen.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace {

// Names the property document that SetUp creates and TearDown erases, so every test starts from an
// empty one. The numbered entries are child nodes of kAmbient: set_entry(3, ...) writes to
// ".../ambient/audio.3".
constexpr char kManager[] = "ambients_farm_location_1";
constexpr char kAmbient[] = "root/locations/location_1/farm/ambient";

// Songs by file name: which start, stop and unload, and which still sound. "missing" files do
// not load.
class RecordingMusic : public Brio::MusicInterface {
public:
    // The attempt is counted before the file is refused, so loads covers failures too. A refused
    // id gets no name in files, and looking it up later yields an empty string.
    bool LoadMusic(int32_t id, const std::string& file) override {
        ++loads[file];
        if (file.find("missing") != std::string::npos) return false;
        files[id] = file;
        return true;
    }
    // A song started here has no length and sounds until StopMusic or until the test clears
    // sounding, which is how the tests let a track reach its end.
    void PlayMusic(int32_t id, int32_t /*offset*/, bool no_loop) override {
        played.push_back(files[id]);
        EXPECT_TRUE(no_loop) << "an ambient track plays once";
        sounding.insert(files[id]);
    }
    void StopMusic(int32_t id) override {
        ++stops[files[id]];
        sounding.erase(files[id]);
    }
    void UnloadMusic(int32_t id) override { ++unloads[files[id]]; }
    bool IsPlaying(int32_t id) override { return sounding.count(files[id]) > 0; }

    std::map<int32_t, std::string> files;
    std::map<std::string, int> loads, stops, unloads;
    std::vector<std::string> played;
    std::set<std::string> sounding;
};

class AmbientAudioPlayerTest : public ::testing::Test {
protected:
    // The player opens files relative to the working directory, so the test moves into the scratch
    // folder, where put_sound writes. The old directory has to be read before chdir, or TearDown
    // would have nothing to return to.
    void SetUp() override {
        documents_.create_manager(kManager, "");
        old_folder_ = std::filesystem::current_path();
        ASSERT_EQ(chdir(scratch_.root().c_str()), 0);
        sound_ = std::make_unique<farm_test::SoundHostScope>(&music_);
    }
    // The sound host goes first because it holds a pointer to music_, and the working directory is
    // restored before scratch_ is destroyed with the fixture.
    void TearDown() override {
        sound_.reset();
        std::filesystem::current_path(old_folder_);
        documents_.erase(kManager);
    }
    // get_string with a default makes sure the property exists, so that find_property has
    // something to return; set_value then replaces a value that was already there. Properties the
    // player watches therefore react within this call.
    static void set(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, kManager);
        holder.get_string(key, value);
        holder.node()->find_property(key)->set_value(value);
    }
    static void set_entry(int n, const std::string& key, const std::string& value) {
        set(std::string(kAmbient) + "/audio." + std::to_string(n), key, value);
    }
    // Reads through a fresh holder, so the result is what stands in the document and not a copy
    // kept by the player. "(none)" tells an absent property from an empty one.
    static std::string value(const std::string& node, const std::string& key) {
        quill::kestrel::KestrelPropertyHolder holder(node, kManager);
        const quill::properties::Property* property = holder.node()->find_property(key);
        return property ? property->value() : "(none)";
    }
    // The name carries folder and extension, while an entry's path leaves out both "data/" and
    // ".wav": the file for "sounds/bird" is put as "sounds/bird.wav".
    void put_sound(const std::string& name, double seconds) {
        scratch_.put("data/" + name, sound_gen::Wave(sound_gen::Tone(440, seconds, 22050, 1, 0.5), 1, 22050));
    }

    sunvale_test::PropertyDocuments documents_;
    sunvale_test::ScratchFolder scratch_;
    std::filesystem::path old_folder_;
    RecordingMusic music_;
    std::unique_ptr<farm_test::SoundHostScope> sound_;
};

TEST(AmbientInterval, ReadsMinimumAndMaximumAroundTheSemicolon) {
    // Spaces around the numbers are skipped and unreadable text counts as 0. Without a semicolon
    // the single number is the minimum and the maximum stays 0, so "5" gives a minimum above its
    // maximum.
    const struct {
        const char* text;
        float low, high;
    } cases[] = {{"0; 0", 0, 0}, {"2; 2", 2, 2}, {" 1.5 ;  3", 1.5f, 3}, {"5", 5, 0}, {"", 0, 0}, {"x; 4", 0, 4}};
    for (const auto& c : cases) {
        const auto [low, high] = sun_vale::parse_interval(c.text);
        EXPECT_FLOAT_EQ(low, c.low) << c.text;
        EXPECT_FLOAT_EQ(high, c.high) << c.text;
    }
}

TEST_F(AmbientAudioPlayerTest, ASequencePlaysTheEntriesUpToTheFirstGapInTurnAfterTheirPauses) {
    set(kAmbient, "type", "loop");  // not a schedule: written back as "sequence"
    set_entry(1, "path", "music/a.ogg");
    set_entry(1, "type", "music");
    set_entry(2, "path", "music/missing.ogg");
    set_entry(2, "type", "music");
    set_entry(3, "path", "music/b.ogg");
    set_entry(3, "type", "music");
    set_entry(3, "pause", "1");
    // There is no entry 4, so the count stops at 3 and this entry is neither loaded nor played,
    // although it is complete.
    set_entry(5, "path", "music/e.ogg");
    set_entry(5, "type", "music");

    sun_vale::AmbientAudioPlayer player(kAmbient, kManager);
    EXPECT_TRUE(music_.played.empty()) << "nothing before start";
    player.start();
    EXPECT_EQ(value(kAmbient, "type"), "sequence");
    EXPECT_EQ(value(kAmbient, "audio_count"), "3") << "counting stops at the gap";
    EXPECT_EQ(music_.played, std::vector<std::string>{"data/music/a.ogg"}) << "the first plays at start";

    player.update(0.5f);
    EXPECT_EQ(music_.played.size(), 1u) << "a sounds on";
    // Ends track a. The next update moves on to entry 2, which cannot play, and the one after that
    // reaches entry 3; the player takes one entry per update and does not skip ahead within one.
    music_.sounding.clear();
    player.update(0.5f);
    EXPECT_EQ(music_.played.size(), 1u) << "the missing track plays nothing";
    player.update(0.5f);
    ASSERT_EQ(music_.played.size(), 2u) << "an unplayable entry ends at once; pause 0";
    EXPECT_EQ(music_.played.back(), "data/music/b.ogg");

    // Two updates of 0.5 s add up to b's pause of 1 s and still play nothing; the third starts a
    // again. Its second start reuses the song already loaded, hence the single load.
    music_.sounding.clear();
    player.update(0.5f);
    player.update(0.5f);
    EXPECT_EQ(music_.played.size(), 2u) << "b's pause of a second";
    player.update(0.5f);
    ASSERT_EQ(music_.played.size(), 3u);
    EXPECT_EQ(music_.played.back(), "data/music/a.ogg") << "the list wraps; entry 5 never plays";
    EXPECT_EQ(music_.loads["data/music/a.ogg"], 1) << "each file loads once per player";
    EXPECT_EQ(music_.loads.count("data/music/e.ogg"), 0u);
}

TEST_F(AmbientAudioPlayerTest, RandomEntriesStartAtTheirDrawnTimesAndLogEachStart) {
    put_sound("sounds/bird.wav", 0.05);
    set(kAmbient, "type", "random");
    set_entry(1, "path", "sounds/bird");
    // Equal ends leave nothing to chance: the first start is due at exactly 2 s. Entry 2 is due at
    // 100 s, far beyond the 2.5 s this test runs, so the log holds entry 1 alone.
    set_entry(1, "start_delay_interval", "2; 2");
    set_entry(2, "path", "sounds/bird");
    set_entry(2, "start_delay_interval", "100; 100");
    set_entry(2, "time_interval", "0; 0");
    set_entry(1, "time_interval", "0; 0");
    sunvale_test::ScratchFolder log_folder;
    // Capturing begins before the player exists, so the empty text after the first update also
    // covers construction and start.
    kestrel_test::LogCapture log(log_folder);

    sun_vale::AmbientAudioPlayer player(kAmbient, kManager);
    player.start();
    EXPECT_EQ(value(std::string(kAmbient) + "/audio.1", "type"), "sound") << "an entry without type is a sound";
    player.update(1.5f);
    EXPECT_EQ(log.text(), "") << "nothing plays before its time";
    // The clock now reads 2, then 2.25 and 2.5. Each line gives the start time that came due and
    // then the next one, the clock plus the drawn pause of 0: the second line has 2 from the line
    // before and 2.25 from the clock. All steps are exact in binary, so the printed numbers are
    // too.
    player.update(0.5f);
    player.update(0.25f);
    player.update(0.25f);
    EXPECT_EQ(log.text(),
              "[Main.AmbientAudioPlayer] Playing sounds/bird, time: 2, next_time: 2\n"
              "[Main.AmbientAudioPlayer] Playing sounds/bird, time: 2, next_time: 2.25\n"
              "[Main.AmbientAudioPlayer] Playing sounds/bird, time: 2.25, next_time: 2.5\n")
        << "\"0; 0\" starts again on every update, whether or not the last one still sounds";
}

TEST_F(AmbientAudioPlayerTest, AChangedCountOrASecondStartRebuildsTheEntriesInsteadOfAddingToThem) {
    for (int n = 1; n <= 2; ++n) {
        set_entry(n, "path", "music/" + std::to_string(n) + ".ogg");
        set_entry(n, "type", "music");
    }
    sun_vale::AmbientAudioPlayer player(kAmbient, kManager);
    player.start();
    ASSERT_EQ(player.entry_count(), 2u);

    set(kAmbient, "audio_count", "1");
    // The count is checked without an update in between: writing audio_count rebuilds the list at
    // once. The rebuilt sequence begins again with entry 1, so the two plays are both of 1.ogg.
    EXPECT_EQ(player.entry_count(), 1u);
    EXPECT_EQ(music_.stops["data/music/1.ogg"], 1) << "the old units are stopped";
    EXPECT_EQ(music_.played.size(), 2u) << "and the new list starts again";
    set(kAmbient, "audio_count", "2");
    player.stop();
    player.start();
    EXPECT_EQ(player.entry_count(), 2u);
    // The plays so far include those of the rebuilds above, so the check compares with this
    // number. A second updater left over from the second start would rebuild twice and add two
    // plays instead of one.
    const std::size_t played = music_.played.size();
    set(kAmbient, "audio_count", "1");
    EXPECT_EQ(player.entry_count(), 1u);
    EXPECT_EQ(music_.played.size(), played + 1) << "one updater, however often started";
}

TEST_F(AmbientAudioPlayerTest, StopSilencesEveryUnitOnceAndLeavesAPlayerThatUpdatesSafely) {
    put_sound("sounds/wind.wav", 0.05);
    set_entry(1, "path", "sounds/wind");
    set_entry(2, "path", "music/theme.ogg");
    set_entry(2, "type", "music");
    auto player = std::make_unique<sun_vale::AmbientAudioPlayer>(kAmbient, kManager);
    player->start();
    // Handles count from 1 after the sound host of SetUp is made, so this holds as long as the
    // test starts no other sound before the wind.
    const int wind = 1;  // the first handle since the sound state was reset
    EXPECT_TRUE(quill::kestrel::is_sound_playing(wind));
    player->update(0.5f);
    EXPECT_TRUE(music_.played.empty()) << "the wind sounds on while the mixer stands";
    // A sound advances as the mixer renders, not as update is called. The buffer holds two samples
    // for each of 8192 frames, which outlast the 0.05 s of wind at any output rate below 163840
    // Hz.
    std::vector<std::int16_t> mix(2 * 8192);
    platform::audio::output_mixer()->render(mix.data(), 8192);
    player->update(0.5f);
    ASSERT_EQ(music_.played.size(), 1u) << "the theme follows the wind";

    player->stop();
    EXPECT_EQ(player->entry_count(), 0u);
    EXPECT_EQ(music_.stops["data/music/theme.ogg"], 1);
    EXPECT_EQ(music_.unloads["data/music/theme.ogg"], 1);
    // The entries are gone by now, so these updates must get by with an empty list and no current
    // entry.
    player->update(0.5f);
    player->update(0.5f);
    EXPECT_EQ(music_.played.size(), 1u) << "a stopped player has no position left to play from";
    player.reset();
    EXPECT_EQ(music_.stops["data/music/theme.ogg"], 1) << "stop, then the destructor: stopped once";
}

TEST_F(AmbientAudioPlayerTest, TheDesignerSeesWhichEntryPlaysByItsBareFileName) {
    set_entry(1, "path", "music/dawn.ogg");
    set_entry(1, "type", "music");
    // Both kinds of slash separate folders, and just the last extension is cut off:
    // "dusk.theme.ogg" becomes "dusk.theme".
    set_entry(2, "path", "music\\old\\dusk.theme.ogg");
    set_entry(2, "type", "music");
    // The style holder has to exist before the player reports its captions, and it is destroyed
    // after the inner block has ended the player's life.
    quill::properties::create_property_wnd_style_holder();
    const std::string first = std::string(kAmbient) + "/audio.1", second = std::string(kAmbient) + "/audio.2";
    {
        sun_vale::AmbientAudioPlayer player(kAmbient, kManager);
        player.start();
        const quill::properties::ViewInfo* playing = quill::properties::holder_style(first);
        const quill::properties::ViewInfo* waiting = quill::properties::holder_style(second);
        ASSERT_TRUE(playing && waiting);
        EXPECT_EQ(playing->caption, "dawn(playing)");
        EXPECT_EQ(playing->first, 0x9600);
        EXPECT_EQ(waiting->caption, "dusk.theme");
        EXPECT_EQ(waiting->first, 0);
        player.stop();
        // The style itself outlives the stop, with its caption emptied, which is why the result
        // can be dereferenced here.
        EXPECT_EQ(quill::properties::holder_style(first)->caption, "") << "a stopped entry shows no caption";
    }
    quill::properties::destroy_property_wnd_style_holder();
}

TEST_F(AmbientAudioPlayerTest, AMissingAmbientIsCreatedEmptyAndStaysSilent) {
    // Nothing has been set below this node. Starting writes the type and a count of 0 into the
    // document, and the update has to cope with a list that has no first entry.
    sun_vale::AmbientAudioPlayer player("root/locations/nowhere/farm/ambient", kManager);
    player.start();
    player.update(1.0f);
    EXPECT_EQ(player.entry_count(), 0u);
    EXPECT_EQ(value("root/locations/nowhere/farm/ambient", "type"), "sequence");
    EXPECT_EQ(value("root/locations/nowhere/farm/ambient", "audio_count"), "0");
}

}  // namespace
