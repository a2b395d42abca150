// Render chunks of an animation: per visible object, its triangles projected to pixels (the
// transformed path) or kept in model space with a world matrix (the untransformed path).
#include <algorithm>
#include <boost/smart_ptr/make_shared.hpp>

#include "kestrel/a3d/animation.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel::a3d {

namespace {

// In radians. Both paths use this turn through sprite_matrix, so a sprite stands the same way
// whether it is projected here or on the device.
constexpr float kSpriteTurn = 1.5707964f;

// Both paths ask this before they allocate a chunk. A NaN alpha or visibility fails the comparison
// with 0 as well, so such an object yields nothing.
bool chunk_object_visible(const Object& object) {
    const Material& material = object.material();
    return material.diffuse_map().image() && material.alpha() > 0 && object.visibility() > 0;
}

// Goes by the map's name and frames, not by a loaded image. ChunkProjector uses the answer to
// choose between transforming the second coordinates and passing them through.
bool second_map_in_use(const Map& map) { return !map.texture_name().empty() || !map.frames().empty(); }

// The sprite's placement: a quarter turn about x, then its base, before the transformation.
math::Matrix4 sprite_matrix(const g::TransformationController& placement, const math::Matrix4& m) {
    // Points are row vectors in this code (see ChunkProjector::add), so the leftmost factor of a
    // product acts first: the sprite is turned and based, and only then moved by m.
    const math::Matrix4 turned =
        math::pre_rotate(math::axis_angle_matrix(math::Vector3f(1, 0, 0), kSpriteTurn), placement.base());
    return math::multiply(turned, m);
}

// Meshes are indexed without bounds checks further on, so this must run first. With count 4 the
// index 3 passes and 4 fails; an empty index list passes, which is why callers test for that
// separately.
bool chunk_indices_fit(const std::vector<std::uint16_t>& indices, std::size_t count) {
    for (std::uint16_t i : indices)
        if (i >= count) return false;
    return true;
}

// Each channel moved from a towards b by f; a itself at f = 0 and when both are equal.
std::uint32_t blend_color_word(std::uint32_t a, std::uint32_t b, float f) {
    if (a == b) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        // The cast cuts towards a: from 10 to 20 at f = 0.25 the step 2.5 becomes 2 and gives 12,
        // and from 20 to 10 it gives 18.
        int c = ca + static_cast<int>(static_cast<float>(cb - ca) * f);
        // An f outside 0 to 1 can leave the byte range: 200 towards 250 at f = 1.5 gives 275.
        // Unclamped, the extra bit would land in the next channel.
        c = std::clamp(c, 0, 255);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

// The source vertices of a morph at its morph time, one per index; false when it has none.
bool morph_vertices(const MeshMorph& morph, std::vector<Vertex>& out, math::Vector3f* centre) {
    // Callers reuse one vector for many objects, so it is emptied before any early return; a
    // refused morph can't leave the previous object's vertices behind.
    out.clear();
    std::int32_t earlier = -1, later = -1;
    float f = 0;
    if (morph.indices().empty() || !morph.frames_at_morph_time(earlier, later, f)) return false;
    const auto& frames = morph.frames();
    const auto count = static_cast<std::int32_t>(frames.size());
    // The two frames are treated differently: without a valid earlier frame there is nothing to
    // show, while a later one out of range only switches the blend off.
    if (earlier < 0 || earlier >= count) return false;
    if (later >= count) later = -1;
    const std::vector<Vertex>& a = frames[static_cast<std::size_t>(earlier)];
    const std::vector<Vertex>* b = later >= 0 ? &frames[static_cast<std::size_t>(later)] : nullptr;
    // Frames may differ in length, so the indices are checked against both before either is read.
    if (!chunk_indices_fit(morph.indices(), a.size()) || (b && !chunk_indices_fit(morph.indices(), b->size())))
        return false;
    const auto& centres = morph.centres();
    // Only the untransformed path asks for the centre, which it needs for the depth. A frame
    // without a stored centre counts as a default vector.
    if (centre) {
        const math::Vector3f ca = static_cast<std::size_t>(earlier) < centres.size()
                                      ? centres[static_cast<std::size_t>(earlier)]
                                      : math::Vector3f();
        if (b) {
            const math::Vector3f cb = static_cast<std::size_t>(later) < centres.size()
                                          ? centres[static_cast<std::size_t>(later)]
                                          : math::Vector3f();
            *centre = math::lerp(ca, cb, f);
        } else {
            *centre = ca;
        }
    }
    out.reserve(morph.indices().size());
    for (std::uint16_t i : morph.indices()) {
        const Vertex& va = a[i];
        if (!b) {
            out.push_back(va);
            continue;
        }
        const Vertex& vb = (*b)[i];
        Vertex v;
        v.position = math::lerp(va.position, vb.position, f);
        v.u = va.u + (vb.u - va.u) * f;
        v.v = va.v + (vb.v - va.v) * f;
        v.color = blend_color_word(va.color, vb.color, f);
        out.push_back(v);
    }
    return true;
}

// The texture point (u, v, 1, 1) through a texture matrix.
inline void texture_point(const math::Matrix4& m, float u, float v, float& out_u, float& out_v) {
    // Rows 2 and 3 are both added because the third and fourth components are 1, so a shift stored
    // in either row takes effect. There is no division afterwards.
    out_u = u * m.m[0][0] + v * m.m[1][0] + m.m[2][0] + m.m[3][0];
    out_v = u * m.m[0][1] + v * m.m[1][1] + m.m[2][1] + m.m[3][1];
}

// Projects source vertices into the chunk and raises its depth.
class ChunkProjector {
public:
    // Keeps a reference to the chunk and pointers to the material's texture matrices, so
    // chunk.material must be set before construction and both must outlive the projector. The
    // position matrix is copied.
    ChunkProjector(Animation::RenderChunk& chunk, const math::Matrix4& m, bool camera)
        : chunk_(chunk), m_(m), camera_(camera) {
        const Material& material = *chunk.material;
        diffuse_ = &material.diffuse_map().texture_matrix();
        second_ = second_map_in_use(material.second_map()) ? &material.second_map().texture_matrix() : nullptr;
    }

    void add(float x, float y, float z, float u, float v, float u2, float v2, std::uint32_t color) {
        const math::Matrix4& m = m_;
        const float qx = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
        const float qy = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
        const float qz = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
        const float qw = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
        // With a camera, points in front have a negative qw. For qw = -200, k is -0.005, rhw
        // becomes 0.005 and the depth 200. Without a camera nothing is divided.
        const float k = camera_ ? 1 / qw : 1;
        Brio::TriVertex out;
        // Direct3D 9 puts pixel centres on whole coordinates, hence the half pixel taken off both
        // axes.
        out.x = qx * k - 0.5f;
        out.y = qy * k - 0.5f;
        out.z = qz * k;
        out.rhw = camera_ ? -k : 1;
        texture_point(*diffuse_, u, v, out.u, out.v);
        if (second_) {
            texture_point(*second_, u2, v2, out.u2, out.v2);
        } else {
            out.u2 = u2;
            out.v2 = v2;
        }
        out.color = color;
        chunk_.vertices.push_back(out);
        // The farthest vertex decides the chunk's depth. Without a camera the projection has
        // negated z, and the minus sign undoes that.
        chunk_.depth = std::max(chunk_.depth, camera_ ? -qw : -out.z);
    }

private:
    Animation::RenderChunk& chunk_;
    math::Matrix4 m_;
    bool camera_;
    const math::Matrix4* diffuse_;
    const math::Matrix4* second_;
};

}  // namespace

const Animation::ChunkList& Animation::get_render_chunks(float t) {
    ProfileScope scope("a3d::Animation::get_render_chunks");
    // The list is rebuilt only for another time. The returned reference shows the new content
    // after such a call, so it should not be held across one.
    if (t == chunk_time_) return chunks_;
    // Posing comes before current_camera_ is read below, since the time decides which camera is
    // current.
    set_time(t);
    chunk_time_ = t;
    chunks_.clear();

    // Without a camera y and z are negated: the point (10, 20, 5) lands at (9.5, -20.5) after the
    // half pixel, with depth 5.
    math::Matrix4 projection = math::diagonal(math::Vector4f(1, -1, -1, 1));
    if (current_camera_) {
        const Viewport& vp = current_camera_->viewport();
        const float width = vp.right - vp.left, height = vp.bottom - vp.top;
        // Maps -1 to 1 onto the viewport's edges: with left 0 and right 1024, x = -1 gives 0 and x
        // = 1 gives 1024. The shift in row 3 is scaled by w and comes out right after the division
        // in add().
        math::Matrix4 viewport = math::Matrix4::zero();
        viewport.m[0][0] = width / 2;
        viewport.m[1][1] = height / 2;
        viewport.m[2][2] = 1;
        viewport.m[3][0] = vp.left + width / 2;
        viewport.m[3][1] = vp.top + height / 2;
        viewport.m[3][2] = 0;
        viewport.m[3][3] = 1;
        projection = math::scale(current_camera_->view(), math::Vector4f(-1, 1, -1, 1));
        projection = math::multiply(math::multiply(projection, current_camera_->projection()), viewport);
    }
    const bool camera = current_camera_ != nullptr;
    std::vector<Brio::TriVertex> sprite;
    std::vector<Vertex> morphed;
    for (const boost::shared_ptr<Object>& object : objects_) {
        if (!object || !chunk_object_visible(*object)) continue;
        auto chunk = boost::make_shared<RenderChunk>();
        // The chunk holds a plain pointer into the object, so it is usable only while that object
        // lives.
        chunk->material = &object->material();
        chunk->alpha = object->material().alpha() * object->visibility();
        const g::TransformationController& placement = object->transformation();
        math::Matrix4 m = math::multiply(placement.matrix(), projection);
        switch (object->geometry_kind()) {
        case Object::sprite: {
            m = sprite_matrix(placement, m);
            object->material().diffuse_map().sprite_vertices(sprite);
            ChunkProjector project(*chunk, m, camera);
            chunk->vertices.reserve(sprite.size());
            for (const Brio::TriVertex& v : sprite) project.add(v.x, v.y, v.z, v.u, v.v, v.u2, v.v2, 0);
            break;
        }
        case Object::static_mesh: {
            const Mesh& mesh = object->mesh();
            // Leaving the switch here keeps the chunk without vertices; drawing passes over chunks
            // that hold no whole triangle.
            if (mesh.indices().empty() || !chunk_indices_fit(mesh.indices(), mesh.vertices().size())) break;
            ProfileScope inner("a3d::Animation::render.create_static_mesh_chunks");
            ChunkProjector project(*chunk, m, camera);
            chunk->vertices.reserve(mesh.indices().size());
            // Indices are expanded, three vertices in a row per triangle: 0 1 2 2 1 3 gives six
            // vertices. Batches can then be joined by plain copying. Both texture coordinate pairs
            // start from the same u and v.
            for (std::uint16_t i : mesh.indices()) {
                const Vertex& v = mesh.vertices()[i];
                project.add(v.position.x, v.position.y, v.position.z, v.u, v.v, v.u, v.v, v.color);
            }
            break;
        }
        case Object::morph_mesh: {
            ProfileScope inner("a3d::Animation::render.create_morph_mesh_chunks");
            if (!morph_vertices(object->morph(), morphed, nullptr)) break;
            ChunkProjector project(*chunk, m, camera);
            chunk->vertices.reserve(morphed.size());
            for (const Vertex& v : morphed)
                project.add(v.position.x, v.position.y, v.position.z, v.u, v.v, v.u, v.v, v.color);
            break;
        }
        default: break;
        }
        // Depth is the largest over the vertices, so a chunk is dropped only when all of them lie
        // behind the camera.
        if (camera && chunk->depth < 0) continue;
        chunks_.push_back(std::move(chunk));
    }
    // Far chunks come first so that nearer ones are painted over them. The sort is stable: at
    // equal depth the object order decides, and it must not flicker between frames.
    std::stable_sort(chunks_.begin(), chunks_.end(),
                     [](const boost::shared_ptr<RenderChunk>& a, const boost::shared_ptr<RenderChunk>& b) {
                         return a->depth > b->depth;
                     });
    return chunks_;
}

// A named track that exists replaces both p and world: the depth is then that of the track's own
// origin at t. Otherwise p is taken through world. The bias is added last, so z = 40 with bias 5
// sorts as 45.
float Animation::object_depth(const Object& object, const math::Vector3f& p, float t, const math::Matrix4& world) {
    math::Vector3f q;
    auto track = object.track_name().empty() ? tracks_.end() : tracks_.find(object.track_name());
    if (track != tracks_.end()) {
        math::Matrix4 m;
        track->second.matrix_at(m, track->second.local_time(t));
        q = math::transform_point(math::Vector3f(0, 0, 0), math::multiply(track->second.base(), m));
    } else {
        q = math::transform_point(p, world);
    }
    // Reads the stored view, which get_render_chunks_ut must therefore set before it builds any
    // chunk.
    q = math::transform_point(q, chunk_view_);
    return q.z + static_cast<float>(object.depth_bias());
}

const Animation::ChunkListUT& Animation::get_render_chunks_ut(float t, const math::Matrix4& view) {
    ProfileScope scope("a3d::Animation::get_render_chunks_ut");
    // The view belongs to the cache test because depths are measured in it; the vertices alone
    // would depend on the time only.
    if (t == chunk_time_ut_ && math::equals(view, chunk_view_)) return chunks_ut_;
    chunk_view_ = view;
    set_time(t);
    chunk_time_ut_ = t;
    chunks_ut_.clear();
    std::vector<Brio::TriVertex> sprite;
    std::vector<Vertex> morphed;
    // Nothing is projected or passed through a texture matrix here, so rhw is 1 and both
    // coordinate pairs are the raw ones. The device gets the matrices from the chunk instead.
    auto model_vertex = [](const Vertex& v) {
        Brio::TriVertex out(v.position.x, v.position.y, v.u, v.v, v.color);
        out.z = v.position.z;
        out.rhw = 1;
        out.u2 = v.u;
        out.v2 = v.v;
        return out;
    };
    for (const boost::shared_ptr<Object>& object : objects_) {
        if (!object || !chunk_object_visible(*object)) continue;
        auto chunk = boost::make_shared<RenderChunkUT>();
        Material& material = object->material();
        chunk->material = &material;
        chunk->alpha = material.alpha() * object->visibility();
        chunk->object = object.get();
        const g::TransformationController& placement = object->transformation();
        chunk->world = placement.matrix();
        chunk->diffuse_texture_matrix = &material.diffuse_map().texture_matrix();
        chunk->second_texture_matrix = &material.second_map().texture_matrix();
        switch (object->geometry_kind()) {
        case Object::sprite:
            // The world matrix has to be final before object_depth reads it on the next line.
            chunk->world = sprite_matrix(placement, chunk->world);
            chunk->depth = object_depth(*object, math::Vector3f(0, 0, 0), t, chunk->world);
            material.diffuse_map().sprite_vertices(chunk->vertices);
            for (Brio::TriVertex& v : chunk->vertices) v.color = 0;
            break;
        case Object::static_mesh: {
            const Mesh& mesh = object->mesh();
            if (mesh.indices().empty()) break;
            chunk->depth = object_depth(*object, mesh.centre(), t, chunk->world);
            if (!chunk_indices_fit(mesh.indices(), mesh.vertices().size())) break;
            ProfileScope inner("a3d::Animation::render.create_static_mesh_chunks");
            chunk->vertices.reserve(mesh.indices().size());
            for (std::uint16_t i : mesh.indices()) chunk->vertices.push_back(model_vertex(mesh.vertices()[i]));
            break;
        }
        case Object::morph_mesh: {
            math::Vector3f centre;
            if (!morph_vertices(object->morph(), morphed, &centre)) break;
            chunk->depth = object_depth(*object, centre, t, chunk->world);
            ProfileScope inner("a3d::Animation::render.create_morph_mesh_chunks");
            chunk->vertices.reserve(morphed.size());
            for (const Vertex& v : morphed) chunk->vertices.push_back(model_vertex(v));
            break;
        }
        default: break;
        }
        // The list stays in object order, empty chunks included; render_ut sorts a copy and skips
        // the empty ones.
        chunks_ut_.push_back(std::move(chunk));
    }
    return chunks_ut_;
}

void Animation::clear_render_chunks() {
    chunks_.clear();
    chunks_ut_.clear();
    // The times must go with the lists: if chunk_time_ stayed at 2.5, the next request for 2.5
    // would return the emptied list.
    chunk_time_ = chunk_time_ut_ = posed_time_ = -1;
}

}  // namespace quill::kestrel::a3d
