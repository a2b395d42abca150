// Texture maps: loading, frames, video, lookup by name and the sprite rectangle.
#include "kestrel/a3d/map.h"

#include "framework/graphics/image.h"
#include "kestrel/a3d/map_video_texture_controller.h"
#include "kestrel/a3d/texture_cache.h"
#include "kestrel/a3d/texture_names.h"
#include "kestrel/a3d/video_texture.h"

namespace quill::kestrel::a3d {

// Loads the images of a texture map, chooses the one shown and builds the sprite rectangle of the
// current frame. load_textures sets image_, which set_frame and replace_texture can swap later;
// the video is moved only while image_ is still its own picture. Uses counted by the texture cache
// are listed by name in cache_uses_ and belong to folder_, so copying, assigning, reloading and
// destroying all pass through retain_cached or release_cached to keep the counts even.
Map::Map(const Map& other)
    : g::ControlledObj(other),
      texture_name_(other.texture_name_),
      video_name_(other.video_name_),
      frames_(other.frames_),
      frame_images_(other.frame_images_),
      image_(other.image_),
      video_(other.video_),
      folder_(other.folder_),
      frame_index_(other.frame_index_),
      repeat_u_(other.repeat_u_),
      repeat_v_(other.repeat_v_),
      video_flag_(other.video_flag_),
      texture_matrix_(other.texture_matrix_),
      cache_uses_(other.cache_uses_) {
    retain_cached();
}

Map& Map::operator=(const Map& other) {
    if (this == &other) return *this;
    g::ControlledObj::operator=(other);
    // Must run before folder_ and cache_uses_ are overwritten, because the old uses can only be
    // given back under the old names and folder.
    release_cached();
    texture_name_ = other.texture_name_;
    video_name_ = other.video_name_;
    frames_ = other.frames_;
    frame_images_ = other.frame_images_;
    image_ = other.image_;
    video_ = other.video_;
    folder_ = other.folder_;
    frame_index_ = other.frame_index_;
    repeat_u_ = other.repeat_u_;
    repeat_v_ = other.repeat_v_;
    video_flag_ = other.video_flag_;
    texture_matrix_ = other.texture_matrix_;
    cache_uses_ = other.cache_uses_;
    retain_cached();
    return *this;
}

Map::~Map() { release_cached(); }

void Map::retain_cached() {
    // Only the entries still in the cache can be counted again.
    std::vector<std::string> held;
    // A name listed twice is retained twice. Names the cache refuses are dropped, so
    // release_cached later gives back only what this map took: {a, a, b} with b refused becomes
    // {a, a}.
    for (const std::string& name : cache_uses_)
        if (TextureCache::instance().retain(name, folder_)) held.push_back(name);
    cache_uses_.swap(held);
}

void Map::release_cached() {
    for (const std::string& name : cache_uses_) TextureCache::instance().release(name, folder_);
    // With the list emptied, a second call gives nothing back twice.
    cache_uses_.clear();
}

void Map::load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode) {
    release_cached();
    frame_images_.clear();
    image_.reset();
    video_.reset();
    folder_ = folder;
    // The bare name is needed to build the .ogv name. When no such file exists, video_name_ keeps
    // its earlier value and is still tried below.
    texture_name_ = without_extension(texture_name_);
    if (!texture_name_.empty() && animation_file_exists(folder + texture_name_ + ".ogv"))
        video_name_ = texture_name_ + ".ogv";

    TextureCache& cache = TextureCache::instance();
    auto acquire = [&](const std::string& name) {
        bool counted = false;
        boost::shared_ptr<Brio::Image> image = cache.acquire(name, folder, loader, mode, &counted);
        // An image the cache did not count is left off the list, so no use is released for it.
        if (counted) cache_uses_.push_back(name);
        return image;
    };
    // Frames win over a video: this branch returns before video_name_ is looked at, even if it was
    // set just above.
    if (!frames_.empty()) {
        frame_images_.reserve(frames_.size());
        for (const TextureFrame& frame : frames_) frame_images_.push_back(acquire(frame.name));
        image_ = frame_images_.front();
        return;
    }
    const std::string lower = lower_case(video_name_);
    if (lower.find(".ogv") != std::string::npos) {
        const std::int32_t play_mode = lower.find("_loop") != std::string::npos ? video_play_looping : video_play_once;
        video_ = open_video_texture(folder + video_name_, play_mode, video_flag_);
        if (video_) {
            image_ = video_->image();
            // image_ has to be set first, since attach_video_controller does nothing unless
            // shows_video finds the video's image there.
            attach_video_controller();
            return;
        }
        // No video kit to play it: the still texture of the same name stands in.
    }
    if (!texture_name_.empty()) image_ = acquire(texture_name_);
}

// Without frame images any index is stored, even a negative one, which is why sprite_vertices
// checks it again. With four images, -1 and 4 are ignored.
void Map::set_frame(std::int32_t index) {
    if (!frame_images_.empty() && (index < 0 || static_cast<std::size_t>(index) >= frame_images_.size())) return;
    frame_index_ = index;
    if (!frame_images_.empty()) image_ = frame_images_[static_cast<std::size_t>(index)];
}

bool Map::shows_video() const { return video_ && image_ == video_->image(); }

void Map::attach_video_controller() {
    if (!shows_video()) return;
    auto* controller = new MapVideoTextureController;
    g::ControllerRef entry(controller);
    controller->set_begin(0);
    controller->set_end(video_->duration());
    add_controller(entry);
}

void Map::set_video_time(float seconds) {
    if (shows_video()) video_->set_time(seconds);
}

// Two different extensions do not match: a stored "wall" answers to "Wall.tga", and a stored
// "wall.tga" answers to "wall", but not to "wall.png".
bool Map::matches_texture(const std::string& name) const {
    if (!frames_.empty()) return false;
    // Files keep their textures' names without the extension, callers often name them with it.
    return equal_ignoring_case(name, texture_name_) || equal_ignoring_case(name, without_extension(texture_name_)) ||
           equal_ignoring_case(without_extension(name), texture_name_);
}

boost::shared_ptr<Brio::Image> Map::find_texture(const std::string& name) const {
    return matches_texture(name) ? image_ : boost::shared_ptr<Brio::Image>();
}

bool Map::replace_texture(const std::string& name, const boost::shared_ptr<Brio::Image>& image) {
    if (!matches_texture(name)) return false;
    // On a map showing a video this makes shows_video false unless the image is the video's own,
    // so set_video_time then leaves the video alone.
    image_ = image;
    return true;
}

void Map::sprite_vertices(std::vector<Brio::TriVertex>& out) const {
    out.clear();
    if (frame_index_ < 0) return;
    const auto i = static_cast<std::size_t>(frame_index_);
    // frames_ can be changed through frames() after loading, so the index is checked against both
    // lists.
    if (i >= frames_.size() || i >= frame_images_.size() || !frame_images_[i]) return;
    const TextureFrame& frame = frames_[i];
    const float w = static_cast<float>(frame_images_[i]->GetWidth());
    const float h = static_cast<float>(frame_images_[i]->GetHeight());
    float x0, y0, x1, y1, s0, t0, s1, t1;
    // A frame with no size uses the whole image centred on the origin: 64 by 32 pixels spans -32
    // to 32 and -16 to 16.
    if (frame.size.width == 0 && frame.size.height == 0) {
        x0 = -w / 2, y0 = -h / 2, x1 = w / 2, y1 = h / 2;
        s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    } else {
        s0 = frame.left, t0 = frame.top, s1 = frame.right, t1 = frame.bottom;
        x0 = static_cast<float>(frame.position.x) - static_cast<float>(frame.size.width) / 2;
        y0 = static_cast<float>(frame.position.y) - static_cast<float>(frame.size.height) / 2;
        // The full size only places the top left corner; the drawn extent comes from the texture
        // rectangle. With position 10, size 100, left 0.25, right 0.5 and an image 256 wide, x0 is
        // -40 and x1 is 24.
        x1 = x0 + (s1 - s0) * w;
        y1 = y0 + (t1 - t0) * h;
    }
    auto vertex = [](float x, float y, float s, float t) {
        Brio::TriVertex v(x, y, s, t);
        v.u2 = s;
        v.v2 = t;
        return v;
    };
    // Frame positions grow downwards, so y is negated here to give vertices with y up.
    const Brio::TriVertex v0 = vertex(x0, -y0, s0, t0), v1 = vertex(x1, -y0, s1, t0);
    const Brio::TriVertex v2 = vertex(x0, -y1, s0, t1), v3 = vertex(x1, -y1, s1, t1);
    // The triangles share the edge between v1 and v2, and this order gives both the same winding.
    out = {v0, v1, v2, v3, v2, v1};
}

}  // namespace quill::kestrel::a3d
