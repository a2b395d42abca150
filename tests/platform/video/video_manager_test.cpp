// The video kit: opening clips, the frame queue under the clip's clock, seeking, looping, and
// damaged files.
#include "platform/video/video_manager.h"

#include "theora_clip_maker.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::video {
namespace {

using video_test::FrameOfPixel;
using video_test::MakeTheoraClip;

std::shared_ptr<const std::vector<uint8_t>> Bytes(std::vector<uint8_t> v) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(v));
}

// The frame shown at the clip's clock, by its colour; -1 when none is ready.
int Shown(VideoClip& clip) {
    const VideoFrame* f = clip.next_frame();
    return f ? FrameOfPixel(f->pixels[0]) : -1;
}

TEST(VideoClip, OpensWithSizeDurationAndFrameRate) {
    VideoManager manager;
    VideoClip* clip = manager.create_clip(Bytes(MakeTheoraClip(40, 24, 12, 10)));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width(), 40);
    EXPECT_EQ(clip->height(), 24);
    EXPECT_EQ(clip->fps_numerator(), 10);
    EXPECT_NEAR(clip->duration(), 1.2f, 1e-5f);
    ASSERT_TRUE(clip->wait_ready(4, 10000));
    const VideoFrame* f = clip->next_frame();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->pixels.size(), 40u * 24u);
    // Upright: the bright half on top.
    EXPECT_EQ(FrameOfPixel(f->pixels[0]), 0);
    EXPECT_EQ(f->pixels[23 * 40] & 0xFFFFFFu, 0u);
}

TEST(VideoClip, PlaysSeeksAndLoopsUnderItsClock) {
    VideoManager manager;
    VideoClip* clip = manager.create_clip(Bytes(MakeTheoraClip(32, 16, 10, 10)));
    ASSERT_TRUE(clip);
    clip->set_queue_length(4);
    ASSERT_TRUE(clip->wait_ready(4, 10000));
    EXPECT_EQ(Shown(*clip), 0);
    clip->update(0.25f);
    ASSERT_TRUE(clip->wait_ready(2, 10000));
    EXPECT_EQ(Shown(*clip), 2);  // frames 0 and 1 are passed over

    clip->seek(0.72f);
    ASSERT_TRUE(clip->wait_ready(1, 10000));
    EXPECT_EQ(Shown(*clip), 7);

    // Past the end a clip without restart shows its last frame and finishes.
    clip->update(2.0f);
    ASSERT_TRUE(clip->wait_ready(4, 10000));
    EXPECT_EQ(Shown(*clip), 9);
    EXPECT_TRUE(clip->decoding_finished());

    // Looping: the time line goes on into the next pass.
    clip->set_auto_restart(true);
    clip->seek(0.95f);
    ASSERT_TRUE(clip->wait_ready(3, 10000));
    EXPECT_EQ(Shown(*clip), 9);
    clip->pop_frame();
    clip->update(0.1f);
    ASSERT_TRUE(clip->wait_ready(1, 10000));
    EXPECT_EQ(Shown(*clip), 0);
    EXPECT_NEAR(clip->time(), 0.05f, 1e-4f);

    // Paused and stopped clocks stand still.
    clip->stop();
    EXPECT_TRUE(clip->paused());
    clip->update(0.5f);
    EXPECT_EQ(clip->time(), 0.0f);
}

TEST(VideoClip, DamagedFilesFailToOpenOrEndCleanly) {
    const std::vector<uint8_t> good = MakeTheoraClip(32, 16, 20, 10);
    VideoManager manager;
    std::vector<uint8_t> noise(4000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 7919u >> 3);
    EXPECT_FALSE(manager.create_clip(Bytes(noise)));
    EXPECT_FALSE(manager.create_clip(Bytes(std::vector<uint8_t>(good.begin(), good.begin() + 60))));
    EXPECT_FALSE(manager.create_clip(Bytes({})));

    // Cut inside its last pages (the headers take most of so small a file): it plays what it
    // has and finishes.
    std::vector<uint8_t> cut(good.begin(), good.end() - 150);
    VideoClip* clip = manager.create_clip(Bytes(cut));
    ASSERT_TRUE(clip);
    clip->set_queue_length(64);
    ASSERT_TRUE(clip->wait_ready(64, 10000));
    EXPECT_TRUE(clip->decoding_finished());
    EXPECT_GT(clip->ready_frames(), 0);

    // Bytes flipped in the middle: decoding goes on past the damage and ends.
    std::vector<uint8_t> flipped = good;
    for (size_t i = flipped.size() - 300; i < flipped.size() - 260; ++i) flipped[i] ^= 0x5A;
    VideoClip* damaged = manager.create_clip(Bytes(flipped));
    ASSERT_TRUE(damaged);
    damaged->set_queue_length(64);
    ASSERT_TRUE(damaged->wait_ready(64, 10000));
    EXPECT_TRUE(damaged->decoding_finished());
    manager.destroy_clip(damaged);
    EXPECT_EQ(manager.clip_count(), 1u);
}

TEST(VideoManager, HeldWorkerDecodesNothingAndDeletionEndsTheThread) {
    auto manager = std::make_unique<VideoManager>();
    VideoClip* clip = manager->create_clip(Bytes(MakeTheoraClip(16, 16, 8, 10)));
    ASSERT_TRUE(clip);
    manager->hold(true);
    clip->seek(0);
    EXPECT_EQ(clip->ready_frames(), 0);
    manager->hold(false);
    EXPECT_TRUE(clip->wait_ready(1, 10000));
    EXPECT_TRUE(manager->worker_running());
    manager.reset();  // joins the worker with a clip still open
}

}  // namespace
}  // namespace platform::video
