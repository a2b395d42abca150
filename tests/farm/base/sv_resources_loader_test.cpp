// The game's resource loader: images and animations from their files, placeholders for the kinds
// the game does not use.
#include "farm/base/sv_resources_loader.h"

#include <gtest/gtest.h>

#include "framework/graphics/image.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation.h"
#include "support/scratch_folder.h"

using namespace sun_vale;

TEST(ResourcesLoader, ImagesComeFromTheirFilesWithoutExtension) {
    sunvale_test::ScratchFolder folder;
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(3, 2));
    for (int i = 0; i < 6; ++i) picture.mBits[i] = 0xFF102030u + i;
    ASSERT_TRUE(ImageLib::WritePngImage(folder.at("panel.png"), &picture));

    SVResourcesLoader loader;
    SVResourcesLoader::ImagePtr image = loader.load_image(folder.at("panel"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mWidth, 3);
    EXPECT_EQ(image->mHeight, 2);
    EXPECT_EQ(image->mPath, folder.at("panel"));
    EXPECT_FALSE(loader.load_image(folder.at("missing")));
}

// A damaged animation must not end the worker that loads it: it gives nothing.
TEST(ResourcesLoader, AnimationsComeFromTheirFilesAndUnusedKindsGetPlaceholders) {
    sunvale_test::ScratchFolder folder;
    SVResourcesLoader loader;
    const std::string sample = SUNVALE_TEST_DATA "/../../data/data/load_a3d/load_0.a3d";
    EXPECT_TRUE(loader.load_animation(sample));
    EXPECT_FALSE(loader.load_animation(folder.at("missing.a3d")));
    folder.put("damaged.a3d", sunvale_test::file_bytes(sample).substr(0, 40));
    EXPECT_FALSE(loader.load_animation(folder.at("damaged.a3d")));

    SVResourcesLoader::GenericPtr kind0 = loader.load_kind0("anything");
    ASSERT_TRUE(kind0);
    EXPECT_EQ(*static_cast<int*>(kind0.get()), 0);
    EXPECT_TRUE(loader.load_kind1(""));
}
