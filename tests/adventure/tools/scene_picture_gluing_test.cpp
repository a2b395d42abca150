// Cutting scene pictures to the screen and gluing runs of plain decoration pictures into one file.
#include "adventure/tools/scene_picture_gluing.h"

#include <gtest/gtest.h>

#include <memory>

#include "../scene_fixtures.h"
#include "adventure/core/adventure_files.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/gui/game_app.h"
#include "kestrel/data_folder.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Each column a colour of its own, so a shift shows.
boost::shared_ptr<Brio::MemoryImage> column_image(int width, int height) {
    // Every pixel is opaque with its x in the low bits: column 20 is 0xFF000014 in each row. The
    // tests read these values back to learn which old column landed where.
    auto image = scene_test::scene_test_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->GetBits()[y * width + x] = 0xFF000000u | static_cast<std::uint32_t>(x);
    // The pixels were written straight through GetBits, so the image has to be told that they
    // changed.
    image->MarkBitsChanged();
    return image;
}

// A test calls make_world first, then add for each picture by the same name, then the clip or glue
// function on world->scene. The results are read from three places: the node properties, the files
// in the data folder and the live objects.
class GluingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The remembered scene folders belong to the process, not to the fixture, so they are
        // dropped on both sides of a test and none carries over.
        wt::forget_scene_folders();
        app = std::make_unique<quill::kestrel_game::gui::App>();
        // The screen size decides what gets cut. Apart from the rug, the pictures placed through
        // add lie wholly inside 1024 x 768.
        app->screen.width = 1024;
        app->screen.height = 768;
    }
    void TearDown() override {
        // The test's own handles go first, then the scene, then the application, the reverse of
        // how they were made. One test calls TearDown and SetUp in its middle, so both must leave
        // the members ready for another round.
        objects.clear();
        world.reset();
        app.reset();
        wt::forget_scene_folders();
    }
    // The scene with these pictures; each also stands as a file of the scene's data folder.
    void make_world(const SceneWorld::Images& images) {
        std::vector<std::string> files;
        for (const auto& [name, image] : images) {
            files.push_back(name + ".png");
            // The file holds plain text instead of a PNG, so comparing bytes tells an untouched or
            // backed-up file from a rewritten one. The pixels come from the images handed to
            // SceneWorld.
            data.write("data/objects/hall/" + name + ".png", "old picture");
        }
        world = std::make_unique<SceneWorld>(files, SceneWorld::Animations{}, true, images);
    }
    // Position is written as "x; y" of the top left corner. The level goes both into the node and
    // into the object, so the two agree at the start; the node is filled before the object is made
    // and joins the scene. With type "material" the tests place objects that must stay separate.
    boost::shared_ptr<wt::MaterialSceneObject> add(const std::string& name, const std::string& position, int deep,
                                                   const std::string& type = "image") {
        const std::string node = SceneWorld::object_path(name);
        SceneWorld::put_property(node, "position", position);
        SceneWorld::put_property(node, "deep_level", std::to_string(deep));
        SceneWorld::put_property(node, "object_type", type);
        auto object = boost::make_shared<wt::MaterialSceneObject>(name, deep);
        world->scene->add_object(object);
        objects.push_back(object);
        return object;
    }
    // A node or property that does not exist gives "(none)", so a comparison fails with readable
    // text and not with a null pointer. The "hall" manager itself is not checked, so make_world
    // must have run.
    std::string property(const std::string& name, const char* key) const {
        const auto* node = world->documents.find_manager("hall")->find_node(SceneWorld::object_path(name));
        const auto* found = node ? node->find_property(key) : nullptr;
        return found ? found->value() : "(none)";
    }
    // The node is used unchecked: the name must be one that add has put in.
    bool transient(const std::string& name) const {
        return world->documents.find_manager("hall")->find_node(SceneWorld::object_path(name))->transient();
    }
    // The reader hands over a raw pointer, owned here by the caller. It can be null, so the tests
    // assert on it before touching pixels.
    std::unique_ptr<ImageLib::Image> picture_file(const std::string& name) const {
        return std::unique_ptr<ImageLib::Image>(
            ImageLib::ReadPngImage(data.file("data/objects/hall/" + name + ".png")));
    }

    // Declared first and so destroyed last: the folder outlasts the scene and the objects that use
    // its files.
    kestrel_test::DataFolder data;
    std::unique_ptr<quill::kestrel_game::gui::App> app;
    std::unique_ptr<SceneWorld> world;
    std::vector<boost::shared_ptr<wt::MaterialSceneObject>> objects;
};

// The rug covers x -20 to 19, so its left 20 columns are off the screen. What remains is old
// columns 20 to 39 (0x14 to 0x27), now 20 wide and placed at x 0.
TEST_F(GluingTest, APicturePastTheLeftEdgeIsCutAndOneOnTheScreenStays) {
    make_world({{"rug", column_image(40, 10)}, {"vase", column_image(10, 8)}});
    auto rug = add("rug", "-20; 0", 1);
    add("vase", "100; 100", 2);
    EXPECT_TRUE(wt::clip_scene_pictures(*world->scene));
    EXPECT_EQ(property("rug", "position"), "0; 0");
    EXPECT_EQ(property("rug", "dimensions"), "20; 10");
    const auto cut = picture_file("rug");
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->GetWidth(), 20);
    EXPECT_EQ(cut->mBits[0], 0xFF000014u) << "old column 20 at column 0, no one-pixel shift";
    EXPECT_EQ(cut->mBits[19], 0xFF000027u);
    EXPECT_EQ(sunvale_test::file_bytes(data.file("data/objects/hall/rug.png.bak")), "old picture")
        << "the artist's file is kept";
    EXPECT_EQ(sunvale_test::file_bytes(data.file("data/objects/hall/vase.png")), "old picture") << "not rewritten";
    // The live object must show the cut picture too, not just the file and the node.
    const auto* renderable = dynamic_cast<wt::SceneObjectRenderable*>(rug->renderable().get());
    ASSERT_TRUE(renderable);
    EXPECT_EQ(renderable->image()->GetWidth(), 20);
    // After the cut the rug covers x 0 to 19, so a second call finds nothing to do and says so.
    EXPECT_FALSE(wt::clip_scene_pictures(*world->scene)) << "nothing left to cut";
}

// The pictures cover x 0 to 9, 20 to 29 and 40 to 49, all at y 0, so their common box is 50 x 8.
// Column 15 falls between a and b, and column 20 is where b begins.
TEST_F(GluingTest, ThreeDecorationPicturesShareOneFileAndTheRestAreRenumbered) {
    make_world({{"a", column_image(10, 8)},
                {"b", column_image(10, 8)},
                {"c", column_image(10, 8)},
                {"door", column_image(10, 8)},
                {"lamp", column_image(10, 8)}});
    add("a", "0; 0", 1);
    add("b", "20; 0", 2);
    add("c", "40; 0", 3);
    add("door", "500; 500", 4, "material");
    add("lamp", "600; 500", 5, "material");
    EXPECT_TRUE(wt::glue_scene_pictures(*world->scene));
    const auto glued = picture_file("a");
    ASSERT_TRUE(glued);
    EXPECT_EQ(glued->GetWidth(), 50);
    EXPECT_EQ(glued->GetHeight(), 8);
    EXPECT_EQ(glued->mBits[20], 0xFF000000u) << "b's first column";
    EXPECT_EQ(glued->mBits[15] >> 24, 0u) << "the gap stays transparent";
    // The first picture's file takes the glued pixels; the file of a picture that joined it
    // survives under the .bak name.
    EXPECT_FALSE(platform::os::file_exists(data.file("data/objects/hall/b.png")));
    EXPECT_TRUE(platform::os::file_exists(data.file("data/objects/hall/b.png.bak")));
    EXPECT_EQ(property("a", "dimensions"), "50; 8");
    EXPECT_TRUE(transient("b"));
    EXPECT_TRUE(transient("c"));
    EXPECT_FALSE(transient("a"));
    // The three objects left had levels 1, 4 and 5. They keep their order and are numbered 0, 10
    // and 20.
    EXPECT_EQ(property("a", "deep_level"), "0");
    EXPECT_EQ(property("door", "deep_level"), "10");
    EXPECT_EQ(property("lamp", "deep_level"), "20");
}

// The drawing order is a, door, b, c. To join a, c has to pass both b and the door, and it may
// because it overlaps neither. b would be just as free to move, but the action below names it.
TEST_F(GluingTest, ANamedObjectIsNeverGluedAndAPictureMovesOnlyPastWhatItDoesNotTouch) {
    make_world({{"a", column_image(10, 8)},
                {"b", column_image(10, 8)},
                {"door", column_image(10, 8)},
                {"c", column_image(10, 8)}});
    add("a", "0; 0", 1);
    add("door", "100; 0", 2, "material");
    add("b", "200; 0", 3);
    add("c", "300; 0", 4);
    // The object's name stands as a parameter inside the action text, and that alone must keep b a
    // separate object with its own file.
    SceneWorld::put_property("root/scenes/hall/stored_actions/on_start", "actions", "show_object; b");
    EXPECT_TRUE(wt::glue_scene_pictures(*world->scene));
    EXPECT_FALSE(transient("b")) << "b is named in an action list";
    EXPECT_TRUE(platform::os::file_exists(data.file("data/objects/hall/b.png")));
    EXPECT_TRUE(transient("c")) << "c moved past the door it does not touch and joined a";
    const auto glued = picture_file("a");
    ASSERT_TRUE(glued);
    // From a's left edge at 0 to c's right edge at 300 + 10.
    EXPECT_EQ(glued->GetWidth(), 310);

    // A picture that touches the object between stays apart.
    TearDown();
    // The second half needs a new application and scene. The data folder stays, and make_world
    // writes its three files anew over what the first half left.
    SetUp();
    make_world({{"a", column_image(10, 8)}, {"door", column_image(10, 8)}, {"c", column_image(10, 8)}});
    add("a", "0; 0", 1);
    add("door", "100; 0", 2, "material");
    // c covers x 105 to 114 and y 4 to 11, the door x 100 to 109 and y 0 to 7, so they share a 5 x
    // 4 patch. Moving c below the door would change what is seen there, and with c held back no
    // two pictures are left to glue.
    add("c", "105; 4", 3);
    EXPECT_FALSE(wt::glue_scene_pictures(*world->scene));
    EXPECT_FALSE(transient("c"));
}

// At x 2000 nothing of the picture lies inside the 1024 wide box, so a cut would leave no columns
// at all. The function answers false and leaves both the position and the picture as they were.
TEST(GluingClip, APictureWhollyOffTheScreenIsLeftAlone) {
    boost::shared_ptr<Brio::Image> picture = column_image(10, 10);
    Point at(2000, 0);
    EXPECT_FALSE(wt::clip_picture_to_screen(at, picture, quill::math::Box2<int>(0, 0, 1024, 768)));
    EXPECT_EQ(at, Point(2000, 0));
    EXPECT_EQ(picture->GetWidth(), 10);
}

}  // namespace
