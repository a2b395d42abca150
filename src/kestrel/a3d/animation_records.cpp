// Readers of the animation file records, version by version, and the conversion of legacy
// sprite objects into texture frames driven by a switcher.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>

#include <boost/smart_ptr/make_shared.hpp>

#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/texture_animation_controller.h"
#include "kestrel/a3d/texture_transformation_controller.h"
#include "kestrel/a3d/visibility_controller.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::kestrel::a3d {

namespace {

// A vector: a count (-2 announces a second count), then the elements, read until the stream
// fails. Room grows with the elements read, so a damaged count allocates nothing ahead.
template <class T, class ReadOne>
void read_record_vector(io::IStream& in, std::vector<T>& out, ReadOne read_one) {
    // The old contents go first, so a failed read leaves just the elements read before it. Nothing
    // is returned, so callers have to check the stream afterwards.
    out.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, true)) return;
    out.reserve(static_cast<std::size_t>(std::min(count, io::kMaxReserve)));
    for (std::int32_t i = 0; i < count; ++i) {
        T item{};
        // The element that failed is not added, even if part of it was read.
        if (!read_one(item) || !in) return;
        out.push_back(std::move(item));
    }
}

// A counted list's count: negative counts fail the stream.
bool read_record_count(io::IStream& in, std::int32_t& count) { return in.read_count(count, false); }

// The version is read to step over it; the layout is the same for all values.
bool read_record_vertex(io::IStream& in, Vertex& v) {
    std::int32_t version = 0;
    return in.read_int(version) && in.read_int(v.position.x) && in.read_int(v.position.y) &&
           in.read_int(v.position.z) && in.read_int(v.u) && in.read_int(v.v) && in.read_int(v.color);
}

void read_record_vertices(io::IStream& in, std::vector<Vertex>& out) {
    read_record_vector(in, out, [&](Vertex& v) { return read_record_vertex(in, v); });
}

// 16-bit indices, or 32-bit ones of older records kept as their low 16 bits.
void read_record_indices(io::IStream& in, std::vector<std::uint16_t>& out, bool sixteen_bits) {
    if (sixteen_bits) {
        read_record_vector(in, out, [&](std::uint16_t& v) { return g::read_u16(in, v); });
    } else {
        read_record_vector(in, out, [&](std::uint16_t& v) {
            std::uint32_t wide = 0;
            if (!in.read_int(wide)) return false;
            // An index of 0x12345 is kept as 0x2345. The later range check sees this narrowed
            // value.
            v = static_cast<std::uint16_t>(wide & 0xFFFF);
            return true;
        });
    }
}

// An index equal to the vertex count is already out of range; an empty index list fits any mesh.
bool record_indices_fit(const std::vector<std::uint16_t>& indices, std::size_t vertex_count) {
    for (std::uint16_t i : indices)
        if (i >= vertex_count) return false;
    return true;
}

bool read_record_vector3(io::IStream& in, math::Vector3f& v) {
    return in.read_int(v.x) && in.read_int(v.y) && in.read_int(v.z);
}

// Returns false as soon as one field fails, so read_record_vector drops the half-read frame.
bool read_record_frame(io::IStream& in, TextureFrame& frame) {
    std::int32_t version = 0;
    if (!in.read_int(version) || !in.read_string(frame.name)) return false;
    if (!in.read_int(frame.left) || !in.read_int(frame.top) || !in.read_int(frame.right) || !in.read_int(frame.bottom))
        return false;
    if (!in.read_int(frame.position.x) || !in.read_int(frame.position.y)) return false;
    if (!in.read_int(frame.size.width) || !in.read_int(frame.size.height)) return false;
    // Old records carry 16 more bytes, which have to be consumed or the next frame would start in
    // the wrong place.
    if (version < 2) {
        char ignored[16];
        if (!in.read_bytes(ignored, sizeof ignored)) return false;
    }
    return true;
}

// Frames that have only a name.
void read_record_frame_names(io::IStream& in, std::vector<TextureFrame>& frames) {
    // The names are gathered first and then moved into frames whose other fields keep their
    // defaults.
    std::vector<std::string> names;
    read_record_vector(in, names, [&](std::string& s) { return in.read_string(s); });
    frames.clear();
    frames.reserve(names.size());
    for (std::string& name : names) {
        TextureFrame frame;
        frame.name = std::move(name);
        frames.push_back(std::move(frame));
    }
}

template <class T>
T* find_controller(const g::ControllerList& list) {
    for (const g::ControllerRef& entry : list)
        if (auto* found = dynamic_cast<T*>(entry.get())) return found;
    return nullptr;
}

// The x and y extent of the vertices; the smallest values start above every value and the
// largest below, so meshes left of and above the origin measure true.
void sprite_extent(const std::vector<Vertex>& vertices, float& x_extent, float& y_extent) {
    float min_x = FLT_MAX, min_y = FLT_MAX, max_x = -FLT_MAX, max_y = -FLT_MAX;
    for (const Vertex& v : vertices) {
        min_x = std::min(min_x, v.position.x);
        max_x = std::max(max_x, v.position.x);
        min_y = std::min(min_y, v.position.y);
        max_y = std::max(max_y, v.position.y);
    }
    // Without vertices the starting limits would still be in place and the extents would come out
    // as minus infinity, so both become 0.
    if (vertices.empty()) min_x = max_x = min_y = max_y = 0;
    x_extent = max_x - min_x;
    y_extent = max_y - min_y;
}

// A float truncated toward zero into an int, saturating: damaged files may hold any value.
std::int32_t truncate_saturated(float v) {
    // NaN is the one value unequal to itself; it has no integer and becomes 0.
    if (!(v == v)) return 0;
    // This is the largest float below 2^31. From here up the result is INT32_MAX, because casting
    // a float outside the integer range is undefined.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// Turns a legacy sprite (a flat mesh showing one atlas frame at a time, placed by a frame
// track) into frames of its diffuse map driven by a texture switcher.
void convert_legacy_sprite(io::IStream& in, Object& object, const g::DiscreteTransformationController& legacy) {
    Map& map = object.material().diffuse_map();
    float x_extent = 0, y_extent = 0;
    sprite_extent(object.mesh().vertices(), x_extent, y_extent);

    TextureAnimationController* animation_controller = nullptr;
    TextureSwitcher* switcher = nullptr;
    DiscreteTextureTransformationController* frame_matrix = nullptr;
    // The first controller of each kind is taken, and the search ends early once all are found.
    for (const g::ControllerRef& entry : map.controllers()) {
        if (!animation_controller) {
            if (auto* found = dynamic_cast<TextureAnimationController*>(entry.get())) {
                animation_controller = found;
                switcher = dynamic_cast<TextureSwitcher*>(found->animation().get());
            }
        }
        if (!frame_matrix) frame_matrix = dynamic_cast<DiscreteTextureTransformationController*>(entry.get());
        if (animation_controller && frame_matrix && switcher) break;
    }
    const auto& positions = legacy.position_track();
    // A map may lack a texture animation, and one is made below, but an existing animation that is
    // not a switcher cannot be converted.
    if (!frame_matrix || !positions || (animation_controller && !switcher)) {
        in.fail_logged("A sprite object lacks the controllers of its frames.");
        return;
    }

    std::vector<TextureFrame> frames;
    const auto& keys = positions->keys();
    frames.reserve(keys.size());
    // Adding a half before truncating rounds the extent: 63.6 becomes 64.1 and then 64. All frames
    // share this size.
    const std::int32_t width = truncate_saturated(x_extent + 0.5f);
    const std::int32_t height = truncate_saturated(y_extent + 0.5f);
    for (const auto& key : keys) {
        TextureFrame frame;
        if (animation_controller) {
            // The switcher still holds its old keys here, so it is asked before they are cleared
            // below. A frame number outside the list falls back to the map's own texture name.
            const std::int32_t shown = switcher->frame_at(key.time);
            if (shown >= 0 && static_cast<std::size_t>(shown) < map.frames().size())
                frame.name = map.frames()[static_cast<std::size_t>(shown)].name;
            else frame.name = map.texture_name();
        } else {
            frame.name = map.texture_name();
        }
        const math::Matrix4 m = frame_matrix->matrix_at(key.time);
        // The unit square's corners (0, 0) and (1, 1) pass through the key's matrix and become the
        // left-top and right-bottom of the atlas rectangle.
        const math::Vector4f a = math::transform_vector4(math::Vector4f(0, 0, 1, 1), m);
        const math::Vector4f b = math::transform_vector4(math::Vector4f(1, 1, 1, 1), m);
        frame.left = a.x;
        frame.top = a.y;
        frame.right = b.x;
        frame.bottom = b.y;
        frame.position.x = truncate_saturated(key.value.x + 0.5f);
        frame.position.y = truncate_saturated(key.value.y + 0.5f);
        frame.size.width = width;
        frame.size.height = height;
        frames.push_back(std::move(frame));
    }

    // A sprite with a single texture had no switcher. The new controller copies begin, end and
    // mode from the position track, so the frames change in step with the old movement.
    if (!animation_controller) {
        auto made_switcher = boost::make_shared<TextureSwitcher>();
        auto* controller = new TextureAnimationController(made_switcher);
        g::ControllerRef entry(controller);
        controller->set_begin(legacy.begin());
        controller->set_end(legacy.end());
        controller->set_mode(legacy.mode());
        map.add_controller(entry);
        switcher = made_switcher.get();
    }
    // The old keys number the old frames. Now key i shows frame i: position keys at 0, 0.5 and 1
    // show frames 0, 1 and 2.
    switcher->clear();
    for (std::size_t i = 0; i < keys.size(); ++i) switcher->add_key(keys[i].time, static_cast<std::int32_t>(i));
    switcher->set_frame_count(static_cast<std::int32_t>(frames.size()));
    // The old frames had to stay until here, as their names were copied in the loop above.
    map.frames() = std::move(frames);
    // The rectangles now hold what this matrix track supplied. The pointer is not used after the
    // removal.
    map.remove_controller(frame_matrix);

    g::TransformationController& placement = object.transformation();
    const float half_turn = 0.78539816339744831f;  // a quarter turn, halved for the quaternion
    // Sine and cosine of 45 degrees, both about 0.7071, make a turn of 90 degrees around the x
    // axis.
    placement.set_rotation(math::Quaternionf(std::sin(half_turn), 0, 0, std::cos(half_turn)));
    const math::Vector3f p = placement.position();
    // Moves the position from the sprite's corner to its middle and flips y: position (10, 20)
    // with extents 64 x 32 becomes (42, -36).
    placement.set_position(math::Vector3f(p.x + x_extent * 0.5f, -(p.y + y_extent * 0.5f), p.z));
}

}  // namespace

// The middle of the bounding box, not the mean of the vertices: x values 0, 0 and 10 give 5. Used
// for mesh and morph records too old to store centres.
math::Vector3f box_centre(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return math::Vector3f();
    math::Vector3f lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo.x = std::min(lo.x, v.position.x);
        lo.y = std::min(lo.y, v.position.y);
        lo.z = std::min(lo.z, v.position.z);
        hi.x = std::max(hi.x, v.position.x);
        hi.y = std::max(hi.y, v.position.y);
        hi.z = std::max(hi.z, v.position.z);
    }
    return math::Vector3f((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
}

void Mesh::read(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    // Indices come before vertices in the record, so their range cannot be checked until both are
    // read.
    read_record_indices(in, indices_, version > 1);
    if (!in) return;
    read_record_vertices(in, vertices_);
    if (!in) return;
    if (version >= 1) {
        // From version 1 the centre is stored; version 0 leaves it to be computed from the
        // vertices.
        read_record_vector3(in, centre_);
    } else {
        centre_ = box_centre(vertices_);
    }
    // Checked once here, so that a mesh read without failure has no index past its vertices.
    if (in && !record_indices_fit(indices_, vertices_.size())) in.fail_logged("A mesh index lies past its vertices.");
}

void MeshMorph::read(io::IStream& in) {
    std::int32_t version = 0;
    // A record of version 0 or less ends after its number, and the morph stays as it was with the
    // stream still good.
    if (!in.read_int(version) || version <= 0) return;
    read_record_vector(in, frames_, [&](std::vector<Vertex>& frame) {
        read_record_vertices(in, frame);
        return bool(in);
    });
    if (!in) return;
    frame_track_.load(in);
    if (!in) return;
    // The switch to 16-bit indices comes at version 3 here, but at version 2 in Mesh::read.
    read_record_indices(in, indices_, version > 2);
    if (!in) return;
    if (version > 1) {
        read_record_vector(in, centres_, [&](math::Vector3f& c) { return read_record_vector3(in, c); });
    } else {
        centres_.clear();
        centres_.reserve(frames_.size());
        // Gives one centre per frame, in frame order.
        for (const auto& frame : frames_) centres_.push_back(box_centre(frame));
    }
    if (!in) return;
    g::ControlledObj::load(in);
    if (!in) return;
    // One index list serves all frames, so it has to fit each of them, including the one with the
    // fewest vertices.
    for (const auto& frame : frames_) {
        if (!record_indices_fit(indices_, frame.size())) {
            in.fail_logged("A morph index lies past the vertices of a frame.");
            return;
        }
    }
    for (const auto& key : frame_track_.keys()) {
        // With 3 frames the valid key values are 0 to 2; frames_at_morph_time hands these values
        // out as frame numbers unchecked.
        if (key.value < 0 || static_cast<std::size_t>(key.value) >= frames_.size()) {
            in.fail_logged("A morph key names a frame past the frames.");
            return;
        }
    }
}

// Finds the two keys around the morph time and how far it lies between them: keys at 1 and 3 with
// a morph time of 1.5 give f = 0.25. Without an earlier key it returns false with both frames at
// -1; without a later key, later stays -1 and f stays 0.
bool MeshMorph::frames_at_morph_time(std::int32_t& earlier, std::int32_t& later, float& f) const {
    const g::LinearKey<std::int32_t>* a = nullptr;
    const g::LinearKey<std::int32_t>* b = nullptr;
    frame_track_.bracket(morph_time_, a, b);
    earlier = later = -1;
    f = 0;
    if (!a) return false;
    earlier = a->value;
    if (b) {
        later = b->value;
        f = (morph_time_ - a->time) / (b->time - a->time);
    }
    return true;
}

void Map::read(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version) || !in.read_string(texture_name_)) return;
    // Up to version 1 a frame was stored as a bare name, without rectangle, position or size.
    if (version > 1) {
        read_record_vector(in, frames_, [&](TextureFrame& frame) { return read_record_frame(in, frame); });
    } else {
        read_record_frame_names(in, frames_);
    }
    if (!in) return;
    // Version 0 has no repeat flags, so both default to true, and a reused map does not keep its
    // former values.
    repeat_u_ = repeat_v_ = true;
    if (version >= 1 && !(in.read_bool(repeat_u_) && in.read_bool(repeat_v_))) return;
    g::ControlledObj::load(in);
}

void Material::read(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    // Before version 6 the material held the texture name itself; it is passed to the diffuse map,
    // which has its own record from version 6 on.
    if (version < 6) {
        std::string name;
        if (!in.read_string(name)) return;
        diffuse_map_.set_texture_name(name);
    }
    if (!in.read_int(alpha_)) return;
    draw_mode_ = draw_normal;
    if (version >= 1) {
        if (!in.read_int(draw_mode_)) return;
        // Only versions 1 and 2 have an unknown draw mode replaced with draw_normal; later
        // versions keep the stored number.
        if (version < 3 && (draw_mode_ < draw_normal || draw_mode_ > draw_multiply)) draw_mode_ = draw_normal;
    }
    if (version >= 2 && version <= 5) {
        // These versions keep the frame names on the material, and they go straight into the
        // diffuse map.
        read_record_frame_names(in, diffuse_map_.frames());
        if (!in) return;
    }
    g::ControlledObj::load(in);
    if (!in) return;
    // White is the default before version 4, which has no colour fields.
    color_ = Brio::Color(255, 255, 255, 255);
    if (version >= 4) {
        std::int32_t ignored = 0, red = 0, green = 0, blue = 0;
        // The first number is dropped, but it has to be read to reach the channels after it.
        if (!(in.read_int(ignored) && in.read_int(red) && in.read_int(green) && in.read_int(blue))) return;
        // Channels are 0 to 255; a damaged value is held there rather than carried into drawing.
        auto channel = [](std::int32_t value) { return std::clamp<std::int32_t>(value, 0, 255); };
        color_ = Brio::Color(channel(red), channel(green), channel(blue), 255);
    }
    color_flag_ = true;
    if (version >= 5 && !in.read_bool(color_flag_)) return;
    // From here the maps are complete records that bring their own names, frames and controllers,
    // so the moving of controllers below is skipped.
    if (version >= 6) {
        diffuse_map_.read(in);
        if (in) second_map_.read(in);
        return;
    }
    // Older tools kept the texture controllers on the material.
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        g::Controller* c = it->get();
        if (dynamic_cast<TextureTransformationController*>(c) || dynamic_cast<TextureAnimationController*>(c) ||
            dynamic_cast<DiscreteTextureTransformationController*>(c)) {
            // The copied reference holds the controller while its entry is erased; it then joins
            // the diffuse map, where convert_legacy_sprite looks for it. Their relative order is
            // kept.
            const g::ControllerRef moved = *it;
            it = controllers_.erase(it);
            diffuse_map_.add_controller(moved);
        } else {
            ++it;
        }
    }
}

void Fog::read(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    g::ControlledObj::load(in);
    std::uint32_t packed = 0;
    // The colour changes only if all the fields before it were read.
    if (in && in.read_bool(enabled_) && in.read_int(density_) && in.read_int(packed)) color_ = Brio::Color(packed);
}

// Starts from a fresh object, so nothing of an earlier read remains. The parts follow in file
// order and each is read only while the stream is good; the sprite conversion comes last because
// it needs the finished mesh, material and placement.
void Object::read(io::IStream& in) {
    *this = Object();
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    mesh_.read(in);
    if (in) morph_.read(in);
    if (in) material_.read(in);
    if (in) transformation_.load(in);
    if (!in) return;
    g::DiscreteTransformationController legacy;
    bool sprite = false;
    // These versions store a second placement track and a flag that marks the object as a sprite.
    // The track is needed only by the conversion at the end, so it stays local.
    if (version >= 1 && version <= 6) {
        legacy.load(in);
        if (!in || !in.read_bool(sprite)) return;
    }
    if (version >= 2 && version <= 5) {
        SharedRef<VisibilityController> visibility;
        io::read_item(in, visibility);
        if (!in) return;
        // Versions 2 to 5 store this controller apart. The full controller list is loaded only
        // from version 6, so that load cannot meet the one added here.
        if (visibility) add_controller(g::ControllerRef(visibility));
    }
    if (version >= 3 && !(in.read_int(depth_bias_) && in.read_string(track_name_))) return;
    if (version >= 4 && !in.read_string(name_)) return;
    if (version >= 5) {
        if (!in.read_int(geometry_kind_)) return;
    } else if (!mesh_.indices().empty()) {
        geometry_kind_ = static_mesh;
    } else if (!morph_.indices().empty()) {
        geometry_kind_ = morph_mesh;
    } else {
        geometry_kind_ = nothing_to_draw;
    }
    if (version >= 6) {
        if (!in.read_int(visibility_)) return;
        g::ControlledObj::load(in);
        if (!in) return;
    }
    // The flag stays false for version 0 and above 6. A sprite overrides whatever kind was read or
    // inferred above.
    if (version <= 6 && sprite) {
        geometry_kind_ = GeometryKind::sprite;
        convert_legacy_sprite(in, *this, legacy);
    }
}

// Adds objects, tracks and cameras to those already held, so it expects a new Animation, as
// load_animation gives it. After a failure, the parts read before it remain in place.
void Animation::read(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    std::int32_t count = 0;
    if (read_record_count(in, count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            auto object = boost::make_shared<Object>();
            object->read(in);
            if (!in) return;
            // An object joins the list only once its whole record has been read.
            objects_.push_back(std::move(object));
        }
    }
    if (!in) return;
    if (version >= 1 && read_record_count(in, count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name;
            g::TransformationController track;
            if (!in.read_string(name)) return;
            track.load(in);
            if (!in) return;
            // A repeated name replaces the earlier track.
            tracks_[name] = track;
        }
    }
    if (!in) return;
    current_camera_ = nullptr;
    current_camera_name_.clear();
    // Version 2 alone stores a single optional camera without a name. It gets the name "camera_1"
    // and a key at time 0 in the camera track, so it takes the same form as the named cameras of
    // later versions.
    if (version == 2) {
        bool has_camera = false;
        if (!in.read_bool(has_camera)) return;
        if (has_camera) {
            auto camera = boost::make_shared<Camera>();
            camera->load(in);
            if (!in) return;
            cameras_["camera_1"] = camera;
            if (!active_camera_track_) active_camera_track_ = boost::make_shared<g::DiscreteStringTrack>();
            active_camera_track_->add_key({"camera_1", 0.0f});
        }
    }
    if (version >= 3) {
        if (read_record_count(in, count)) {
            for (std::int32_t i = 0; i < count; ++i) {
                std::string name;
                boost::shared_ptr<Camera> camera;
                if (!in.read_string(name)) return;
                io::read_item(in, camera);
                if (!in) return;
                cameras_[name] = camera;
            }
        }
        if (!in) return;
        // The track naming the active camera follows the cameras in the file, so it has to be read
        // even when there are none.
        io::read_item(in, active_camera_track_);
        if (!in) return;
    }
    ut_flag_ = false;
    if (version >= 4 && !in.read_bool(ut_flag_)) return;
    // Version 5 adds nothing at this level, so the steps go from 4 to 6.
    if (version >= 6 && !(in.read_int(extra_values_[0]) && in.read_int(extra_values_[1]))) return;
    if (version >= 7) {
        fog_.read(in);
    } else {
        // Files without a fog record switch fog off explicitly instead of relying on the default.
        fog_.set_enabled(false);
    }
}

// Reads the cue file in one of three layouts chosen by its version, and then the looping flag that
// ends all of them. The cues have names but no sound ids yet; bind_sound_cues supplies those.
void Animation::read_sounds(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    sounds_.clear();
    auto read_cue_record = [&](SoundInfo& cue) {
        std::int32_t cue_version = 0;
        if (!in.read_int(cue_version) || !in.read_string(cue.name)) return false;
        // A cue's own version decides its fields: start time and flags from 2, stop time from 3.
        // Fields it lacks keep their defaults.
        if (cue_version > 1 && !(in.read_int(cue.start_time) && in.read_bool(cue.loop) && in.read_bool(cue.fade_in)))
            return false;
        if (cue_version > 2 && !in.read_int(cue.stop_time)) return false;
        return true;
    };
    std::int32_t count = 0;
    if (version <= 1) {
        std::vector<std::pair<float, boost::shared_ptr<SoundInfo>>> timed;
        if (read_record_count(in, count)) {
            for (std::int32_t i = 0; i < count; ++i) {
                float time = 0;
                auto cue = boost::make_shared<SoundInfo>();
                // In these layouts the time stands before the cue, outside its record.
                if (!in.read_int(time)) return;
                if (version <= 0) {
                    if (!in.read_string(cue->name)) return;
                } else {
                    SoundInfo record;
                    if (!read_cue_record(record)) return;
                    // Version 1 wraps the name in a full cue record, but only the name is taken;
                    // the time read before it is the one that counts.
                    cue->name = record.name;
                }
                cue->start_time = time;
                timed.emplace_back(time, cue);
            }
        }
        if (!in) return;
        // Old files may list cues in any order. The stable sort puts them by start time and leaves
        // cues of equal time in file order.
        std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : timed) sounds_.push_back(entry.second);
    } else if (version == 2) {
        // This layout uses the vector form of the count, which allows the second count; the branch
        // below fails on a negative one.
        read_record_vector(in, sounds_, [&](boost::shared_ptr<SoundInfo>& cue) {
            cue = boost::make_shared<SoundInfo>();
            return read_cue_record(*cue);
        });
    } else if (read_record_count(in, count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            auto cue = boost::make_shared<SoundInfo>();
            if (!read_cue_record(*cue)) return;
            sounds_.push_back(cue);
        }
    }
    // The flag is read only if the cues were read whole, since a failed stream no longer stands at
    // its place.
    if (in) in.read_bool(looping_);
}

}  // namespace quill::kestrel::a3d
