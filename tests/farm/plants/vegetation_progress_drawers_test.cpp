// The plant's progress drawers and want bubble: the frame the progress picks, the scale to the
// height, the alpha and visibility, a name that gives no animation, and the bubble with and
// without what the plant wants.
#include <gtest/gtest.h>

#include "farm/hud/hud_fixtures.h"
#include "farm/plants/items_fixtures.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_progress_bar.h"
#include "farm/plants/vegetation_upgrade_progress.h"
#include "farm/plants/vegetation_want_control.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/a3d/transformation_controller.h"

namespace {

constexpr char kRose[] = "root/vegetations/rose";

// "data/progress_a3d/bar.a3d": 10 x 50 pixels, 4 s; the bubble "data/think_a3d/think.a3d" 20 x 25
// with its track "hand" at (10, 20).
class VegetationDrawersTest : public items_test::ItemsTest {
protected:
    // Both drawers are pointed at the same bar animation by name, so what differs between the
    // tests comes from the drawers and not from the art.
    VegetationDrawersTest() {
        canvas_.Create(128, 128);
        give_animation("data/progress_a3d/bar.a3d", hud_test::quad_animation(0, 0, 10, 50, 0xFF00FF00u, 10));
        bubble_ = hud_test::quad_animation(0, 0, 20, 25, 0xFF0000FFu);
        quill::g::TransformationController hand;
        hand.set_position(quill::math::Vector3f(10, -20, 0));
        bubble_->tracks()["hand"] = hand;
        give_animation("data/think_a3d/think.a3d", bubble_);
        set(std::string(kRose) + "/progress_on_vegetation", "anim_name", "bar");
        set(std::string(kRose) + "/custom_progress", "anim_name", "bar");
    }

    sun_vale::Vegetation plant_{"rose", "location_1"};
    // The fixture keeps its own pointer to the bubble animation, which the want control draws from
    // as well. That lets a test change the tracks after the control has been built and see the
    // change at the next draw.
    boost::shared_ptr<quill::kestrel::a3d::Animation> bubble_;
    Brio::MemoryImage canvas_;
    // Made once the canvas has its size.
    Brio::Graphics graphics() { return Brio::Graphics(&canvas_); }
};

}  // namespace

TEST_F(VegetationDrawersTest, TheProgressPicksTheFrameAndTheHeightTheScale) {
    set(std::string(kRose) + "/progress_on_vegetation", "offset", "3; -4");
    // No height is set for this plant at this point, so the first scale comes from the default of
    // 100: 100 / 50 = 2. The offset "3; -4" is added to the point given to draw, so (20, 30)
    // becomes (23, 26).
    sun_vale::VegetationUpgradeProgress progress(&plant_);
    Brio::Graphics g_ = graphics();
    const auto& render = progress.animation();
    ASSERT_TRUE(render);
    // Time, scale, position and colour are read from the render after draw, which is what sets
    // them. The alpha 0.5 gives 0.5 * 255 = 127.5, rounded up to 128.
    progress.draw(g_, {20, 30}, 0.5f);
    EXPECT_EQ(render->time(), 0.0f) << "progress 0: the first frame";
    EXPECT_FLOAT_EQ(render->scale, 2.0f) << "height 100 over a frame 50 high";
    EXPECT_EQ(render->position().x, 23.0f);
    EXPECT_EQ(render->position().y, 26.0f);
    EXPECT_EQ(render->color().mAlpha, 128);
    progress.set_progress(1.0f);
    progress.draw(g_, {20, 30}, 1.0f);
    EXPECT_EQ(render->time(), render->play_time()) << "progress 1: the last frame";
    EXPECT_EQ(render->color().mAlpha, 255);

    set(std::string(kRose) + "/progress_on_vegetation", "height", "25");
    // The drawer built before the edit picks up the new height without being rebuilt: 25 / 50 =
    // 0.5.
    progress.draw(g_, {20, 30}, 1.0f);
    EXPECT_FLOAT_EQ(render->scale, 0.5f) << "the height follows the designer";
}

TEST_F(VegetationDrawersTest, TheBarsVisibilityMultipliesItsAlphaAndAMissingNameDrawsNothing) {
    sun_vale::VegetationProgressBar bar(&plant_);
    Brio::Graphics g_ = graphics();
    // The alpha handed to draw stays 1 in both draws, so the change from 0 to 255 comes from the
    // visibility alone.
    bar.set_visibility(0.0f);
    bar.draw(g_, {20, 30}, 1.0f);
    EXPECT_EQ(bar.animation()->color().mAlpha, 0);
    bar.set_visibility(1.0f);
    bar.draw(g_, {20, 30}, 1.0f);
    EXPECT_EQ(bar.animation()->color().mAlpha, 255);

    set(std::string(kRose) + "/custom_progress", "anim_name", "missing");
    // The name is looked up again after the edit, so animation() may turn null during the life of
    // a bar. Callers have to check it, and draw must accept it without failing.
    EXPECT_FALSE(bar.animation());
    bar.draw(g_, {20, 30}, 1.0f);  // silent
    set(std::string(kRose) + "/custom_progress", "anim_name", "bar");
    EXPECT_TRUE(bar.animation()) << "a valid name later makes it appear";
}

TEST_F(VegetationDrawersTest, TheBubbleNeedsAWantedThingAndHangsItAtItsFirstTrack) {
    sun_vale::VegetationWantControl want(&plant_);
    Brio::Graphics g_ = graphics();
    ASSERT_TRUE(want.background());
    want.draw(g_, {40, 60});
    // The index is row * width + column, so this is the pixel at (42, 62), two right of and two
    // below the point drawn at. The bubble would cover it if it were drawn, and the top byte is
    // the pixel's alpha.
    EXPECT_EQ(canvas_.GetBits()[62 * 128 + 42] >> 24, 0u) << "no wanted thing: not even the bubble";

    const auto fly = hud_test::quad_animation(0, 0, 4, 4, 0xFFFF0000u, 4);
    want.set_wanted_animation(fly);
    // The render is held here so that the check below compares identity. Setting the same
    // animation again must neither replace the render nor rewind it, so the second already played
    // stays on its clock.
    const auto first = want.wanted();
    want.update(1.0f);
    want.set_wanted_animation(fly);
    EXPECT_EQ(want.wanted(), first) << "the same animation keeps its render";
    EXPECT_EQ(want.wanted()->time(), 1.0f);

    want.draw(g_, {40, 60});
    // The bubble's 25 pixels are scaled to a height of 100, a factor of 4, so it covers 80 x 100
    // pixels from (40, 60).
    const float s = 100.0f / 25.0f;
    EXPECT_FLOAT_EQ(want.background()->scale, s);
    // The track's position is in the bubble's unscaled units and belongs to the bubble's current
    // time, so it is multiplied by the scale before the draw point is added. Across, 10 * 4 + 40
    // puts the wanted thing at 80.
    const auto hang = bubble_->object_position("hand", want.background()->time());
    EXPECT_FLOAT_EQ(want.wanted()->position().x, 40.0f + hang.x * s);
    EXPECT_FLOAT_EQ(want.wanted()->position().y, 60.0f + hang.y * s);
    const std::uint32_t bubble = canvas_.GetBits()[62 * 128 + 42];
    EXPECT_EQ(bubble >> 24, 255u) << "the bubble";
    // The low byte is blue, the bubble's colour, while the wanted quad is red and has none. The
    // bound of 240 leaves some room below the full 255.
    EXPECT_GT(bubble & 255u, 240u) << std::hex << bubble;

    bubble_->tracks().clear();
    want.draw(g_, {40, 60});
    EXPECT_EQ(want.wanted()->position().x, 40.0f) << "a bubble without tracks keeps it at its origin";

    want.set_wanted_animation(nullptr);
    EXPECT_FALSE(want.wanted());
}
