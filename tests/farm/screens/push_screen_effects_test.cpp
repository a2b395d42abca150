// The farm's push transitions: a fade ends on its 20th 0.01 s step and the live screen shows, a
// hide starts opaque over the full backdrop, the backdrop never passes the screen's shade, and
// the grow-from-a-point picture's place halfway.
#include <gtest/gtest.h>

#include <cstdint>

#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/from_point_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "farm_screens_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/screen_effect.h"

namespace farm_screens_test {
namespace {

// A screen that fades in and out.
class FadingTestScreen : public sun_vale::SVBasicScreen {
public:
    // The screen owns its one effect as a member and lends out its address, so show and hide run
    // the same object in turn. The length of 0.2 s makes 20 steps of 0.01 s.
    explicit FadingTestScreen(sun_vale::App* app)
        : SVBasicScreen(*app->screen_system(), "", "fading_test_screen"), effect(this, app, 0.2f) {
        control().set_dimensions({1024, 768});
    }
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect; }
    quill::kestrel::ScreenEffect* create_hide_effect() override {
        effect.set_reverse(true);
        return &effect;
    }
    sun_vale::FaderPushScreenEffect effect;
};

// Pixels lie row by row, so (x, y) is at y * width + x; the alpha is the top byte of the value.
std::uint32_t push_effect_pixel(Brio::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

using PushScreenEffectsTest = FarmScreensTest;

TEST_F(PushScreenEffectsTest, AFadeEndsOnItsTwentiethStepThenTheLiveScreenShows) {
    FadingTestScreen screen(app.get());
    system().push_modal_screen(&screen);
    step();
    ASSERT_TRUE(screen.effect.is_running());
    EXPECT_TRUE(screen.is_effect_running()) << "the picture's host is in the window";
    // Starts at one because the step that brought the screen up has already advanced the effect.
    int steps = 1;
    while (screen.effect.is_running() && steps < 40) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(screen.effect.progress(), 1.0f);
    EXPECT_TRUE(screen.control().is_visible());
    EXPECT_FALSE(screen.effect.snapshot()) << "the picture goes with the effect";

    screen.close(true);
    EXPECT_EQ(screen.effect.progress(), 1.0f) << "a hide starts fully shown";
    step(20);
    EXPECT_EQ(screen.effect.progress(), 0.0f);
    // The hide has reached zero by now, but the screen leaves the stack one step later.
    step();
    EXPECT_TRUE(system().is_empty()) << "popped when the hide ended";
}

TEST_F(PushScreenEffectsTest, TheBackdropFollowsTheProgressUpToTheScreensShade) {
    FadingTestScreen screen(app.get());
    Brio::MemoryImage target;
    target.Create(1024, 768);
    const struct {
        float shade;
        int progress_steps;
        std::uint32_t alpha;
    } cases[] = {{0.5f, 20, 128}, {0.5f, 10, 64}, {0.0f, 20, 0}, {1.0f, 20, 255}};
    // The shade scales the progress rather than cutting it off: ten steps of twenty give 0.5, and
    // 0.5 * 0.5 * 255 is 63.75, drawn as 64. A plain upper limit would give 128 there. One effect
    // serves all the cases, so each puts the direction back and starts it anew.
    for (const auto& c : cases) {
        screen.set_shade_alpha(c.shade);
        screen.effect.set_reverse(false);
        screen.effect.start();
        for (int i = 0; i < c.progress_steps; ++i) screen.effect.step(0.01f);
        target.Clear();
        Brio::Graphics g(&target);
        screen.effect.draw(g);
        EXPECT_EQ(push_effect_pixel(target, 1000, 700) >> 24, c.alpha) << c.shade << " " << c.progress_steps;
    }
}

TEST_F(PushScreenEffectsTest, AGrowingPictureHalfwayIsHalfItsSizeHalfwayFromThePoint) {
    FadingTestScreen screen(app.get());
    sun_vale::FromPointPushScreenEffect grow(&screen, app.get(), {400, 300}, {0, 0}, 0.25f);
    grow.start();
    ASSERT_NE(grow.snapshot(), nullptr);
    EXPECT_EQ(grow.snapshot()->GetWidth(), 1024);
    grow.set_progress(0.5f);
    const sun_vale::FromPointPushScreenEffect::Placement at = grow.placement();
    // Halfway between (400, 300) and (0, 0) is (200, 150); the 1024 by 768 picture is halved the
    // same way, and 0.5 * 255 rounds to 128.
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 150);
    EXPECT_EQ(at.width, 512);
    EXPECT_EQ(at.height, 384);
    EXPECT_EQ(at.alpha, 128);

    int steps = 0;
    grow.set_progress(0.0f);
    while (grow.step(0.01f)) ++steps;
    // The loop counts the steps that return true. The step that ends the effect returns false and
    // is not counted, hence the one added: 24 + 1.
    EXPECT_EQ(steps + 1, 25) << "0.25 s at 0.01 s steps";
    grow.set_reverse(true);
    grow.start();
    EXPECT_EQ(grow.progress(), 1.0f);
    // Finishing drops the picture even though the reversed run has not taken a step.
    grow.finish();
    EXPECT_EQ(grow.snapshot(), nullptr);
}

TEST_F(PushScreenEffectsTest, InputDuringATransitionStaysWithTheEffect) {
    FadingTestScreen screen(app.get());
    system().push_modal_screen(&screen);
    step();
    ASSERT_TRUE(screen.is_effect_running());
    quill::kestrel::events::Event event;
    // The host both claims the event and reports it handled, so nothing beneath it gets the input.
    EXPECT_TRUE(screen.effect_host().consumes_event(event).value());
    EXPECT_TRUE(screen.effect_host().on_event(event).value());
}

}  // namespace
}  // namespace farm_screens_test
