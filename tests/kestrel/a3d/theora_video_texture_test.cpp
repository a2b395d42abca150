// The video-texture opener installed by the engine plays Theora files through video images.
#include "kestrel/a3d/theora_video_texture.h"

#include "../../platform/video/theora_clip_maker.h"
#include "framework/graphics/video_image.h"
#include "kestrel/a3d/video_texture.h"
#include "platform/video/video_manager.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace quill::kestrel::a3d {
namespace {

TEST(TheoraVideoTexture, TheInstalledOpenerPlaysTheoraFiles) {
    sunvale_test::ScratchFolder dir;
    const std::vector<uint8_t> clip = video_test::MakeTheoraClip(40, 24, 10, 25);
    const std::string path = dir.put("wall_loop.ogv", std::string(clip.begin(), clip.end()));
    std::shared_ptr<VideoTexture> video = open_video_texture(path, video_play_looping, true);
    ASSERT_TRUE(video);
    auto* image = dynamic_cast<Brio::TheoraVideoImage*>(video->image().get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 40);
    EXPECT_EQ(image->mPlayMode, video_play_looping);
    EXPECT_TRUE(image->mDeepPrecache);
    EXPECT_TRUE(image->GetClip()->auto_restart());
    EXPECT_NEAR(video->duration(), 0.4f, 1e-5f);

    // More frames decoded ahead: half of a queue of ten before the first shows.
    ASSERT_TRUE(image->GetClip()->wait_ready(5, 10000));
    video->set_time(0.08f);
    EXPECT_EQ(video_test::FrameOfPixel(image->GetBits()[0]), 2);

    // A file that is no video gives none, and the map keeps its still texture.
    EXPECT_FALSE(open_video_texture(dir.put("still.ogv", "clip"), video_play_once, false));
}

}  // namespace
}  // namespace quill::kestrel::a3d
