// The designers' listing of the objects collected by name: pictures and page inside
// "object_names", names from data kept from leaving it.
#include "adventure/core/object_names_listing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../scene_fixtures.h"
#include "adventure/core/adventure_files.h"
#include "game_base/effects/image_effects.h"
#include "platform/os/file_system.h"

namespace {

namespace wt = quill::wander_trail;

// Lays out level files and pictures in a scratch folder, runs make_scene_objects_name_html there,
// and checks the returned count, the copied pictures and the page. The scratch folder is made
// current for each test and the former one put back afterwards. Remembered scene folders are
// forgotten on both sides, so that one test's folders do not reach the next. A separate test
// without the fixture checks which names may become part of a listing path.
class ObjectNamesListing : public sunvale_test::ScratchFolderTest {
protected:
    ObjectNamesListing() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(root());
        wt::forget_scene_folders();
    }
    ~ObjectNamesListing() override {
        platform::os::set_current_folder(previous_);
        wt::forget_scene_folders();
    }
    void picture(const std::string& relative) {
        // Folders that already exist are no error here, so several pictures can share one.
        std::filesystem::create_directories(std::filesystem::path(at(relative)).parent_path());
        auto image = scene_test::scene_test_image(6, 4);
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(quill::kestrel_game::save_image_png(at(relative), *image));
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

private:
    std::string previous_;
};

TEST_F(ObjectNamesListing, ListsTheItemsByNameOfEveryScenesViewsAndNothingElse) {
    put("xml/levels/hall.xml", R"(<?xml version="1.0" encoding="windows-1251"?>
<root><scenes><hall>
  <objects><key object_type="item_by_name"/><lamp object_type="image"/></objects>
  <sub_scenes><cupboard><objects><jar object_type="item_by_name"/></objects></cupboard></sub_scenes>
</hall></scenes></root>)");
    // This file is cut off inside its tags. It must not stop the run: the two items of the hall
    // are still listed.
    put("xml/levels/broken.xml", "<root><scenes>");
    picture("data/objects/hall/key.png");
    picture("data/objects/hall/lamp.png");
    picture("data/objects/hall/sub_scenes/cupboard/jar.png");
    // The two are key in the hall and jar in its cupboard; lamp has another object type and is
    // left out.
    EXPECT_EQ(wt::make_scene_objects_name_html(), 2);
    EXPECT_TRUE(exists(at("object_names/images/hall/key.png")));
    // The picture is read from hall/sub_scenes/cupboard, but the listing drops the sub_scenes
    // level.
    EXPECT_TRUE(exists(at("object_names/images/hall/cupboard/jar.png")));
    EXPECT_FALSE(exists(at("object_names/images/hall/lamp.png")));
    const std::string page = sunvale_test::file_bytes(at("object_names/object_names.html"));
    EXPECT_NE(page.find("images/hall/key.png"), std::string::npos);
    // A view inside a scene is titled with both names joined by "::".
    EXPECT_NE(page.find("hall::cupboard"), std::string::npos);
    EXPECT_NE(page.find("root/object_names/hall/@key"), std::string::npos);
}

TEST_F(ObjectNamesListing, WithoutItemsByNameOnlyTheImagesFolderIsMade) {
    put("xml/levels/hall.xml",
        "<root><scenes><hall><objects><lamp object_type=\"image\"/></objects></hall></scenes></root>");
    picture("data/objects/hall/lamp.png");
    EXPECT_EQ(wt::make_scene_objects_name_html(), 0);
    // The images folder is made even when the count is zero, but the page is written only when
    // there is something to list.
    EXPECT_TRUE(std::filesystem::is_directory(at("object_names/images")));
    EXPECT_FALSE(exists(at("object_names/object_names.html")));
}

TEST(ObjectNamesListingNames, NamesThatWouldLeaveTheListingAreRefused) {
    // Refused are the empty name, the two dot names, both kinds of slash, a colon and a control
    // character.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:", "tab\there"})
        EXPECT_FALSE(wt::is_plain_listing_name(bad)) << bad;
    // Dots are refused only as the whole name: "..hall" merely begins with them and is an ordinary
    // name.
    for (const char* good : {"hall", "manor.hall", "..hall"}) EXPECT_TRUE(wt::is_plain_listing_name(good)) << good;
}

}  // namespace
