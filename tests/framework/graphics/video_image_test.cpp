// Theora video images: the start condition, time moves as seeks or clock steps, reopening at
// the start, play controls and files that cannot be played.
#include "framework/graphics/video_image.h"

#include "../../platform/video/theora_clip_maker.h"
#include "platform/video/video_manager.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace Brio {
namespace {

using video_test::FrameOfPixel;

std::string WriteClip(const sunvale_test::ScratchFolder& dir, const std::string& name, int frames, int fps) {
    const std::vector<uint8_t> bytes = video_test::MakeTheoraClip(40, 24, frames, fps);
    return dir.put(name, std::string(bytes.begin(), bytes.end()));
}

int ShownFrame(MemoryImage& image) { return FrameOfPixel(image.GetBits()[0]); }

TEST(TheoraVideoImage, ShowsFramesOnceHalfTheQueueIsDecoded) {
    sunvale_test::ScratchFolder dir;
    const std::string path = WriteClip(dir, "clip.ogv", 40, 25);
    TheoraVideoImage video(nullptr);
    ASSERT_TRUE(video.Open(path));
    EXPECT_EQ(video.GetWidth(), 40);
    EXPECT_EQ(video.GetHeight(), 24);
    EXPECT_FALSE(video.mHasAlpha);
    EXPECT_FALSE(video.mHasTrans);
    EXPECT_NEAR(video.GetDuration(), 1.6f, 1e-5f);

    // Nothing decoded yet: no frame, not started.
    video.GetManager()->hold(true);
    video.GetClip()->seek(0);
    video.SetTime(0.04f);
    EXPECT_FALSE(video.HasStarted());
    EXPECT_EQ(video.GetBits()[0], 0u);
    video.GetManager()->hold(false);
    ASSERT_TRUE(video.GetClip()->wait_ready(3, 10000));

    // A step within the queue's reach advances the clip's clock.
    video.SetTime(0.08f);
    EXPECT_TRUE(video.HasStarted());
    EXPECT_EQ(ShownFrame(video), 2);
    EXPECT_EQ(video.GetBits()[23 * 40] & 0xFFFFFFu, 0u);
    const float clock = video.GetClip()->time();
    video.SetTime(0.08f);  // the same time again touches nothing
    EXPECT_EQ(video.GetClip()->time(), clock);
    ASSERT_TRUE(video.GetClip()->wait_ready(2, 10000));
    video.SetTime(0.12f);
    EXPECT_EQ(ShownFrame(video), 3);

    // A longer jump seeks, and the clock stands at the new time (not past it).
    video.SetTime(0.48f);
    EXPECT_NEAR(video.GetClip()->time(), 0.48f, 1e-5f);
    ASSERT_TRUE(video.GetClip()->wait_ready(2, 10000));
    video.SetTime(0.52f);
    EXPECT_EQ(ShownFrame(video), 13);

    // A jump back only seeks; back to the start reopens the file.
    video.SetTime(0.4f);
    EXPECT_TRUE(video.HasStarted());
    EXPECT_NEAR(video.GetClip()->time(), 0.4f, 1e-5f);
    video.SetTime(0.005f);
    EXPECT_FALSE(video.HasStarted());
    ASSERT_TRUE(video.GetClip());
}

TEST(TheoraVideoImage, ControlsAndShortClips) {
    sunvale_test::ScratchFolder dir;
    TheoraVideoImage looping(nullptr);
    looping.SetPlayMode(3);
    ASSERT_TRUE(looping.Open(WriteClip(dir, "loop.ogv", 6, 25)));
    EXPECT_TRUE(looping.GetClip()->auto_restart());
    looping.Control(2);
    EXPECT_TRUE(looping.GetClip()->paused());
    looping.Control(1);
    EXPECT_FALSE(looping.GetClip()->auto_restart());
    EXPECT_FALSE(looping.GetClip()->paused());
    looping.Control(0);
    EXPECT_TRUE(looping.GetClip()->paused());
    EXPECT_EQ(looping.GetClip()->time(), 0.0f);

    // Two frames never fill half a queue of ten: the clip starts once it is all decoded.
    TheoraVideoImage brief(nullptr);
    brief.SetDeepPrecache(true);
    ASSERT_TRUE(brief.Open(WriteClip(dir, "brief.ogv", 2, 25)));
    ASSERT_TRUE(brief.GetClip()->wait_ready(10, 10000));
    brief.SetTime(0.04f);
    EXPECT_TRUE(brief.HasStarted());
    EXPECT_EQ(ShownFrame(brief), 1);
}

TEST(TheoraVideoImage, FilesThatCannotPlay) {
    sunvale_test::ScratchFolder dir;
    TheoraVideoImage video(nullptr);
    EXPECT_FALSE(video.Open(dir.at("missing.ogv")));
    EXPECT_FALSE(video.Open(dir.put("text.ogv", "not a video")));
    EXPECT_EQ(video.GetWidth(), 0);
    video.SetTime(1.0f);
    video.RefreshFrame();
    video.Control(3);
    EXPECT_EQ(video.GetDuration(), 0.0f);
}

}  // namespace
}  // namespace Brio
