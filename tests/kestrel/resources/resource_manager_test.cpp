// The engine's resource manager: language and relocated data paths first, step loading with counts.
#include "kestrel/resources/resource_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "../data_folder.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/config/data_path.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/text/path_text.h"

namespace quill::kestrel {
namespace {

// Checks how data paths are redirected and how a manifest's groups are loaded one image at a time.
// The language and the data root are settings outside any object, so the fixture sets a language
// before each test and clears both afterwards. Loading goes from ReadManifest to begin_group and
// then repeated load_next calls, which consult the redirected path first and the given path
// second.
class EngineResources : public ::testing::Test {
protected:
    void SetUp() override { set_skin_language("en"); }
    void TearDown() override {
        set_skin_language("");
        set_data_root("");
    }
    kestrel_test::DataFolder folder_;
    Brio::ImageHost host_;
};

TEST_F(EngineResources, DataPathsTakeTheLanguageOrTheRoot) {
    EXPECT_EQ(localize_data_path("data/images/x.png"), "data/en/images/x.png");
    // The leading folder matches in any case and with either slash; separators further along are
    // kept as given.
    EXPECT_EQ(localize_data_path("DATA\\images\\x.png"), "data/en/images\\x.png");
    EXPECT_EQ(localize_data_path("./data/x"), "data/en/x");
    // The folder has to be the first part of the path, so a name that merely ends in "data" is
    // left alone.
    EXPECT_EQ(localize_data_path("mydata/x.png"), "mydata/x.png");
    EXPECT_EQ(localize_data_path("xml/data.xml"), "xml/data.xml");
    set_skin_language("");
    EXPECT_EQ(localize_data_path("data/x.png"), "data/x.png");

    const std::string root = folder_.file("moved");
    std::filesystem::create_directories(root);
    // The root is given with a trailing slash, and the result must still have just one between
    // root and path.
    set_data_root(root + "/");
    EXPECT_EQ(localize_data_path("data/a/x.png"), root + "/a/x.png");
    // A path that would leave the root stays as it was given.
    EXPECT_EQ(localize_data_path("data/../../etc/passwd"), "data/../../etc/passwd");
}

TEST_F(EngineResources, LoadsTryTheLanguageCopyFirstAndKeepIt) {
    folder_.png("data/en/x.png", 2, 2, 0xFF0000FFu);
    folder_.png("data/y.png", 2, 2, 0xFF00FF00u);
    folder_.write("m.xml", R"(<ResourceManifest><Resources id="G">
<Image path="data/x" nopal=""/><Image path="data/y.png" nopal=""/><Image path="!program" id="p"/>
</Resources><Resources id="Bad"><Image path="data/z.png"/></Resources></ResourceManifest>)");
    ResourceManager manager(&host_);
    ASSERT_TRUE(manager.ReadManifest("m.xml"));
    // Three images are listed, but the "!program" entry has no file to load and is not counted.
    EXPECT_EQ(manager.begin_group("G"), 2);
    EXPECT_TRUE(manager.load_next());
    EXPECT_TRUE(manager.load_next());
    // False means the group is finished; a load that fails throws instead, as the Bad group shows.
    EXPECT_FALSE(manager.load_next());
    EXPECT_EQ(manager.loaded_count(), 2);
    EXPECT_EQ(manager.total_count(), 2);
    EXPECT_TRUE(manager.IsGroupLoaded("G"));
    EXPECT_EQ(manager.Images().at("x")->mPath, "data/en/x");
    EXPECT_EQ(manager.Images().at("y")->mPath, "data/y.png") << "no language copy: the path stays";
    EXPECT_TRUE(manager.FindImage("y").GetImage());

    manager.begin_group("Bad");
    try {
        manager.load_next();
        FAIL() << "a failed load raises";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't load resources: Failed to load image: data/z.png");
    }

    // The caller owns the returned image. This file exists only under data/en, so the plain path
    // works through the language copy.
    std::unique_ptr<Brio::MemoryImage> image(manager.load_image_file("data/x.png"));
    EXPECT_TRUE(image);
    // This check accepts a name without its extension but not a folder, while file_readable needs
    // the exact file name.
    EXPECT_TRUE(ResourceManager::file_exists_for("data/y"));
    EXPECT_FALSE(ResourceManager::file_exists_for("data"));
    EXPECT_TRUE(ResourceManager::file_readable("data/y.png"));
    EXPECT_FALSE(ResourceManager::file_readable("data/y"));
}

TEST_F(EngineResources, TheLanguageIdIsReadOnce) {
    // Drops a value that an earlier test may have left cached.
    reset_language_id();
    EXPECT_EQ(language_id(), "");
    folder_.write("publisher/language_id.xml", R"(<language lang="de"/>)");
    EXPECT_EQ(language_id(), "") << "kept from the first read";
    reset_language_id();
    EXPECT_EQ(language_id(), "de");
    reset_language_id();
}

}  // namespace
}  // namespace quill::kestrel
