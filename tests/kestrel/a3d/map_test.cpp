// Maps and the texture cache: loading by name and folder, videos, shared images and their
// uses, reports of missing textures, frames, lookup by name and sprite rectangles.
#include "kestrel/a3d/map.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "../log_capture.h"
#include "a3d_fixtures.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/texture_cache.h"
#include "platform/os/debug_output.h"

using namespace quill;
using namespace quill::kestrel::a3d;
using namespace a3d_test;

namespace {

// Follows a texture name from a map to its image. load_textures prefers a video beside the
// texture; otherwise it asks the shared TextureCache, which calls the loader on a miss and counts
// one use per holder under name and folder. The cache outlives a single test, so uses taken here
// have to be given back, by destroying maps or by calling release. The loader's load counts show
// whether an image was fetched again or shared. Further tests cover frames, name matching and
// sprite corners.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends in a slash because file names are appended to it directly.
        data_ = folder_.root() + "/data/x/";
        std::filesystem::create_directories(data_);
    }
    TextureCache& cache() { return TextureCache::instance(); }

    sunvale_test::ScratchFolder folder_;
    std::string data_;
    FakeLoader loader_;
};

}  // namespace

TEST_F(MapTest, LoadsTheTextureWithoutItsExtensionFromTheFolder) {
    // Registered without extension, since that is how the loader is asked: "wall.png" becomes
    // data_ + "wall".
    loader_.add(data_ + "wall", 8, 4);
    Map map;
    map.set_texture_name("wall.png");
    map.load_textures(loader_, data_, report_to_log);
    ASSERT_TRUE(map.image());
    EXPECT_EQ(map.image()->GetWidth(), 8);
    EXPECT_EQ(map.texture_name(), "wall");
    EXPECT_EQ(map.folder(), data_);
    EXPECT_TRUE(map.video_name().empty());
    EXPECT_EQ(loader_.loads[data_ + "wall"], 1);
    EXPECT_EQ(cache().uses("wall", data_), 1);
}

TEST_F(MapTest, AVideoBesideTheTextureTakesItsPlace) {
    // With a kit in scope videos can be opened. The next test has none and falls back to the still
    // image.
    FakeVideoKit kit;
    sunvale_test::write_bytes(data_ + "wall.ogv", "clip");
    sunvale_test::write_bytes(data_ + "sea_Loop.ogv", "clip");
    Map once, looping;
    once.set_texture_name("wall.png");
    looping.set_texture_name("sea_Loop.jpg");
    looping.set_video_flag(true);
    once.load_textures(loader_, data_, report_to_log);
    EXPECT_EQ(once.video_name(), "wall.ogv");
    // kit.last is the video opened most recently, so these checks must come before the second map
    // loads.
    EXPECT_EQ(kit.last->path, data_ + "wall.ogv");
    EXPECT_EQ(kit.last->play_mode, video_play_once);
    EXPECT_FALSE(kit.last->flag);
    EXPECT_TRUE(once.shows_video());
    looping.load_textures(loader_, data_, report_to_log);
    EXPECT_EQ(kit.last->play_mode, video_play_looping);
    EXPECT_TRUE(kit.last->flag);
    // Videos never go through the cache.
    EXPECT_TRUE(loader_.loads.empty());
    EXPECT_EQ(cache().uses("wall", data_), 0);
}

TEST_F(MapTest, WithoutAVideoKitTheStillTextureStandsIn) {
    sunvale_test::write_bytes(data_ + "wall.ogv", "clip");
    loader_.add(data_ + "wall", 2, 2);
    Map map;
    map.set_texture_name("wall.png");
    map.load_textures(loader_, data_, report_to_log);
    // The name is kept although no video opened, so a filled video_name does not mean that a video
    // is showing; shows_video tells that.
    EXPECT_EQ(map.video_name(), "wall.ogv");
    EXPECT_FALSE(map.shows_video());
    ASSERT_TRUE(map.image());
    EXPECT_TRUE(map.controllers().empty());
}

TEST_F(MapTest, MapsOfOneNameShareOneImageUntilReleasedTwice) {
    loader_.add(data_ + "wall", 2, 2);
    auto first = std::make_unique<Map>();
    auto second = std::make_unique<Map>();
    first->set_texture_name("wall.png");
    // The extension is no part of the cache key, so "wall.tga" finds the image loaded for
    // "wall.png" and the loader runs once.
    second->set_texture_name("wall.tga");
    first->load_textures(loader_, data_, report_to_log);
    second->load_textures(loader_, data_, report_to_log);
    EXPECT_EQ(first->image().get(), second->image().get());
    EXPECT_EQ(loader_.loads[data_ + "wall"], 1);
    EXPECT_EQ(cache().uses("wall.bmp", data_), 2);
    first.reset();
    EXPECT_EQ(cache().uses("wall", data_), 1);
    {
        // Copies count their own use; replacing the image gives back no use it did not take.
        Map copy(*second);
        Map assigned;
        assigned = copy;
        // second, copy and assigned hold one use each.
        EXPECT_EQ(cache().uses("wall", data_), 3);
        // This image comes from the caller, not the cache. assigned gives up its use and must not
        // release another when destroyed, so once copy is gone too the count is 1.
        assigned.replace_texture("wall", boost::make_shared<Brio::MemoryImage>(nullptr));
    }
    EXPECT_EQ(cache().uses("wall", data_), 1);
    second.reset();
    EXPECT_EQ(cache().uses("wall", data_), 0);
    Map again;
    again.set_texture_name("wall");
    again.load_textures(loader_, data_, report_to_log);
    // At 0 uses the cache forgot the image, so the loader is asked a second time.
    EXPECT_EQ(loader_.loads[data_ + "wall"], 2);
}

TEST_F(MapTest, MissingTexturesAreReportedByMode) {
    kestrel_test::LogCapture log(folder_);
    std::vector<std::string> boxes;
    // The sink refers to the local boxes, so the previous one must be put back before the test
    // ends.
    platform::os::DebugSink previous = platform::os::set_debug_sink([&](const std::string& t) { boxes.push_back(t); });
    bool counted = true;
    EXPECT_FALSE(cache().acquire("gone.png", data_, loader_, report_to_log, &counted));
    // counted tells the caller whether a use was taken, and so whether a release is owed. It
    // starts as true to show that acquire really clears it.
    EXPECT_FALSE(counted);
    EXPECT_NE(log.text().find("File :" + data_ + "gone not found!"), std::string::npos);
    EXPECT_TRUE(boxes.empty());

    EXPECT_FALSE(cache().acquire("lost", data_, loader_, report_in_box, &counted));
    EXPECT_FALSE(counted);
    std::string shown;
    // The text may arrive in several pieces, so they are joined before searching.
    for (const std::string& text : boxes) shown += text;
    EXPECT_NE(shown.find("File :" + data_ + "lost not found!"), std::string::npos);
    EXPECT_NE(shown.find("Error"), std::string::npos);
    platform::os::set_debug_sink(previous);

    // Other modes keep the empty image as an entry without saying anything.
    EXPECT_FALSE(cache().acquire("quiet", data_, loader_, report_nothing, &counted));
    EXPECT_TRUE(counted);
    EXPECT_EQ(cache().uses("quiet", data_), 1);
    // Finds the stored empty entry: the loader is not asked again, but a second use is taken,
    // hence the two releases below.
    EXPECT_FALSE(cache().acquire("quiet", data_, loader_, report_nothing));
    EXPECT_EQ(loader_.loads[data_ + "quiet"], 1);
    cache().release("quiet", data_);
    cache().release("quiet", data_);
    // An empty name takes no use, even in the mode that keeps missing images as entries.
    EXPECT_FALSE(cache().acquire("", data_, loader_, report_nothing, &counted));
    EXPECT_FALSE(counted);
}

namespace {

// Holds every load until two have started, so two threads miss the cache together.
class GateLoader : public AnimationLoaderBase {
public:
    boost::shared_ptr<Brio::Image> load_image(const std::string&) override {
        std::unique_lock<std::mutex> lock(lock_);
        ++waiting_;
        changed_.notify_all();
        // Waits until both threads are inside a load, so the cache must not hold its own lock
        // while loading or the second could never arrive. waiting_ is never lowered, so later
        // loads pass straight through.
        changed_.wait(lock, [this] { return waiting_ >= 2; });
        // Each load makes a new image, so equal pointers in the test show that one result was kept
        // and given to both threads.
        return boost::make_shared<Brio::MemoryImage>(nullptr);
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int waiting_ = 0;
};

}  // namespace

TEST_F(MapTest, TwoThreadsLoadingOneTextureCountBothHolders) {
    GateLoader loader;
    boost::shared_ptr<Brio::Image> a, b;
    std::thread first([&] { a = cache().acquire("tile", data_, loader, report_nothing); });
    std::thread second([&] { b = cache().acquire("tile", data_, loader, report_nothing); });
    first.join();
    second.join();
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache().uses("tile", data_), 2);
    cache().release("tile", data_);
    EXPECT_EQ(cache().uses("tile", data_), 1);
    cache().release("tile", data_);
}

TEST_F(MapTest, FramesLoadEachImageAndIgnoreIndicesOutside) {
    loader_.add(data_ + "f0", 4, 4);
    loader_.add(data_ + "f1", 6, 6);
    Map map;
    // No image is registered for "sheet": with frames present, the map's image comes from the
    // current frame, which starts at 0.
    map.set_texture_name("sheet");
    map.frames().resize(2);
    map.frames()[0].name = "f0.png";
    map.frames()[1].name = "f1.png";
    map.load_textures(loader_, data_, report_to_log);
    ASSERT_EQ(map.frame_images().size(), 2u);
    EXPECT_EQ(map.image(), map.frame_images()[0]);
    map.set_frame(1);
    EXPECT_EQ(map.image(), map.frame_images()[1]);
    // Indices outside 0..1 are neither clamped nor wrapped; frame 1 and its image stay.
    for (int bad : {2, -1, 1000}) {
        map.set_frame(bad);
        EXPECT_EQ(map.frame_index(), 1);
        EXPECT_EQ(map.image(), map.frame_images()[1]);
    }
    // A map with frames never matches a texture name.
    EXPECT_FALSE(map.replace_texture("sheet", nullptr));
    EXPECT_EQ(cache().uses("f1", data_), 1);
}

TEST(Map, TextureNamesMatchIgnoringCaseAndExtension) {
    Map map;
    map.set_texture_name("Grass.PNG");
    auto image = boost::make_shared<Brio::MemoryImage>(nullptr);
    EXPECT_TRUE(map.replace_texture("grass", image));
    EXPECT_EQ(map.find_texture("GRASS.png"), image);
    // Both names carry an extension here, so png and jpg must agree. The extension is ignored when
    // one side has none.
    EXPECT_FALSE(map.find_texture("grass.jpg"));
    EXPECT_FALSE(map.replace_texture("grasses", nullptr));
    // A loaded file names its textures without the extension; a caller may still give one.
    Map loaded;
    loaded.set_texture_name("price_text");
    EXPECT_TRUE(loaded.matches_texture("PRICE_TEXT.PNG"));
    EXPECT_FALSE(loaded.matches_texture("price_text_2.png"));
    // A dot of a folder is not an extension.
    Map nested;
    // Cutting this name at its last dot would leave ".", which is why "." must not match below.
    nested.set_texture_name("../tiles/stone");
    EXPECT_TRUE(nested.matches_texture("../TILES/stone"));
    EXPECT_FALSE(nested.matches_texture("."));
}

TEST(Map, SpriteVerticesOfTheCurrentFrame) {
    // Starts with three entries to show that old contents are cleared even when nothing is drawn.
    std::vector<Brio::TriVertex> out(3);
    Map map;
    map.sprite_vertices(out);
    EXPECT_TRUE(out.empty());  // no frames

    // Frames whose images were loaded from a made-up atlas of 64 x 32.
    FakeLoader loader;
    loader.add("atlas", 64, 32);
    map.frames().resize(2);
    map.frames()[0].name = "atlas";
    TextureFrame& part = map.frames()[1];
    part.name = "atlas";
    // A part of 0.25..0.75 by 0.5..1 of the 64 x 32 atlas is 32 x 16 pixels.
    part.left = 0.25f, part.top = 0.5f, part.right = 0.75f, part.bottom = 1;
    part.position = {10, 20};
    // Half of this size shifts the corner from the position, but the extent comes from the texture
    // part: x runs from -10 to 22 and y, negated, from -5 down to -21.
    part.size = {40, 30};
    map.load_textures(loader, "", report_nothing);

    map.sprite_vertices(out);
    ASSERT_EQ(out.size(), 6u);
    // Frame 0 covers the whole atlas, centred on the origin with y up: half of 64 and half of 32.
    // Vertices 0 and 3 are opposite corners.
    EXPECT_EQ(out[0].x, -32.f);
    EXPECT_EQ(out[0].y, 16.f);
    EXPECT_EQ(out[3].x, 32.f);
    EXPECT_EQ(out[3].y, -16.f);
    EXPECT_EQ(out[3].u, 1.f);
    EXPECT_EQ(out[3].v2, 1.f);

    map.set_frame(1);
    map.sprite_vertices(out);
    ASSERT_EQ(out.size(), 6u);
    // x0 = 10 - 20, y0 = 20 - 15; the stored part is 32 x 16 pixels.
    const float expected[6][4] = {{-10, -5, 0.25f, 0.5f}, {22, -5, 0.75f, 0.5f}, {-10, -21, 0.25f, 1},
                                  {22, -21, 0.75f, 1},    {-10, -21, 0.25f, 1},  {22, -5, 0.75f, 0.5f}};
    // Six vertices make two triangles that share a diagonal, so 1 equals 5 and 2 equals 4.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].x, expected[i][0]) << i;
        EXPECT_EQ(out[i].y, expected[i][1]) << i;
        EXPECT_EQ(out[i].u, expected[i][2]) << i;
        EXPECT_EQ(out[i].v, expected[i][3]) << i;
        EXPECT_EQ(out[i].u2, out[i].u);
        EXPECT_EQ(out[i].z, 0.f);
    }
}
