// The Theora video texture and the opener installed before the main routine runs.
#include "kestrel/a3d/theora_video_texture.h"

#include <boost/make_shared.hpp>

#include "framework/graphics/video_image.h"

namespace quill::kestrel::a3d {

namespace {

class TheoraVideoTexture : public VideoTexture {
public:
    explicit TheoraVideoTexture(boost::shared_ptr<Brio::TheoraVideoImage> image) : image_(std::move(image)) {}

    boost::shared_ptr<Brio::Image> image() const override { return image_; }
    float duration() const override { return image_->GetDuration(); }
    void set_time(float seconds) override { image_->SetTime(seconds); }

private:
    boost::shared_ptr<Brio::TheoraVideoImage> image_;
};

// Installed from a static object, as the engine's other registrations are.
[[maybe_unused]] const bool installed = [] {
    set_video_texture_opener(open_theora_video_texture);
    return true;
}();

}  // namespace

std::shared_ptr<VideoTexture> open_theora_video_texture(const std::string& path, std::int32_t play_mode, bool flag) {
    auto image = boost::make_shared<Brio::TheoraVideoImage>();
    image->SetPlayMode(play_mode);
    image->SetDeepPrecache(flag);
    if (!image->Open(path)) return nullptr;
    return std::make_shared<TheoraVideoTexture>(std::move(image));
}

}  // namespace quill::kestrel::a3d
