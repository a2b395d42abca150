// Video textures of maps: what a map asks of a playing video, and the replaceable opener
// through which the video kit makes them (none is installed until the video kit is built).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {

class VideoTexture {
public:
    virtual ~VideoTexture() = default;
    // The image that shows the current frame; maps draw and share it like any image.
    virtual boost::shared_ptr<Brio::Image> image() const = 0;
    // The clip's length in seconds (0 when the file could not be opened).
    virtual float duration() const = 0;
    // Shows the frame at that time; the time it already has changes nothing.
    virtual void set_time(float seconds) = 0;
};

// Play modes of a video texture.
enum VideoPlayMode : std::int32_t { video_play_once = 1, video_play_looping = 3 };

// Makes a video texture for a file path with a play mode and the map's video flag, already
// opened; null when no video can be made at all.
using VideoTextureOpener =
    std::function<std::shared_ptr<VideoTexture>(const std::string& path, std::int32_t play_mode, bool flag)>;

// Installs an opener and answers the one it replaces; an empty opener makes none.
VideoTextureOpener set_video_texture_opener(VideoTextureOpener opener);
// Opens through the installed opener; null without one.
std::shared_ptr<VideoTexture> open_video_texture(const std::string& path, std::int32_t play_mode, bool flag);

}  // namespace quill::kestrel::a3d
