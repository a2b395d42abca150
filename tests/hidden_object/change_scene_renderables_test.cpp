// The fades of a change of scene: when they finish, how a fade-in waits for its frames, and the
// black they draw.
#include "hidden_object/change_scene_renderables.h"

#include <gtest/gtest.h>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "hidden_object_fixtures.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;

// The alpha of the black the fade leaves on a clear 640 x 480 picture, at its far corner.
template <class Fade>
int drawn_alpha(Fade& fade) {
    Brio::MemoryImage image;
    image.Create(640, 480);
    image.Clear();
    Brio::Graphics g(&image);
    fade.draw(g);
    // The alpha sits in the top byte of a pixel. The picture starts clear, so a fade that stopped
    // short of the last pixel would read 0 here.
    return static_cast<int>(image.GetBits()[640 * 480 - 1] >> 24);
}

TEST(ChangeSceneFades, AFadeWithoutLengthIsFinishedAtOnceAndDrawsItsEndWithoutDividing) {
    hidden_object_test::ScreenHost screen;
    // A negative length has to behave as zero does: both fades are finished before any update.
    for (float duration : {-1.0f, 0.0f}) {
        ho::FadeInCurrentSceneRenderable in(duration);
        ho::FadeOutCurrentSceneRenderable out(duration);
        EXPECT_TRUE(in.is_finished()) << duration;
        EXPECT_TRUE(out.is_finished()) << duration;
        EXPECT_EQ(drawn_alpha(in), 0) << "the new scene is clear";
        EXPECT_EQ(drawn_alpha(out), 255) << "the old scene is black";
    }
}

TEST(ChangeSceneFades, AFadeInAdvancesOnlyByStepsThatFollowADrawnFrame) {
    hidden_object_test::ScreenHost screen;
    ho::FadeInCurrentSceneRenderable fade(1.0f);
    // With no draw before them, these steps take nothing off the second.
    for (int i = 0; i < 3; ++i) fade.update(0.1f);
    EXPECT_FLOAT_EQ(fade.remaining(), 1.0f) << "never drawn yet";
    drawn_alpha(fade);
    // One draw pays for one step: the first takes 0.1 off 1.0 and the other two are ignored, so
    // 0.9 is left and not 0.7.
    for (int i = 0; i < 3; ++i) fade.update(0.1f);
    EXPECT_FLOAT_EQ(fade.remaining(), 0.9f) << "one step per drawn frame";
    drawn_alpha(fade);
    // A step longer than the 0.9 left stops at exactly 0, not below it.
    fade.update(5.0f);
    EXPECT_EQ(fade.remaining(), 0.0f);
    EXPECT_TRUE(fade.is_finished());
}

TEST(ChangeSceneFades, BothDrawBlackOverTheScreenWithAlpha128AtHalfTime) {
    hidden_object_test::ScreenHost screen;
    ho::FadeOutCurrentSceneRenderable out(0.5f);
    ho::FadeInCurrentSceneRenderable in(0.5f);
    EXPECT_EQ(drawn_alpha(out), 0);
    // This draw also lets the fade-in take its step below; undrawn, it would stay at 255.
    EXPECT_EQ(drawn_alpha(in), 255);
    out.update(0.25f);
    in.update(0.25f);
    // Half of 255 is 127.5, which both fades draw as 128.
    EXPECT_EQ(drawn_alpha(out), 128);
    EXPECT_EQ(drawn_alpha(in), 128);
    out.update(1.0f);
    EXPECT_TRUE(out.is_finished());
    EXPECT_EQ(drawn_alpha(out), 255);
}

}  // namespace
