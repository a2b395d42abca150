// The designer's input-mask tool (the polygon written as the object's input picture, its offset
// stored, the scene restarted) and the material object's holder in the layout editor.
#include "adventure/tools/create_input_mask_control.h"

#include <gtest/gtest.h>

#include <memory>

#include "../scene_fixtures.h"
#include "adventure/core/adventure_files.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/material_scene_object_prop_holder.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/gui/game_app.h"
#include "kestrel/data_folder.h"
#include "kestrel/gui/controls/events.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Runs the tool against a real scene and its property documents. The mask is checked as a file on
// disk, the offset as a stored property, and the restart as an action caught from the session's
// dispatcher.
class InputMaskToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene folders are remembered between calls, so they are forgotten both before and after
        // a test; otherwise a path from another test's data folder could be used.
        wt::forget_scene_folders();
        app = std::make_unique<quill::kestrel_game::gui::App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        // Switched on first, so that a test can see the tool switch the custom cursors off and
        // later put them back.
        app->SetCustomCursorsEnabled(true);
        world = std::make_unique<SceneWorld>(std::vector<std::string>{"lamp.png"});
        // Stored before the object is made, so the lamp stands at (4, 6). The mask offsets
        // expected below are measured from there.
        SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "4; 6");
        lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 3);
        world->scene->add_object(lamp);
        restarts = std::make_unique<logic::ActionConnections>(&world->session.action_dispatcher());
        // The cast is unchecked: it relies on the restart action being sent as a FlagAction. Each
        // restart adds one entry, so the length of flags is the number of restarts.
        restarts->connect(logic::action_names::restart_current_scene, [this](const logic::BaseAction& m) {
            flags.push_back(static_cast<const logic::FlagAction&>(m).flag);
        });
    }
    // Takes things down in reverse order of their making. The connections hold a pointer to the
    // world's dispatcher and therefore go before the world, and the app goes last.
    void TearDown() override {
        restarts.reset();
        lamp.reset();
        world.reset();
        app.reset();
        wt::forget_scene_folders();
    }
    std::string mask_file() const { return data.file("data/objects/hall/inputs/lamp_input.png"); }
    // Reads the document and not the live object, so it shows what the tool stored. "(none)" marks
    // a property that was never written, as distinct from an empty value.
    std::string offset_text() const {
        const auto* property = world->documents.find_manager("hall")
                                   ->find_node(SceneWorld::object_path("lamp"))
                                   ->find_property("input_offset");
        return property ? property->value() : "(none)";
    }
    void key(wt::CreateInputMaskControl& tool, int code) {
        quill::kestrel::Input input;
        tool.on_event(quill::kestrel::KeyPressEvent(input, code, 0));
    }
    void click(wt::CreateInputMaskControl& tool, int x, int y) {
        quill::kestrel::Input input;
        input.set_position(Point(x, y));
        tool.on_event(quill::kestrel::SelectPressEvent(input));
    }

    kestrel_test::DataFolder data;
    std::unique_ptr<quill::kestrel_game::gui::App> app;
    std::unique_ptr<SceneWorld> world;
    boost::shared_ptr<wt::MaterialSceneObject> lamp;
    std::unique_ptr<logic::ActionConnections> restarts;
    std::vector<std::int32_t> flags;
};

TEST_F(InputMaskToolTest, ATriangleOfClicksBecomesTheMaskItsOffsetAndARestart) {
    const auto old_resources = world->scene->resources();
    {
        wt::CreateInputMaskControl tool(lamp);
        EXPECT_FALSE(app->GetCustomCursorsEnabled()) << "the system arrow while drawing";
        EXPECT_EQ(tool.dimensions(), (quill::math::Dimensions2<int>{1024, 768}));
        // The three points span x from 10 to 30 and y from 10 to 40, and the picture is cut to
        // that box: 20 x 30 pixels.
        click(tool, 10, 10);
        click(tool, 30, 10);
        click(tool, 20, 40);
        // 13 is Enter, which closes the polygon and writes the mask.
        key(tool, 13);
        EXPECT_TRUE(tool.done());
        // Checked while the tool still exists: finishing brings the cursors back, not the
        // destructor.
        EXPECT_TRUE(app->GetCustomCursorsEnabled()) << "the cursors as they were";
    }
    std::unique_ptr<ImageLib::Image> mask(ImageLib::ReadPngImage(mask_file()));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetWidth(), 20);
    EXPECT_EQ(mask->GetHeight(), 30);
    // Column 10, row 15 of the mask is (20, 25) on the screen, in the middle of the triangle.
    // Column 1, row 28 is (11, 38), beside its lower tip at (20, 40).
    EXPECT_EQ(mask->mBits[15 * 20 + 10], 0xFF000000u) << "inside the triangle, opaque black";
    EXPECT_EQ(mask->mBits[28 * 20 + 1] >> 24, 0u) << "outside it, transparent";
    // The box begins at (10, 10) and the lamp stands at (4, 6), so the offset is 10 - 4 = 6 and 10
    // - 6 = 4.
    EXPECT_EQ(offset_text(), "6; 4");
    EXPECT_EQ(flags, std::vector<std::int32_t>{0});
    ASSERT_TRUE(world->scene->resources());
    EXPECT_NE(world->scene->resources(), old_resources);
    EXPECT_EQ(world->scene->BaseScene::object_at(0), world->scene->resources()) << "the new one first";
}

// The cases are no point, one point, three points on one horizontal line and two points on a
// vertical one. The third has enough points and a width of 40 but no height, so counting points
// would not be enough to reject it.
TEST_F(InputMaskToolTest, PointsWithoutAnAreaWriteNothingButStillEndTheTool) {
    for (const std::vector<Point>& points :
         {std::vector<Point>{}, {{10, 10}}, {{10, 10}, {30, 10}, {50, 10}}, {{5, 5}, {5, 40}}}) {
        wt::CreateInputMaskControl tool(lamp);
        for (const Point& p : points) tool.add_point(p);
        key(tool, 13);
        EXPECT_TRUE(tool.done());
        EXPECT_TRUE(app->GetCustomCursorsEnabled());
    }
    EXPECT_FALSE(platform::os::file_exists(mask_file()));
    EXPECT_EQ(offset_text(), "(none)");
    EXPECT_TRUE(flags.empty());

    // These points do form a triangle that Enter would accept, so only the Escape key, 27,
    // explains why no file appears.
    wt::CreateInputMaskControl escaped(lamp);
    escaped.add_point({1, 1});
    escaped.add_point({9, 9});
    escaped.add_point({1, 9});
    key(escaped, 27);
    EXPECT_TRUE(escaped.done());
    EXPECT_FALSE(platform::os::file_exists(mask_file())) << "Escape writes nothing";
}

// Both objects get the same position, offset and mask and differ only in size. An object of 1 x 1
// is treated as a click area, and its holder moves the input area alone.
TEST(MaterialObjectHolder, DraggingTheInputAreaOfAClickAreaMovesOnlyItsOffset) {
    auto mask = scene_test::scene_test_image(4, 4, 0xFF000000u);
    SceneWorld world(
        {"spot.png", "inputs/spot_input.png", "chest.png", "inputs/chest_input.png"}, {}, true,
        {{"spot", scene_test::scene_test_image(1, 1)}, {"inputs/spot_input", mask}, {"inputs/chest_input", mask}});
    for (const char* name : {"spot", "chest"}) {
        SceneWorld::put_property(SceneWorld::object_path(name), "dimensions",
                                 name == std::string("spot") ? "1; 1" : "30; 30");
        SceneWorld::put_property(SceneWorld::object_path(name), "position", "100; 100");
        SceneWorld::put_property(SceneWorld::object_path(name), "input_offset", "10; 5");
    }
    auto spot = boost::make_shared<wt::MaterialSceneObject>("spot", 3);
    auto chest = boost::make_shared<wt::MaterialSceneObject>("chest", 3);
    world.scene->add_object(spot);
    world.scene->add_object(chest);
    ASSERT_EQ(spot->dimensions(), (quill::math::Dimensions2<int>{1, 1}));

    wt::MaterialSceneObjectPropHolder spot_holder(spot.get(), SceneWorld::object_path("spot"), "hall");
    // The holder reports where the input area is, not the object: 100 + 10 and 100 + 5.
    EXPECT_EQ(spot_holder.position(), Point(110, 105));
    spot_holder.set_position(Point(130, 125));
    EXPECT_EQ(spot->position(), Point(100, 100)) << "the click area stays";
    // The object stays at (100, 100), so the offset takes up the whole move: 130 - 100 and 125 -
    // 100.
    EXPECT_EQ(spot->input_offset(), Point(30, 25));

    wt::MaterialSceneObjectPropHolder chest_holder(chest.get(), SceneWorld::object_path("chest"), "hall");
    chest_holder.set_position(Point(130, 125));
    // Here the offset is what stays, so the object goes to the new place less the offset: 130 - 10
    // and 125 - 5.
    EXPECT_EQ(chest->position(), Point(120, 120)) << "a larger object moves with its input area";
    EXPECT_EQ(chest->input_offset(), Point(10, 5));
}

}  // namespace
