// Resources loader: steps, shared records, delayed loads, failures, sound users and the releaser.
#include "game_base/resources/resources_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/sound/dsound_manager.h"
#include "game_base/resources/resources_releaser.h"
#include "kestrel/data_folder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/output.h"

namespace quill::kestrel_game {
namespace {

// A short 16-bit mono WAVE file of silence.
std::string silent_wave() {
    // The file comes to 444 bytes: 44 of header and 400 of samples, two for each of the 200.
    const std::uint32_t samples = 200;
    const std::uint32_t data_bytes = samples * 2;
    std::string out;
    // WAVE numbers are little-endian, so the low byte goes first: 436 (0x1B4) is written as B4 01
    // 00 00.
    const auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header and 400 of data, 436 in all.
    u32(36 + data_bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second must agree with the fields around it: 22050 samples of 2 bytes make 44100.
    u32(44100);
    u16(2);
    u16(16);
    out += "data";
    u32(data_bytes);
    out.append(data_bytes, '\0');
    return out;
}

class LoaderSoundHost : public Brio::ImageHost {
public:
    // The host keeps ownership; the result is null before SetUp fills the member and after
    // TearDown resets it.
    Brio::SoundManager* GetSoundManager() override { return sounds.get(); }
    std::unique_ptr<Brio::DSoundManager> sounds;
};

class ResourcesLoaderTest : public ::testing::Test {
protected:
    // The manager is made before the host becomes the process-wide one, so no lookup through the
    // host meets an empty manager.
    void SetUp() override {
        platform::audio::set_output_running(false);
        host.sounds = std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false);
        Brio::ImageHost::SetProcessHost(&host);
        kestrel::reset_sound_state();
        data.png("img/pic.png", 4, 3, 0xFF00FF00u);
        data.png("fonts/glyphs.png", 15, 10, 0xFFFFFFFFu);
        // The three glyph rectangles tile the 15 by 10 picture: they start at x 0, 4 and 9 and are
        // 4, 5 and 6 wide, like the character widths.
        data.write("fonts/small.txt", R"(CreateLayer Main;
LayerSetImage Main "glyphs.png";
LayerSetImageMap Main ("A", "B", "C") ((0, 0, 4, 10), (4, 0, 5, 10), (9, 0, 6, 10));
LayerSetCharWidths Main ("A", "B", "C") (4, 5, 6);
LayerSetAscent Main 10;
)");
        // The same bytes under a second path, so that f2 does not share the record of f1 and can
        // stay delayed while f1 is loaded. small.txt must be written first, as it is read back
        // here.
        data.write("fonts/copy.txt", data_file("fonts/small.txt"));
        data.write("snd/click.wav", silent_wave());
    }
    void TearDown() override {
        kestrel::reset_sound_state();
        // The process-wide pointer is cleared before the manager goes, and it must not outlive the
        // fixture, since it points at a member.
        Brio::ImageHost::SetProcessHost(nullptr);
        host.sounds.reset();
        platform::audio::set_output_running(true);
    }
    std::string data_file(const std::string& name) const { return sunvale_test::file_bytes(data.file(name)); }
    // Appends straight to the walker's list with no folder walk, so a test fixes the order of the
    // steps and can name files that do not exist.
    static void add(ResourcesWalker& walker, std::int32_t type, const std::string& name, const std::string& path,
                    bool delay = false) {
        ResourcesWalker::Resource entry;
        entry.type = type;
        entry.name = name;
        entry.path = path;
        entry.delay_load = delay;
        walker.resources().push_back(entry);
    }

    kestrel_test::DataFolder data;
    LoaderSoundHost host;
};

// Loading is split in two: load_list only takes the entries over, and each load_next then handles
// one of them.
TEST_F(ResourcesLoaderTest, StepsShareRecordsDelayAndDropFailures) {
    ResourcesWalker walker("");
    add(walker, ResourcesWalker::image, "a", "img/pic");
    add(walker, ResourcesWalker::image, "b", "img/pic");
    add(walker, ResourcesWalker::font, "f1", "fonts/small.txt");
    add(walker, ResourcesWalker::font, "f2", "fonts/copy.txt", true);
    add(walker, ResourcesWalker::image, "missing", "img/none");
    add(walker, ResourcesWalker::font, "no_font", "fonts/none.txt");
    add(walker, ResourcesWalker::other, "z_other", "readme.doc");
    ResourcesLoader loader;
    EXPECT_FALSE(loader.load_next()) << "an empty table has no step";
    EXPECT_EQ(loader.loaded_count(), 0);
    loader.load_list(walker);
    EXPECT_TRUE(loader.is_initialised());
    EXPECT_EQ(loader.resource_count(), 7);
    EXPECT_EQ(loader.next_name(), "a");
    EXPECT_FALSE(loader.image("a")) << "no lookup loads before the step";

    // The name is compared before the step, as next_name moves on with it; the two numbers are the
    // totals after it.
    struct Step {
        const char* handled;
        int loaded;
        int count;
    };
    const Step steps[] = {
        {"a", 1, 7},        // loads the shared record
        {"b", 2, 7},        // only counts
        {"f1", 3, 7},       //
        {"f2", 4, 7},       // delayed: counted, not loaded
        {"missing", 4, 6},  // a missing image goes at its step
        {"no_font", 4, 5},  // so does a font whose descriptor fails
        {"z_other", 4, 4},  // and anything the loader has no kind for
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.handled);
        EXPECT_EQ(loader.next_name(), step.handled);
        const bool more = loader.load_next();
        EXPECT_EQ(loader.loaded_count(), step.loaded);
        EXPECT_EQ(loader.resource_count(), step.count);
        // The result tells whether entries remain, not whether the step worked: "missing" fails
        // and still gives true, while the last entry gives false.
        EXPECT_EQ(more, std::string(step.handled) != "z_other");
    }
    // Three entries were dropped after f2, and none of them became the last name.
    EXPECT_EQ(loader.last_name(), "f2");
    EXPECT_FALSE(loader.load_next());

    // Listed as "a" and asked for as "A": lookups ignore case.
    const boost::shared_ptr<Brio::Image> image = loader.image("A");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 4);
    EXPECT_EQ(loader.image("b"), image) << "two names of one path share a record";
    // The cast gives null for another kind of font, and the assertion then stops the test before
    // the pointer is used.
    auto* loaded_font = dynamic_cast<Brio::ImageFont*>(loader.font("f1").get());
    ASSERT_TRUE(loaded_font);
    EXPECT_TRUE(loaded_font->mFontData->mInitialized);

    EXPECT_TRUE(loader.is_delayed("F2"));
    EXPECT_TRUE(loader.font("f2")) << "the first lookup loads a delayed font";
    EXPECT_FALSE(loader.is_delayed("f2"));
    EXPECT_FALSE(loader.font("no_font"));

    // Unloading one name gives it a fresh delayed record; the other name keeps the loaded one.
    loader.unload("a");
    EXPECT_TRUE(loader.is_delayed("a"));
    EXPECT_EQ(loader.image("b"), image);
    // The local image still holds the old picture, so its address cannot be reused and a different
    // pointer proves a second load.
    const boost::shared_ptr<Brio::Image> again = loader.image("a");
    ASSERT_TRUE(again);
    EXPECT_NE(again, image);

    ResourcesWalker::Resource entry;
    ASSERT_TRUE(loader.resource_entry("F1", entry));
    EXPECT_EQ(entry.path, "fonts/small.txt");
    EXPECT_FALSE(loader.resource_entry("missing", entry));

    // Everything again from the start, each name on a record of its own.
    loader.unload_all();
    EXPECT_EQ(loader.loaded_count(), 0);
    EXPECT_EQ(loader.next_name(), "a");
    // The call in the condition does the work; the one that returns false has already handled the
    // last entry.
    while (loader.load_next()) {
    }
    // The three failed entries went in the first pass, so the four left all count: a, b, f1 and
    // the delayed f2.
    EXPECT_EQ(loader.loaded_count(), loader.resource_count());
    EXPECT_NE(loader.image("a"), loader.image("b"));

    loader.clear();
    EXPECT_FALSE(loader.is_initialised());
    EXPECT_EQ(loader.resource_count(), 0);
    EXPECT_EQ(loader.next_name(), "");
}

// The two paths differ by the extension and make two records, yet both get the same sound id. Each
// loaded record is one user of that id, and the manager keeps the sound until the count has gone
// from 2 through 1 to 0.
TEST_F(ResourcesLoaderTest, ASoundOfTwoRecordsGoesWithTheSecond) {
    ResourcesWalker walker("");
    add(walker, ResourcesWalker::sound, "c1", "snd/click");
    add(walker, ResourcesWalker::sound, "c2", "snd/click.wav");
    add(walker, ResourcesWalker::sound, "gone", "snd/none");
    ResourcesLoader loader;
    loader.load_list(walker);
    while (loader.load_next()) {
    }
    EXPECT_EQ(loader.resource_count(), 2) << "a sound that cannot load goes at its step";
    const int id = loader.sound_id("c1");
    ASSERT_NE(id, -1);
    EXPECT_EQ(loader.sound_id("C2"), id);
    EXPECT_EQ(ResourcesLoader::sound_users(id), 2);
    loader.unload("c1");
    EXPECT_EQ(ResourcesLoader::sound_users(id), 1);
    EXPECT_EQ(host.sounds->GetNumSounds(), 1);
    loader.unload("c2");
    EXPECT_EQ(ResourcesLoader::sound_users(id), 0);
    EXPECT_EQ(host.sounds->GetNumSounds(), 0);
    EXPECT_EQ(loader.sound_id("nothing"), -1);
}

// Two loaders on two threads share the process-wide user tables. Run under ThreadSanitizer to
// check the locking; under the other builds it checks that the counts come out right.
TEST_F(ResourcesLoaderTest, TwoThreadsLoadAndDropOneSound) {
    // Each round has a loader of its own, and its destruction at the end of the round gives up the
    // sound. The other thread may be using the same sound at that moment, so loads and releases
    // interleave over 100 rounds.
    const auto work = [] {
        for (int round = 0; round < 50; ++round) {
            ResourcesWalker walker("");
            ResourcesWalker::Resource entry;
            entry.type = ResourcesWalker::sound;
            entry.name = "click";
            entry.path = "snd/click";
            walker.resources().push_back(entry);
            ResourcesLoader loader;
            loader.load_list(walker);
            loader.load_next();
            EXPECT_NE(loader.sound_id("click"), -1);
        }
    };
    std::thread first(work);
    std::thread second(work);
    // Both threads must have ended before the count is read, and destroying a thread object that
    // is still joinable would terminate the process.
    first.join();
    second.join();
    EXPECT_EQ(host.sounds->GetNumSounds(), 0);
}

TEST(ResourcesReleaserTest, OffersUnlockedGroupsLeastRecentlyUsedFirst) {
    // The callback captures these two by reference, so they are declared before the releaser and
    // outlive it; changing accept steers later offers.
    std::vector<std::string> offered;
    bool accept = false;
    ResourcesReleaser releaser(
        [&](const std::string& name) {
            offered.push_back(name);
            return accept;
        },
        1.0f, 300);
    std::uint64_t free_mib = 500;
    releaser.set_memory_query([&free_mib] { return free_mib; });
    // b has the lowest number, 2, but is locked. Of the others, a precedes c both by order of
    // calls and by number, 5 against 9.
    releaser.touch("a", 5);
    releaser.touch("b", 2);
    releaser.lock("b");
    releaser.touch("c", 9);

    releaser.update(1.0f);
    EXPECT_TRUE(offered.empty()) << "enough memory: nothing is offered";

    // 200 is under the constructor's limit of 300, where 500 was above it. The first update used
    // up its period, so it takes two halves to fill the next one of 1.0.
    free_mib = 200;
    releaser.update(0.5f);
    EXPECT_TRUE(offered.empty()) << "the period has not run out";
    releaser.update(0.5f);
    EXPECT_EQ(offered, (std::vector<std::string>{"a", "c"})) << "refused by all: nothing changes";
    EXPECT_EQ(releaser.entry_count(), 3u);

    offered.clear();
    accept = true;
    // A direct call waits for neither the period nor low memory. It stops at the first group
    // accepted, so a goes and c is not offered.
    releaser.release_one();
    EXPECT_EQ(offered, (std::vector<std::string>{"a"}));
    EXPECT_EQ(releaser.entry_count(), 2u);
    offered.clear();
    releaser.release_one();
    EXPECT_EQ(offered, (std::vector<std::string>{"c"}));
    offered.clear();
    releaser.release_one();
    EXPECT_TRUE(offered.empty()) << "the locked group is never offered";
    releaser.unlock_all();
    releaser.release_one();
    EXPECT_EQ(offered, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace quill::kestrel_game
