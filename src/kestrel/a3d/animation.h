// A loaded 3D animation: its objects, cameras with the track that picks the active one, named
// transformation tracks, fog and sound cues. Shared by every instance that plays it; it has no
// clock of its own, so every timed operation takes the caller's time and poses it on demand.
#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/tri_vertex.h"
#include "kestrel/a3d/camera.h"
#include "kestrel/a3d/fog.h"
#include "kestrel/a3d/interpolator.h"
#include "kestrel/a3d/object.h"
#include "kestrel/a3d/transformation_controller.h"
#include "quill/math/matrix4.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
class MemoryImage;
class RTImage;
}  // namespace Brio

namespace quill::io {
class IStream;
}

namespace quill::kestrel::a3d {

class AnimationLoaderBase;

// Left, top, right, bottom.
struct FrameBox {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A line of sight through an animation, in its pixel space (y down).
struct HitLine {
    math::Vector3f start;
    math::Vector3f end;
};

// Decides whether an object is hit, given the texel under the line; empty: a visible texel hits.
using HitPredicate = boost::function<bool(Object*, const Brio::Color&)>;

class Animation {
public:
    // One sound cue: the sounds found for its name, when it starts and stops (0: never).
    struct SoundInfo {
        std::string name;
        std::vector<std::int32_t> sound_ids;
        float start_time = 0;
        float stop_time = 0;
        bool loop = false;
        bool fade_in = false;
    };

    // The vertices of one visible object on the transformed path, in pixels.
    struct RenderChunk {
        std::vector<Brio::TriVertex> vertices;
        const Material* material = nullptr;
        float depth = -1000000;
        float alpha = 0;
    };

    // The vertices of one visible object on the untransformed path, in model space.
    struct RenderChunkUT {
        std::vector<Brio::TriVertex> vertices;
        const Material* material = nullptr;
        math::Matrix4 world;
        const math::Matrix4* diffuse_texture_matrix = nullptr;
        const math::Matrix4* second_texture_matrix = nullptr;
        float depth = 0;
        float alpha = 0;
        Object* object = nullptr;
    };

    using ObjectList = std::vector<boost::shared_ptr<Object>>;
    using CameraMap = std::map<std::string, boost::shared_ptr<Camera>>;
    using TrackMap = std::map<std::string, g::TransformationController>;
    using SoundList = std::vector<boost::shared_ptr<SoundInfo>>;
    using ChunkList = std::vector<boost::shared_ptr<RenderChunk>>;
    using ChunkListUT = std::vector<boost::shared_ptr<RenderChunkUT>>;

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    // Gives back one use of every sound id of every cue.
    ~Animation();

    // ---- records

    // The animation record (every version up to 7). Damaged content fails the stream with a
    // logged error, which throws quill::io::Failure when its mask asks for it.
    void read(io::IStream& in);
    // The sound file: the cues (sorted by start for versions 0 and 1) and the looping flag.
    void read_sounds(io::IStream& in);
    // The textures of every object's material, in list order, from folder ("" or ending in
    // "/"); `mode` says how a missing image is reported.
    void load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode);

    // ---- timeline

    // Poses every object, the camera and the fog for time t; nothing when t is the time posed last.
    void set_time(float t);
    // The latest end of any controller's range (0 when nothing has a range).
    float play_time() const;
    // Whether any controller loops or ping-pongs.
    bool has_repeating_controller() const;
    bool has_track(const std::string& name) const;
    // The track's origin at t with y pointing down; (0, 0) without that track.
    math::Point2<float> object_position(const std::string& name, float t);
    // The track's matrix at t, y flipped, times the current camera's view; identity without it.
    math::Matrix4 track_transformation(const std::string& name, float t);
    // The image of the first diffuse map (without frames) named so, ignoring case and extension.
    boost::shared_ptr<Brio::Image> texture(const std::string& name) const;
    // Every such map takes the image; true when one did.
    bool set_texture(const std::string& name, const boost::shared_ptr<Brio::Image>& image);

    // ---- drawing

    // Draws at time t through the render matrix, tinted; override -1 keeps each material's draw
    // mode, filter -1 draws every chunk (else only chunks whose material has that mode).
    void render(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green, int blue, int alpha,
                int draw_mode_override = -1, int draw_mode_filter = -1);
    // Scaled by `scale`, then moved to (x, y).
    void render_at(Brio::Graphics& g, float x, float y, float t, float scale, int red, int green, int blue, int alpha,
                   int draw_mode_override = -1);
    void render_at(Brio::Graphics& g, const math::Point2<float>& at, float t, float scale, int red, int green, int blue,
                   int alpha, int draw_mode_override = -1);
    // As render_at, mirrored in x.
    void render_mirrored_at(Brio::Graphics& g, float x, float y, float t, float scale, int red, int green, int blue,
                            int alpha);
    // Pixels on the CPU, batched into screen-space triangle calls.
    void render_t(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green, int blue, int alpha,
                  int draw_mode_override, int draw_mode_filter);
    // What one drawer keeps of an animation's still front (render_keeping_still_front).
    struct StillFront {
        StillFront();
        ~StillFront();
        // Each chunk's look and place in the frame before, in drawing order.
        std::vector<std::uint64_t> chunks;
        // The chunks the picture holds, and what they were (with the target's size and offset).
        std::size_t count = 0;
        std::uint64_t key = 0;
        // A front whose picture came out partly transparent: drawn as it is, never kept.
        std::uint64_t refused = 0;
        // Drawn into on the device, then copied into a plain image, which draws as any texture.
        std::shared_ptr<Brio::RTImage> target;
        std::shared_ptr<Brio::MemoryImage> picture;
        // Its covered pixels as runs along its rows, written straight into the device's target.
        struct Run {
            std::int32_t y, left, right;
        };
        std::vector<Run> runs;
    };
    // The transformed path for a drawer that stands on one place over many frames (a screen's
    // backdrop): the leading chunks that look and lie as in the frame before are drawn once
    // into a picture of the target's size, which later frames copy in their place, and only the
    // chunks after them are drawn again. A picture is used only when each of its pixels is
    // either covered whole or not at all, so copying it gives the pixels that drawing its chunks
    // would, over whatever lies beneath. Outside 3D mode, or for a target other than the
    // device's, it draws as render_t does.
    void render_keeping_still_front(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green,
                                    int blue, int alpha, StillFront& kept);
    // Model-space triangles that the device transforms; the transformed path outside 3D mode.
    void render_ut(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green, int blue, int alpha,
                   int draw_mode_override, int draw_mode_filter);

    // The transformed chunks at t, farthest first; kept until the time changes.
    const ChunkList& get_render_chunks(float t);
    // The untransformed chunks at t seen through `view`, unsorted; kept until either changes.
    const ChunkListUT& get_render_chunks_ut(float t, const math::Matrix4& view);
    // Drops both chunk lists and the posing, so the next draw builds again.
    void clear_render_chunks();
    // The sort key of an untransformed chunk: the object's track origin (or p through the world
    // matrix) seen through the last view, plus the object's depth bias.
    float object_depth(const Object& object, const math::Vector3f& p, float t, const math::Matrix4& world);

    // ---- measuring and hit testing

    // The box of the transformed chunks at t in pixel space; (0, 0, 0, 0) without any chunk.
    FrameBox dimensions(float t);
    // The packed colour at point p of the frame at t drawn with `scale`; 0 outside the frame.
    // In memory the frame is drawn in software, else through a 2 x 2 render target.
    std::uint32_t get_pixel(const math::Point2<float>& p, float t, bool in_memory, float scale);
    // The nearest object whose triangle the line meets on a visible texel (or one the predicate
    // accepts); null when none.
    Object* hit_object(float t, const HitLine& line, const HitPredicate& predicate);

    // ---- members

    // In file order; posed and drawn in this order.
    ObjectList& objects() { return objects_; }
    const ObjectList& objects() const { return objects_; }
    CameraMap& cameras() { return cameras_; }
    const CameraMap& cameras() const { return cameras_; }
    // Camera name by time; may be empty.
    boost::shared_ptr<g::DiscreteStringTrack>& active_camera_track() { return active_camera_track_; }
    const boost::shared_ptr<g::DiscreteStringTrack>& active_camera_track() const { return active_camera_track_; }
    Camera* current_camera() const { return current_camera_; }
    const std::string& current_camera_name() const { return current_camera_name_; }
    void set_current_camera(Camera* camera, const std::string& name) {
        current_camera_ = camera;
        current_camera_name_ = name;
    }
    TrackMap& tracks() { return tracks_; }
    const TrackMap& tracks() const { return tracks_; }
    // Drawing goes through the untransformed path.
    bool ut_flag() const { return ut_flag_; }
    void set_ut_flag(bool flag) { ut_flag_ = flag; }
    // Kept from newer files; nothing reads them.
    std::int32_t extra_value(int i) const { return extra_values_[i & 1]; }
    void set_extra_values(std::int32_t a, std::int32_t b) {
        extra_values_[0] = a;
        extra_values_[1] = b;
    }
    Fog& fog() { return fog_; }
    const Fog& fog() const { return fog_; }
    SoundList& sounds() { return sounds_; }
    const SoundList& sounds() const { return sounds_; }
    bool looping() const { return looping_; }
    void set_looping(bool looping) { looping_ = looping; }
    float posed_time() const { return posed_time_; }

private:
    // Every controller that counts for the play time and the repeat query, in their order.
    template <class Visit>
    void visit_controllers(Visit&& visit) const;

    ObjectList objects_;
    CameraMap cameras_;
    boost::shared_ptr<g::DiscreteStringTrack> active_camera_track_;
    Camera* current_camera_ = nullptr;
    std::string current_camera_name_;
    TrackMap tracks_;
    bool ut_flag_ = false;
    std::int32_t extra_values_[2] = {-1, -1};
    Fog fog_;
    SoundList sounds_;
    bool looping_ = false;

    float posed_time_ = -1;
    float chunk_time_ = -1;
    float chunk_time_ut_ = -1;
    math::Matrix4 chunk_view_;
    ChunkList chunks_;
    ChunkListUT chunks_ut_;
};

// The texel of an image at texture point (u, v) through the texture matrix: wrapped or clamped
// to [0, 1] by the repeat flags for power-of-two images, clamped otherwise; (0, 0, 0, 0)
// without an image.
Brio::Color sample_texture(const math::Matrix4& texture_matrix, Brio::Image* image, float u, float v, bool repeat_u,
                           bool repeat_v);

// Where the whole line through start and end meets the triangle (both sides): the weights b1 of
// p1 and b2 of p2 and the line parameter. False for a miss or a triangle seen edge-on.
bool intersect_line_triangle(const math::Vector3f& start, const math::Vector3f& end, const math::Vector3f& p0,
                             const math::Vector3f& p1, const math::Vector3f& p2, float& b1, float& b2,
                             float& parameter);

// Drops the 2 x 2 render target of the pixel test; the application calls it when it ends.
void release_pixel_target();

}  // namespace quill::kestrel::a3d
