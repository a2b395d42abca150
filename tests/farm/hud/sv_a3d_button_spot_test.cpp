// The 3D-animation button spot and its progress form: pixel hits where the animation is drawn,
// time across states, alignment by the time-0 box, frozen states, captions written into a
// texture, countdowns and progress frames.
#include "farm/hud/sv_a3d_button_spot.h"

#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "hud_fixtures.h"
#include "kestrel/a3d/animation_render.h"

namespace {

using hud_test::Animation;
using hud_test::HudTest;
using hud_test::kActive;
using hud_test::kNormal;
using sun_vale::SVA3DButtonSpot;
using sun_vale::SVProgressA3DButtonSpot;
using State = SVA3DButtonSpot::State;
using SpotPoint = SVA3DButtonSpot::Point;

// One node serves all the tests. Some settings are changed after a spot is made and must be picked
// up by it, such as the alignment and the font name; where the time rules change, a new spot is
// made.
constexpr char kGlowNode[] = "root/hud_test/glow";

// Animations by name, straight from memory.
class NamedAnimations : public sun_vale::BaseA3dLoader {
public:
    // An unknown name gives null, which the tests use as a state without animation. The same
    // object is handed out for each request, so two spots or states may share it while their times
    // are kept apart.
    boost::shared_ptr<Animation> load_animation(const std::string& name) override {
        const auto found = animations.find(name);
        return found != animations.end() ? found->second : nullptr;
    }
    std::map<std::string, boost::shared_ptr<Animation>> animations;
};

class SVA3DButtonSpotTest : public HudTest {
protected:
    SVA3DButtonSpotTest() {
        // A 20 x 10 red bar whose left half is transparent; a green one that travels 40 pixels.
        auto bar = hud_test::quad_animation(0, 0, 20, 10, 0xFFFF0000u);
        // The pixels are changed in the bar's own texture, before any spot uses it. The cast
        // relies on quad_animation() making its texture as a MemoryImage.
        std::uint32_t* bits =
            boost::static_pointer_cast<Brio::MemoryImage>(bar->objects()[0]->material().diffuse_map().image())
                ->GetBits();
        // Rows are 20 pixels long, so this clears columns 0 to 9 of all ten rows and leaves
        // columns 10 to 19 red.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) bits[y * 20 + x] = 0;
        loader_->animations["bar"] = bar;
        loader_->animations["moving"] = hud_test::quad_animation(0, 0, 10, 10, 0xFF00FF00u, 40);
    }
    boost::shared_ptr<SVA3DButtonSpot> make() {
        return sun_vale::make_a3d_button_spot(kGlowNode, quill::kestrel::kCommonPropertyManagerId, loader_);
    }
    boost::shared_ptr<NamedAnimations> loader_ = boost::make_shared<NamedAnimations>();
};

TEST_F(SVA3DButtonSpotTest, HitsOnlyVisiblePixelsWhereTheAnimationIsDrawn) {
    set(kGlowNode, "normal_image", "bar");
    set(kGlowNode, "normal_position", "30; 5");
    auto spot = make();
    EXPECT_EQ(spot->dimensions(kNormal), SVA3DButtonSpot::Dimensions(20, 10));
    // At 30; 5 the bar covers x from 30 to 49. x = 45 is its column 15, which is red, and x = 35
    // is its column 5, which was cleared.
    EXPECT_TRUE(spot->inside(SpotPoint(45, 10), kNormal));
    EXPECT_FALSE(spot->inside(SpotPoint(35, 10), kNormal)) << "a transparent pixel inside the box misses";
    EXPECT_FALSE(spot->inside(SpotPoint(15, 10), kNormal)) << "where the animation is not drawn";
    EXPECT_FALSE(spot->inside(SpotPoint(45, 10), kActive)) << "a state without animation";
    hud_test::SpotPicture drawn(*spot, kNormal, 60, 20);
    EXPECT_PRED2(kestrel_test::near_pixel, drawn.at(45, 10), 0xFFFF0000u);

    set(kGlowNode, "h_align", "center");
    // 30 less half of 20 is 20. The spot was made before the alignment was set, so it has to
    // follow the setting.
    EXPECT_EQ(spot->position(kNormal), SpotPoint(20, 5)) << "half the time-0 box to the left";
    // The same point missed before the shift: it is now column 15 of the bar and no longer column
    // 5.
    EXPECT_TRUE(spot->inside(SpotPoint(35, 10), kNormal));
    spot->set_visible(false);
    EXPECT_FALSE(spot->inside(SpotPoint(35, 10), kNormal));
}

TEST_F(SVA3DButtonSpotTest, ChangesOfStateRestartOrCarryTheTime) {
    for (const char* key : {"normal_image", "active_image"}) set(kGlowNode, key, "moving");
    set(kGlowNode, "reset_time_on_change", "false");
    auto carried = make();
    carried->update(1.0f, kNormal);
    // The first update in another state is the change itself: the 1 s reached in normal is taken
    // over and this step's 0.5 s is added.
    carried->update(0.5f, kActive);
    EXPECT_FLOAT_EQ(carried->animation(kActive)->time(), 1.5f) << "the hover goes on from 1 s";

    set(kGlowNode, "reset_time_on_change", "true");
    set(kGlowNode, "active_need_update", "false");
    auto restarted = make();
    restarted->update(1.0f, kNormal);
    restarted->update(0.5f, kActive);
    // Normal had reached 1 s, so the 0 shows that leaving it put its time back.
    EXPECT_FLOAT_EQ(restarted->animation(kNormal)->time(), 0.0f);
    EXPECT_FLOAT_EQ(restarted->animation(kActive)->time(), 0.0f) << "frozen: not advanced";
    restarted->update(0.5f, kNormal);
    // Coming back starts from 0 and adds this step alone; a carried time would give 1.5.
    EXPECT_FLOAT_EQ(restarted->animation(kNormal)->time(), 0.5f);
}

TEST_F(SVA3DButtonSpotTest, WritesTheCaptionIntoTheNamedTextureOnlyWithAFont) {
    set(kGlowNode, "normal_image", "bar");
    set(kGlowNode, "text_path", "root/hud_test/@label");
    set(kGlowNode, "texture_name", "face");
    // Made while there is no font name. The same spot must offer a caption once the name is set,
    // without being built again.
    auto spot = make();
    EXPECT_FALSE(spot->text_image(kNormal)) << "no font name, no caption";
    set(kGlowNode, "font_name", "fixed");
    ASSERT_TRUE(spot->text_image(kNormal));
    EXPECT_EQ(spot->text_image(kNormal)->GetWidth(), 20) << "the texture's size";
    // This pixel lies in the half of the bar that was cleared, so white here can come neither from
    // the red texture nor from its transparent part.
    EXPECT_EQ(kestrel_test::pixel(*spot->text_image(kNormal), 1, 1), 0xFFFFFFFFu);
}

TEST_F(SVA3DButtonSpotTest, CountdownsAndProgressChooseTheFrame) {
    set(kGlowNode, "normal_image", "moving");
    // The last argument chooses the form: true follows a countdown in seconds, false a progress
    // from 0 to 1.
    SVProgressA3DButtonSpot countdown(kGlowNode, quill::kestrel::kCommonPropertyManagerId, loader_, true);
    const auto& render = countdown.animation(kNormal);
    EXPECT_TRUE(countdown.is_done());
    countdown.start_countdown(0);
    countdown.update(1, kNormal);
    // A temporary that exists for its drawing: the time is checked after a draw, so a frame chosen
    // while drawing would be noticed too.
    hud_test::SpotPicture{countdown, kNormal, 60, 20};
    EXPECT_EQ(render->time(), 0.0f) << "a countdown of 0 s stays idle and undrawn";

    countdown.start_countdown(10);
    // Ten steps of 0.25 s make 2.5 s of the 10. Quarters are exact in floating point, so no
    // rounding builds up.
    for (int i = 0; i < 10; ++i) countdown.update(0.25f, kNormal);
    EXPECT_FALSE(countdown.is_done());
    hud_test::SpotPicture drawn(countdown, kNormal, 60, 20);
    EXPECT_FLOAT_EQ(render->time(), render->play_time() / 4) << "a quarter of the play time";
    // A quarter of the 40 pixel journey puts the 10 pixel square at x from 10 to 19. At the start
    // it covered 0 to 9, so green at 12 proves that it moved.
    EXPECT_PRED2(kestrel_test::near_pixel, drawn.at(12, 5), 0xFF00FF00u) << "moved 10 of its 40 pixels";
    // 2.5 and 7.5 make exactly 10, so the countdown ends on this step. The further second must not
    // take the remaining time below 0.
    countdown.update(7.5f, kNormal);
    EXPECT_TRUE(countdown.is_done());
    countdown.update(1, kNormal);
    EXPECT_EQ(countdown.remaining(), 0.0f);

    SVProgressA3DButtonSpot gauge(kGlowNode, quill::kestrel::kCommonPropertyManagerId, loader_, false);
    const auto& gauge_render = gauge.animation(kNormal);
    hud_test::SpotPicture{gauge, kNormal, 60, 20};
    EXPECT_EQ(gauge_render->time(), 0.0f) << "progress 0: the first frame";
    gauge.set_progress(1);
    hud_test::SpotPicture last(gauge, kNormal, 60, 20);
    EXPECT_FLOAT_EQ(gauge_render->time(), gauge_render->play_time()) << "progress 1: the last frame";
    // At the end of its journey the square covers x from 40 to 49.
    EXPECT_PRED2(kestrel_test::near_pixel, last.at(45, 5), 0xFF00FF00u);
    EXPECT_TRUE(gauge.is_done());
    gauge.set_visible(false);
    // Drawn with the progress still at 1, so the square would be at x = 45 if it were drawn. What
    // is left there is the picture's black ground.
    hud_test::SpotPicture hidden(gauge, kNormal, 60, 20);
    EXPECT_EQ(hidden.at(45, 5), 0xFF000000u) << "a hidden gauge draws nothing";
}

}  // namespace
