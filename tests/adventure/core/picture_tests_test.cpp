// Covering, crossing, depth and reach of scene objects' pictures.
#include "adventure/core/picture_tests.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/material_scene_object.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using wt::RenderableSceneObject;
using PicturedPtr = boost::shared_ptr<RenderableSceneObject>;

// A clear 20 x 20 picture with one pixel of the given alpha.
boost::shared_ptr<Brio::MemoryImage> dot_picture(int x, int y, std::uint32_t alpha = 255) {
    auto image = scene_test::scene_test_image(20, 20, 0u);
    // Pixels are stored row by row, so the dot at (8, 8) is element 168. Alpha fills the top byte
    // and the colour is white.
    image->GetBits()[y * 20 + x] = (alpha << 24) | 0x00FFFFFFu;
    // The pixels were changed directly through the pointer, so the image has to be told.
    image->MarkBitsChanged();
    return image;
}

// The position is stored under the object's path before the object joins the scene, so it is there
// to be read. The name also selects the picture: "item" goes with item.png.
PicturedPtr placed(SceneWorld& world, const std::string& name, const std::string& position, std::int32_t level = 1) {
    SceneWorld::put_property(SceneWorld::object_path(name), "position", position);
    auto object = boost::make_shared<wt::MaterialSceneObject>(name, level);
    world.scene->add_object(object);
    return object;
}

TEST(PictureTests, AnObjectIsCoveredOnlyByALaterVisibleObject) {
    SceneWorld world({"before.png", "item.png", "hidden.png", "after.png"});
    const PicturedPtr before = placed(world, "before", "0; 0");
    const PicturedPtr item = placed(world, "item", "0; 0");
    const PicturedPtr hidden = placed(world, "hidden", "0; 0");
    const PicturedPtr after = placed(world, "after", "1; 0");
    hidden->set_visible(false);
    // picture_covers compares pictures only, so an earlier object and even a hidden one cover the
    // item. is_uncovered adds the order in the list and the visibility, and neither of the two
    // counts there.
    EXPECT_TRUE(wt::picture_covers(*before, *item));
    EXPECT_TRUE(wt::picture_covers(*hidden, *item));
    EXPECT_TRUE(wt::is_uncovered({before, item, hidden}, *item));
    // Shifted one pixel to the right, the picture leaves the item's column 0 free.
    EXPECT_FALSE(wt::picture_covers(*after, *item)) << "a column of the item sticks out";
    EXPECT_TRUE(wt::is_uncovered({before, item, hidden, after}, *item));

    // Moved back by that pixel it covers the whole item, and being later and visible it now
    // counts.
    after->set_position(RenderableSceneObject::Point(0, 0));
    EXPECT_FALSE(wt::is_uncovered({before, item, hidden, after}, *item));
}

TEST(PictureTests, PicturesCrossOnlyWhereTheEightPixelSamplesFindBothOpaque) {
    struct Case {
        int x, y;
        std::uint32_t alpha;
        bool cross;
    };
    // Samples lie eight pixels apart. Both dots sit at the same place, so at (8, 8) a sample meets
    // them, while at (3, 8) they share a pixel that no sample touches. An alpha of 1 is enough to
    // count as opaque; 0 is not.
    for (const Case c : {Case{8, 8, 255, true}, Case{8, 8, 1, true}, Case{3, 8, 255, false}, Case{8, 8, 0, false}}) {
        SceneWorld world({"a.png", "b.png"}, {}, true,
                         {{"a", dot_picture(c.x, c.y, c.alpha)}, {"b", dot_picture(c.x, c.y)}});
        const PicturedPtr a = placed(world, "a", "10; 10");
        const PicturedPtr b = placed(world, "b", "10; 10");
        EXPECT_EQ(wt::pictures_cross(*a, *b), c.cross) << c.x << " " << c.alpha;
        // In these cases the overlap of the objects follows the crossing of their pictures.
        EXPECT_EQ(wt::objects_overlap(*a, *b), c.cross);
    }
}

TEST(PictureTests, PicturesThatDoNotMeetCoverOnlyWhenTheLowerIsOffTheWindow) {
    SceneWorld world({"upper.png", "near.png", "far.png"});
    const PicturedPtr upper = placed(world, "upper", "0; 0");
    const PicturedPtr near = placed(world, "near", "300; 200");
    const PicturedPtr far = placed(world, "far", "5000; 5000");
    EXPECT_FALSE(wt::picture_covers(*upper, *near));
    // A lower picture wholly off the window has nothing to show, so it counts as covered although
    // the two never meet.
    EXPECT_TRUE(wt::picture_covers(*upper, *far));
}

TEST(PictureTests, APictureLessObjectNeitherCoversNorCrosses) {
    SceneWorld world({"lamp.png"});
    const PicturedPtr lamp = placed(world, "lamp", "0; 0");
    const PicturedPtr ghost = placed(world, "ghost", "0; 0");  // no picture of its name
    const RenderableSceneObject outside("lamp", 1);            // in no scene: no renderable
    // The cast gives both list elements the same type, which the braced list needs. The two ways
    // of having no picture are then tried on either side of the calls.
    for (const RenderableSceneObject* none : {static_cast<const RenderableSceneObject*>(ghost.get()), &outside}) {
        EXPECT_FALSE(wt::picture_covers(*lamp, *none));
        EXPECT_FALSE(wt::picture_covers(*none, *lamp));
        EXPECT_FALSE(wt::pictures_cross(*lamp, *none));
        EXPECT_FALSE(wt::objects_overlap(*none, *lamp));
    }
}

TEST(PictureTests, DepthAndReach) {
    SceneWorld world({"low.png", "high.png"});
    const PicturedPtr low = placed(world, "low", "0; 0", 1);
    const PicturedPtr high = placed(world, "high", "0; 0", 5);
    // No object at all counts as below.
    EXPECT_TRUE(wt::is_below(nullptr, *high));
    EXPECT_TRUE(wt::is_below(low, *high));
    EXPECT_FALSE(wt::is_below(high, *low));
    EXPECT_FALSE(wt::is_below(high, *high)) << "an equal level is not below";
    high->set_visible(false);
    // A hidden object counts as below whatever its level: high has level 5 and low has level 1.
    EXPECT_TRUE(wt::is_below(high, *low));

    EXPECT_TRUE(wt::object_reachable(*world.scene, *low));
    world.scene->start_mini_game(boost::make_shared<wt::BaseMiniGameSceneObject>("puzzle"), "puzzle");
    // The running mini-game takes low out of reach, though it was reachable one step earlier.
    EXPECT_FALSE(wt::object_reachable(*world.scene, *low));
    // An object drawn above the interface stays in reach during the mini-game. high is still
    // hidden from the step above, so visibility plays no part in this answer.
    SceneWorld::put_property(SceneWorld::object_path("high"), "render_layer", "above_interface");
    EXPECT_TRUE(wt::object_reachable(*world.scene, *high));
}

}  // namespace
