// One texture of a material: a file image, one image per frame of an atlas, or a video; with
// its repeat flags, its texture matrix and its controllers.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/tri_vertex.h"
#include "kestrel/a3d/controlled_obj.h"
#include "quill/math/matrix4.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {

class AnimationLoaderBase;
class VideoTexture;

// One frame of a texture atlas: its file, its rectangle in texture coordinates, and its place
// and full size in pixels.
struct TextureFrame {
    std::string name;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    math::Point2<std::int32_t> position;
    math::Dimensions2<std::int32_t> size;
};

class Map : public g::ControlledObj {
public:
    Map() = default;
    // Copies every field and clones the controllers; the images are shared, and the copy
    // counts its own uses of the cached ones.
    Map(const Map& other);
    // Copies every field; the controllers are shared with other.
    Map& operator=(const Map& other);
    // Gives back the cache uses of its images.
    ~Map() override;

    // The map record: name, frames, repeat flags (version 1 on) and controllers.
    void read(io::IStream& in);

    // Loads the images from folder ("" or ending in "/") through the loader: a video when a
    // file named like the texture with ".ogv" exists (looping when its name has "_loop"), else
    // one cached image per frame, else the texture's cached image. `mode` says how a missing
    // image is reported (see TextureCache::acquire).
    void load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode);

    // Shows frame `index`; an index outside the frame images is ignored.
    void set_frame(std::int32_t index);
    // Puts an image of the caller's on the map.
    void set_image(const boost::shared_ptr<Brio::Image>& image) { image_ = image; }
    // Adds a video controller running from 0 to the video's duration when the map shows a video.
    void attach_video_controller();
    // True while the map shows its video.
    bool shows_video() const;
    // Moves the shown video to that time; nothing when the map shows no video.
    void set_video_time(float seconds);

    // A map without frames matches a name equal, ignoring case, to its texture name with or
    // without extension, the name's own extension aside.
    bool matches_texture(const std::string& name) const;
    // The image of a matching map (may be empty); empty for a map that does not match.
    boost::shared_ptr<Brio::Image> find_texture(const std::string& name) const;
    // A matching map takes the image; true when it did.
    bool replace_texture(const std::string& name, const boost::shared_ptr<Brio::Image>& image);

    // Six vertices (two triangles) of the current frame's rectangle, y up, z 0, the same
    // texture coordinates for both stages; none without a frame or its image.
    void sprite_vertices(std::vector<Brio::TriVertex>& out) const;

    const std::string& texture_name() const { return texture_name_; }
    void set_texture_name(const std::string& name) { texture_name_ = name; }
    const std::string& video_name() const { return video_name_; }
    std::vector<TextureFrame>& frames() { return frames_; }
    const std::vector<TextureFrame>& frames() const { return frames_; }
    const std::vector<boost::shared_ptr<Brio::Image>>& frame_images() const { return frame_images_; }
    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    const std::shared_ptr<VideoTexture>& video() const { return video_; }
    const std::string& folder() const { return folder_; }
    std::int32_t frame_index() const { return frame_index_; }
    bool repeat_u() const { return repeat_u_; }
    void set_repeat_u(bool repeat) { repeat_u_ = repeat; }
    bool repeat_v() const { return repeat_v_; }
    void set_repeat_v(bool repeat) { repeat_v_ = repeat; }
    bool video_flag() const { return video_flag_; }
    void set_video_flag(bool flag) { video_flag_ = flag; }
    const math::Matrix4& texture_matrix() const { return texture_matrix_; }
    void set_texture_matrix(const math::Matrix4& m) { texture_matrix_ = m; }

private:
    void retain_cached();
    void release_cached();

    std::string texture_name_;
    std::string video_name_;
    std::vector<TextureFrame> frames_;
    std::vector<boost::shared_ptr<Brio::Image>> frame_images_;
    boost::shared_ptr<Brio::Image> image_;
    std::shared_ptr<VideoTexture> video_;
    std::string folder_;
    std::int32_t frame_index_ = 0;
    bool repeat_u_ = true;
    bool repeat_v_ = true;
    bool video_flag_ = false;
    math::Matrix4 texture_matrix_;
    // Names whose cache uses this map holds, one entry per use, given back with the folder.
    std::vector<std::string> cache_uses_;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::Map, "class quill::kestrel::a3d::Map")
