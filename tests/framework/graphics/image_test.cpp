// The image base: defaults, views, the slots built on FillRect, and cel animation set-up.
#include <gtest/gtest.h>

#include "framework/host/image_host.h"
#include "recording_image.h"

using namespace Brio;
using Brio::test::RecordingImage;

// Code that uses an image without pixels relies on these defaults: one row and one column, no
// animation, and a transparent black pixel when read.
TEST(Image, NewImageAndPlainViewDoNothing) {
    Image image;
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.mRows, 1);
    EXPECT_EQ(image.mColumns, 1);
    EXPECT_EQ(image.mCelAnimation, nullptr);
    EXPECT_TRUE(image.mPath.empty());
    EXPECT_FALSE(image.PolyFill(nullptr, 0, Rect(), Color(), 0, 0, 0, true));
    EXPECT_TRUE(image.is_valid());
    EXPECT_EQ(image.render_surface(), nullptr);
    EXPECT_EQ(image.GetPixel(0, 0), Color(0, 0, 0, 0));
}

TEST(Image, OutlineAndSpansBecomeFills) {
    RecordingImage image(50, 50);
    // The qualified call skips any override in the recording class and runs the base version,
    // whose fills still arrive at the recorder.
    image.Image::DrawRect(Rect(5, 5, 10, 0), Color(), 0);
    ASSERT_EQ(image.calls.size(), 4u);
    // The outline includes the far edge: a width of 10 covers x 5 to 15, 11 pixels. With a height
    // of 0, top and bottom share row 5 and the sides get height 0 - 1 = -1, which is passed on to
    // FillRect unchanged.
    EXPECT_EQ(image.calls[0].dest, Rect(5, 5, 11, 1));
    EXPECT_EQ(image.calls[1].dest, Rect(5, 5, 11, 1));
    EXPECT_EQ(image.calls[2].dest, Rect(5, 6, 1, -1));
    EXPECT_EQ(image.calls[3].dest, Rect(15, 6, 1, -1));

    image.calls.clear();
    // A span is written as y, x, width, so {3, 1, 4} becomes Rect(1, 3, 4, 1).
    const Span spans[] = {{3, 1, 4}, {4, 2, 5}};
    image.Image::FillSpans(spans, 2, Color(1, 2, 3), 1);
    // A count of zero or less must add no fill.
    image.Image::FillSpans(spans, 0, Color(), 0);
    image.Image::FillSpans(spans, -1, Color(), 0);
    ASSERT_EQ(image.calls.size(), 2u);
    EXPECT_EQ(image.calls[0].dest, Rect(1, 3, 4, 1));
    EXPECT_EQ(image.calls[1].dest, Rect(2, 4, 5, 1));
    EXPECT_EQ(image.calls[1].mode, 1);
}

TEST(Image, ViewGivesBackItsSharedReferenceOnce) {
    struct Host : ImageHost {
        int released = 0;
        void ReleaseSharedParent(Image*) override { ++released; }
    } host;
    ImageHost::SetProcessHost(&host);
    Image texture;
    {
        Image holding, plain;
        holding.InitSubImage(&texture, Rect(0, 0, 1, 1));
        // Both views have the same parent, but the flag decides who gives a reference back; a
        // plain view must not, or the count would drop twice.
        holding.mHoldsSharedParent = true;
        plain.InitSubImage(&texture, Rect(0, 0, 1, 1));
    }
    ImageHost::SetProcessHost(nullptr);
    EXPECT_EQ(host.released, 1);
}

TEST(CelAnimation, SetUpBuildsPingPongMapsAndTotals) {
    CelAnimation pingpong;
    pingpong.mAnimType = CelAnimation::ANIM_PINGPONG;
    pingpong.mFrameDelay = 0;
    // Neither end frame is repeated, so 4 frames map to 2 * 4 - 2 = 6 steps. The delay of 0 is
    // raised to 1, giving a total of 6.
    pingpong.SetUp(4, 0, 0);
    EXPECT_EQ(pingpong.mFrameMap, (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(pingpong.mFrameCount, 6);
    EXPECT_EQ(pingpong.mFrameDelay, 1);
    EXPECT_EQ(pingpong.mTotalTime, 6);

    CelAnimation delays;
    delays.mAnimType = CelAnimation::ANIM_LOOP;
    delays.mFrameDelay = 10;
    // The second and third arguments replace the delay of the first and last frame: 50 + 10 + 70 =
    // 130.
    delays.SetUp(3, 50, 70);
    EXPECT_EQ(delays.mPerFrameDelay, (std::vector<int32_t>{50, 10, 70}));
    EXPECT_EQ(delays.mTotalTime, 130);

    Image image;
    image.mCelAnimation = std::make_unique<CelAnimation>(delays);
    // Copying an image clones its animation, so the two do not share one object or its lifetime.
    Image copy(image);
    ASSERT_NE(copy.mCelAnimation, nullptr);
    EXPECT_NE(copy.mCelAnimation.get(), image.mCelAnimation.get());
    EXPECT_EQ(copy.mCelAnimation->mPerFrameDelay, delays.mPerFrameDelay);
}
