// The controls holder, the animation render control and the property image spot: fitting to
// contents, loading only while the screen is active, a frozen render, and images by name.
#include "farm/hud/controls_holder.h"

#include "farm/hud/animation_render_control.h"
#include "farm/hud/image_spot_prop.h"
#include "hud_fixtures.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/spots/image_spot.h"

namespace {

// A new holder starts at 100 by 60. With no background, fitting to it is a no-op, while fitting to
// contents with no members collapses the holder to 0 by 0.
TEST(ControlsHolder, FitsToItsWidestAndHighestMember) {
    sun_vale::ControlsHolder holder;
    EXPECT_EQ(holder.dimensions(), quill::kestrel::Control::Dimensions(100, 60));
    holder.fit_to_background();
    EXPECT_EQ(holder.dimensions(), quill::kestrel::Control::Dimensions(100, 60)) << "no background: kept";
    holder.fit_to_contents();
    EXPECT_EQ(holder.dimensions(), quill::kestrel::Control::Dimensions(0, 0));

    auto control = std::make_shared<quill::kestrel::Control>();
    control->set_position({500, 500});
    control->set_dimensions({30, 70});
    auto spot = std::make_shared<quill::kestrel::ImageSpot>();
    spot->set_rectangle(quill::kestrel::BasicSpot::Box(200, 0, 250, 10));
    holder.add_control(control);
    holder.add_spot(spot);
    // Only sizes count, each axis on its own: the width is the spot's 250 - 200 = 50 against the
    // control's 30, the height is the control's 70 against the spot's 10. Had positions counted,
    // the control at 500 would have given a width of at least 530.
    holder.fit_to_contents();
    EXPECT_EQ(holder.dimensions(), quill::kestrel::Control::Dimensions(50, 70)) << "wherever they lie";
    // One call reaches both kinds of member, controls and spots.
    holder.set_contents_visible(false);
    EXPECT_FALSE(control->is_visible());
    EXPECT_FALSE(spot->is_visible());
}

class AnimationRenderControlTest : public hud_test::HudTest {};

TEST_F(AnimationRenderControlTest, LoadsOnItsFirstUpdateAndReleasesOutsideAnActiveScreen) {
    add_animation("data/help/bee.a3d", hud_test::quad_animation(0, 0, 10, 10, 0xFFFFFF00u, 40));
    quill::kestrel::Control root;
    // Two controls share one node and one file and differ only in the play flag, so any difference
    // in their times comes from that flag.
    sun_vale::AnimationRenderControl playing(&root, "root/hud_test/bee", "data/help/bee.a3d", "how_to_play", true,
                                             quill::kestrel::kCommonPropertyManagerId);
    sun_vale::AnimationRenderControl frozen(&root, "root/hud_test/bee", "data/help/bee.a3d", "how_to_play", false,
                                            quill::kestrel::kCommonPropertyManagerId);
    EXPECT_FALSE(playing.render()) << "nothing before the first update";
    // The update that loads the render also advances it, so the first half second is not lost: the
    // playing one stands at 0.5 afterwards.
    playing.on_update(0.5f);
    frozen.on_update(0.5f);
    ASSERT_TRUE(playing.render());
    ASSERT_TRUE(frozen.render());
    EXPECT_FLOAT_EQ(playing.render()->time(), 0.5f);
    EXPECT_EQ(frozen.render()->time(), 0.0f) << "never advanced without the play flag";
    // The root belongs to no active screen. The first update loads all the same; the release comes
    // with the next one.
    playing.on_update(0.5f);
    EXPECT_FALSE(playing.render()) << "no active screen above: released";
}

TEST_F(AnimationRenderControlTest, AnImageSpotFollowsItsNode) {
    resources_.add_image("data/interface/portrait", farm_test::plain_image(16, 8, 0xFF00FF00u));
    quill::kestrel::Control owner;
    // The prop owns a spot and keeps it in step with the node: each set() below is read back
    // without an update in between.
    sun_vale::ImageSpotProp prop(&owner, "root/hud_test/portrait", "common");
    EXPECT_FALSE(prop.spot()->image()) << "no \"image\": nothing to draw";
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    set("root/hud_test/portrait", "image", "data/interface/portrait", lang);
    ASSERT_TRUE(prop.spot()->image());
    // The size comes from the picture itself, 16 by 8, as the node gives none.
    EXPECT_EQ(prop.spot()->image_size(), quill::kestrel::BasicSpot::Dimensions(16, 8));
    set("root/hud_test/portrait", "scale", "2", lang);
    set("root/hud_test/portrait", "mirrored", "true", lang);
    EXPECT_EQ(prop.spot()->scale(), 2.0f);
    EXPECT_TRUE(prop.spot()->is_mirrored());
    set("root/hud_test/portrait", "position", "5; 6", lang);
    EXPECT_EQ(prop.spot()->position(), quill::kestrel::BasicSpot::Point(5, 6));
}

}  // namespace
