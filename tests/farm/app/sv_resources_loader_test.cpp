// The game's resource loader: images from their files, animations through the engine's reader,
// placeholders for the kinds the game does not use.
#include "farm/app/sv_resources_loader.h"

#include <gtest/gtest.h>

#include "framework/graphics/image.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation.h"
#include "support/scratch_folder.h"

using namespace sun_vale;

// The loader is given the name without an extension and finds the PNG by itself. The image's path
// keeps the name as asked for, still without the extension.
TEST(ResourcesLoader, ImagesComeFromTheirFilesWithoutExtension) {
    sunvale_test::ScratchFolder folder;
    ImageLib::Image picture;
    // The loop below writes 3 x 2 = 6 pixels straight into mBits, so it needs the allocation to
    // have succeeded.
    ASSERT_TRUE(picture.Allocate(3, 2));
    for (int i = 0; i < 6; ++i) picture.mBits[i] = 0xFF102030u + i;
    ASSERT_TRUE(ImageLib::WritePngImage(folder.at("panel.png"), &picture));

    SVResourcesLoader loader;
    ImageHandle image = loader.load_image(folder.at("panel"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mWidth, 3);
    EXPECT_EQ(image->mHeight, 2);
    EXPECT_EQ(image->mPath, folder.at("panel"));
    EXPECT_FALSE(loader.load_image(folder.at("missing")));
}

TEST(ResourcesLoader, AnimationsGoThroughTheEngineReaderAndUnusedKindsGetPlaceholders) {
    SVResourcesLoader loader;
    // There is no fixture here, so the services are saved and restored by hand.
    ResourceServices saved = resource_services();
    // With no reader installed the loader answers with an empty handle.
    resource_services().read_animation = {};
    EXPECT_FALSE(loader.load_animation("data/load_a3d/load_0.a3d"));
    std::string asked;
    resource_services().read_animation = [&asked](const std::string& path) {
        asked = path;
        return AnimationHandle(new quill::kestrel::a3d::Animation());
    };
    EXPECT_TRUE(loader.load_animation("data/load_a3d/load_0.a3d"));
    EXPECT_EQ(asked, "data/load_a3d/load_0.a3d");
    // Restored before the ASSERT below, which could leave the test early, and before asked, which
    // the hook refers to, goes out of scope.
    resource_services() = saved;

    // The placeholders are not null, so a caller does not take them for failed loads. The one of
    // kind 0 points to an int of 0, and kind 1 gives one even for an empty name.
    GenericHandle kind0 = loader.load_kind0("anything");
    ASSERT_TRUE(kind0);
    EXPECT_EQ(*static_cast<int*>(kind0.get()), 0);
    EXPECT_TRUE(loader.load_kind1(""));
}
