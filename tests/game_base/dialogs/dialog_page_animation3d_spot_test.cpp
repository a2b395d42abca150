// 3D animation spots: loading by name, drawing with the spot's opacity, the pixel hit test of the
// current frame, restarting on a new name and giving the animation back.
#include "game_base/dialogs/dialog_page_animation3d_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/a3d/animation_render.h"

namespace quill::kestrel_game::gui {
namespace {

constexpr char kModelNode[] = "root/d/page_1/animation_3d";

// A red 4 x 4 square covering the pixels from (10, 26) to (13, 29) of its own space.
boost::shared_ptr<kestrel::a3d::Animation> red_square() {
    auto animation = boost::make_shared<kestrel::a3d::Animation>();
    // The quad's y axis points up: it reaches from -30 to -26, which puts it on pixel rows 26 to
    // 29.
    auto object = a3d_test::quad_object(10, -30, 4, 4);
    object->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0xFFFF0000u));
    animation->objects().push_back(object);
    return animation;
}

class DialogPageAnimation3dSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        resources_->animations["square"] = red_square();
        // Looks like "square" but is an object of its own, so the tests tell the two apart by name
        // and state, not by colour.
        resources_->animations["other"] = red_square();
        set_property(kModelNode, "animation", "square");
        set_property(kModelNode, "position", "100; 200");
    }
    // The editable flag stands for the designer; with it the spot writes the frame's size into its
    // node, without it the node is left as it is.
    std::unique_ptr<DialogPageAnimation3dSpot> make(bool editable = false) {
        return std::make_unique<DialogPageAnimation3dSpot>(resources_, &owner_, kModelNode,
                                                           kestrel::kCommonPropertyManagerId, editable);
    }
};

TEST_F(DialogPageAnimation3dSpotTest, DrawsWithTheOpacityAndIsHitOnItsDrawnPixelsOnly) {
    const auto spot = make();
    // The constructor loads nothing. The contains call below is the first use and brings the
    // animation in.
    EXPECT_FALSE(spot->render()) << "loaded on first use";
    // Less the position (100, 200) this is (12, 27), inside the square. The next point becomes
    // (15, 227 - 200), past the last column, 13.
    EXPECT_TRUE(spot->contains(Point(112, 227)));
    EXPECT_FALSE(spot->contains(Point(115, 227)));
    EXPECT_FALSE(spot->contains(Point(12, 27))) << "relative to the spot's position";

    Brio::MemoryImage canvas;
    fill_canvas(canvas, 128, 256, 0u);
    Brio::Graphics g(&canvas);
    spot->set_alpha(0.0f);
    spot->draw(g);
    EXPECT_EQ(pixel_of(canvas, 112, 227), 0u) << "nothing at opacity 0";
    spot->set_alpha(0.5f);
    spot->draw(g);
    // Half of 255 is 127.5, rounded up to 128; the opacity goes in as the alpha of a white tint.
    EXPECT_EQ(spot->render()->color(), Brio::Color(255, 255, 255, 128));
    EXPECT_NE(pixel_of(canvas, 112, 227), 0u);
    EXPECT_EQ(property(kModelNode, "dimensions"), "50; 50") << "a played dialog leaves its document alone";
}

TEST_F(DialogPageAnimation3dSpotTest, ANewNameRestartsFromTimeZeroAndTheEndGivesItBack) {
    // Makes the end of the page hand the animation back to the resources.
    set_property(kModelNode, "unload_resource_on_die", "true");
    const auto spot = make(true);
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 4, 4, 0u);
    Brio::Graphics g(&canvas);
    // Drawn for the loading it brings about; what lands on the small canvas is of no interest.
    spot->draw(g);
    EXPECT_EQ(property(kModelNode, "dimensions"), "4; 4") << "the designer sees the frame's extent";
    spot->update(0.3f);
    EXPECT_FLOAT_EQ(spot->render()->time(), 0.3f);
    set_property(kModelNode, "animation", "other");
    // The change drops the old animation at once, and the draw below loads the new one. This check
    // has to come before that draw.
    EXPECT_FALSE(spot->render());
    spot->draw(g);
    ASSERT_TRUE(spot->render());
    EXPECT_EQ(spot->render()->time(), 0.0f);

    spot->on_page_end();
    // The whole list is compared: "other" is released once, and the earlier change of name
    // released nothing for "square".
    EXPECT_EQ(resources_->released, (std::vector<std::pair<std::string, bool>>{{"other", false}}));
    set_property(kModelNode, "animation", "missing");
    // An unknown name is no error: the spot stays without an animation and is hit nowhere.
    EXPECT_FALSE(spot->contains(Point(112, 227)));
    EXPECT_FALSE(spot->render());
}

}  // namespace
}  // namespace quill::kestrel_game::gui
