// A scene's resources: one-bit input masks, the loader that makes them, and the resources
// object's steps, releases and saved set, with a loading thread beside the main one.
#include "adventure/objects/scene_resources_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <thread>

#include "../scene_fixtures.h"
#include "adventure/core/adventure_files.h"
#include "adventure/objects/input_mask_image.h"
#include "adventure/objects/wt_resources_loader.h"
#include "framework/imagelib/image_lib.h"
#include "platform/os/file_system.h"
#include "quill/io/stream.h"
#include "support/scratch_folder.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::scene_test_image;

// A picture becomes one bit per pixel: alpha 1 counts as set just like alpha 255, and the colour
// under it is dropped. The 3 by 2 picture starts as zeros, so pixels 3 and 5, which get no value,
// must come out clear.
TEST(InputMaskImage, EveryAlphaButZeroIsSetAndOutsideIsTransparent) {
    auto picture = scene_test_image(3, 2, 0);
    std::uint32_t* bits = picture->GetBits();
    bits[0] = 0x00FFFFFFu;  // clear however bright
    bits[1] = 0x01000000u;
    bits[2] = 0xFF000000u;
    bits[4] = 0x80123456u;
    picture->mPath = "door_input";
    picture->MarkBitsChanged();
    wt::InputMaskImage mask;
    mask.build(*picture);
    EXPECT_EQ(mask.GetWidth(), 3);
    EXPECT_EQ(mask.mPath, "door_input");
    const bool expected[6] = {false, true, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        // Pixels are counted row by row, so i = 4 is column 1, row 1, the one filled with
        // 0x80123456.
        const Brio::Color pixel = mask.GetPixel(i % 3, i / 3);
        EXPECT_EQ(pixel.mAlpha, expected[i] ? 255 : 0) << i;
        EXPECT_EQ(pixel.mRed + pixel.mGreen + pixel.mBlue, 0) << i;
    }
    for (const auto& outside : {std::pair<int, int>{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
        EXPECT_EQ(mask.do_get_pixel(outside.first, outside.second).mAlpha, 0) << outside.first << "," << outside.second;

    const Brio::Image::Lock lock(&mask, Brio::Rect(0, 0, 3, 2), Brio::Image::LOCK_READONLY);
    EXPECT_EQ(lock.mPixels, nullptr) << "a mask has no pixel memory to lock";

    const auto shown = mask.make_image();
    ASSERT_TRUE(shown);
    // Pixel 1 went in with alpha 1 and comes back as opaque black, since the mask keeps no degree
    // of alpha.
    EXPECT_EQ(shown->GetBits()[1], 0xFF000000u);
    EXPECT_EQ(shown->GetBits()[0], 0u);
    EXPECT_FALSE(wt::InputMaskImage().make_image()) << "an empty mask shows nothing";
}

TEST(WTResourcesLoaderIds, OnlyIdsEndingInInputAfterAName) {
    EXPECT_TRUE(wt::WTResourcesLoader::is_input_mask_id("door_input"));
    EXPECT_TRUE(wt::WTResourcesLoader::is_input_mask_id("inputs/lamp_input"));
    EXPECT_FALSE(wt::WTResourcesLoader::is_input_mask_id("_input"));
    EXPECT_FALSE(wt::WTResourcesLoader::is_input_mask_id("door_input_2"));
    EXPECT_FALSE(wt::WTResourcesLoader::is_input_mask_id("door"));
}

// The scene "cellar" in a scratch data folder, the current folder while the test runs.
class SceneResourcesFolder : public sunvale_test::ScratchFolderTest {
protected:
    // The old folder is read before the body changes it, so the destructor can put it back for the
    // tests that follow.
    SceneResourcesFolder() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(root());
        wt::forget_scene_folders();
    }
    ~SceneResourcesFolder() override {
        wt::forget_scene_folders();
        platform::os::set_current_folder(previous_);
    }

    // The empty file is put first and the picture is then written over it at the same path. A
    // failed ASSERT here returns from this helper only; the calling test goes on without the
    // picture.
    void put_png(const std::string& relative, std::uint32_t argb) {
        put(relative, "");
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(4, 4));
        for (int i = 0; i < 16; ++i) picture.GetBits()[i] = argb;
        ASSERT_TRUE(ImageLib::WritePngImage(at(relative), &picture));
    }
    // The three pictures differ in their ids: "door" is plain, "door_input" ends as a mask's id
    // must, and "door_input_2" has the word but not at the end.
    void put_cellar() {
        put("data/objects/cellar/layer_positions.xml", "<root/>");
        put_png("data/objects/cellar/door.png", 0xFF102030u);
        put_png("data/objects/cellar/door_input.png", 0x40000000u);
        put_png("data/objects/cellar/door_input_2.png", 0x40000000u);
    }

private:
    std::string previous_;
};

TEST_F(SceneResourcesFolder, AFolderQueuesItsPicturesButTheLayerPositionsAndMakesMasksOfInputs) {
    put_cellar();
    wt::SceneResourcesObject resources;
    resources.prepare_load("cellar");
    EXPECT_EQ(resources.resource_count(), 3u);
    // load_step loads one picture and tells whether more are left, so with three queued the third
    // call still loads and returns false.
    EXPECT_TRUE(resources.load_step());
    EXPECT_TRUE(resources.load_step());
    EXPECT_FALSE(resources.load_step());
    EXPECT_EQ(resources.loaded_count(), 3u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<wt::InputMaskImage>(resources.resource("door_input")));
    EXPECT_FALSE(boost::dynamic_pointer_cast<wt::InputMaskImage>(resources.resource("door_input_2")));
    EXPECT_FALSE(boost::dynamic_pointer_cast<wt::InputMaskImage>(resources.resource("door")));
    std::string path;
    EXPECT_TRUE(resources.resource_path("door", path));
    EXPECT_FALSE(resources.resource_path("window", path));
    EXPECT_EQ(resources.music_id("door"), -1);
}

TEST_F(SceneResourcesFolder, ReleasingAnIdReleasesItsFileUnderEveryIdAndASaveSkipsThemAll) {
    put_png("data/objects/cellar/door.png", 0xFF102030u);
    put_png("data/objects/cellar/barrel.png", 0xFF102030u);
    // common.xml gives one file two ids, "a" and "b", which is what the release below turns on.
    put("data/objects/cellar/common.xml",
        "<root><objects a=\"data/shared/shelf.png\" b=\"data/shared/shelf.png\"/></root>");
    put_png("data/shared/shelf.png", 0xFF405060u);
    wt::SceneResourcesObject resources;
    resources.prepare_load("cellar");
    const unsigned int count = resources.resource_count();
    resources.load_all();
    ASSERT_TRUE(resources.resource("b"));

    resources.mark_unloaded("no_such_id");
    EXPECT_TRUE(resources.unloaded().empty());
    resources.mark_unloaded("a");
    EXPECT_EQ(resources.unloaded(), (std::set<std::string>{"a", "b"}));

    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        resources.save(out);
    }
    // The expected record is built by hand to fix its bytes: the int 1, then the set of released
    // ids, and nothing after them.
    std::stringbuf expected_bytes;
    {
        quill::io::OStream out(&expected_bytes);
        out.write_int(std::int32_t{1});
        out.write_string_set({"a", "b"});
    }
    EXPECT_EQ(buffer.str(), expected_bytes.str());

    quill::io::IStream in(&buffer);
    wt::SceneResourcesObject restored;
    // The released set is loaded before the queue is filled, so load_all already knows that "a"
    // and "b" are to be skipped.
    restored.load(in);
    restored.prepare_load("cellar");
    restored.load_all();
    EXPECT_EQ(restored.loaded_count(), count) << "skipped ids still count";
    EXPECT_TRUE(restored.loader()->is_delayed("a"));
    EXPECT_TRUE(restored.loader()->is_delayed("b"));
    // Asking for "a" loads it there and then and clears its delay, so the two checks of
    // is_delayed("a") hold only in this order.
    EXPECT_TRUE(restored.resource("a")) << "a released id loads again on demand";
    EXPECT_FALSE(restored.loader()->is_delayed("a"));
}

TEST_F(SceneResourcesFolder, ALoadingThreadStepsWhileTheMainThreadReleases) {
    for (int i = 0; i < 24; ++i) put_png("data/objects/cellar/p" + std::to_string(i) + ".png", 0xFF000000u);
    wt::SceneResourcesObject resources;
    resources.prepare_load("cellar");
    std::thread loading([&resources] {
        while (resources.load_step()) {
        }
    });
    // Even numbers are released and odd ones asked for while the other thread loads. A release may
    // come before or after its picture's turn, and the final counts have to be the same both ways.
    for (int i = 0; i < 24; i += 2) {
        resources.mark_unloaded("p" + std::to_string(i));
        (void)resources.resource("p" + std::to_string(i + 1));
        (void)resources.loaded_count();
    }
    // The counts are read only after the join, when no step is still running: 24 ids are done, and
    // 0, 2 and so on up to 22 make 12 released.
    loading.join();
    EXPECT_EQ(resources.loaded_count(), 24u);
    EXPECT_EQ(resources.unloaded().size(), 12u);
}

}  // namespace
