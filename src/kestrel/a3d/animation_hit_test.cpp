// Measuring an animation's frame, the colour at a point, and which object a line of sight hits.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel::a3d {

namespace {

// The 2 x 2 render target of the pixel test and the host it was made for.
struct PixelTarget {
    std::unique_ptr<Brio::RTImage> image;
    // Used just to compare addresses, so get_pixel can tell whether the kept image still belongs
    // to the current process host.
    Brio::ImageHost* host = nullptr;
};

// The target is made on the first call and then shared by get_pixel and release_pixel_target.
PixelTarget& pixel_target() {
    static PixelTarget target;
    return target;
}

// Zero and negative values are refused first, so v - 1 cannot overflow; 1 counts as a power of
// two.
bool single_bit(std::int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Above 1 the integer part goes; below 0 the fractional part plus 1 (-0.25 and -1.25 give 0.75).
float wrap_unit(float v) {
    if (v > 1) return v - std::trunc(v);
    if (v < 0) return v - std::trunc(v) + 1;
    // Exactly 0 and 1 pass through, so a coordinate of 1 reaches the last texel instead of
    // wrapping to the first.
    return v;
}

float clamp_unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

FrameBox Animation::dimensions(float t) {
    ProfileScope scope("a3d::Animation::dimensions");
    const ChunkList& chunks = get_render_chunks(t);
    FrameBox box;
    if (chunks.empty()) return box;
    // The limits start inverted so that the first vertex replaces them. Chunks without vertices
    // leave right below left, which get_pixel takes as nothing drawn.
    box.left = box.top = FLT_MAX;
    box.right = box.bottom = -FLT_MAX;
    for (const boost::shared_ptr<RenderChunk>& chunk : chunks) {
        for (const Brio::TriVertex& v : chunk->vertices) {
            box.left = std::min(box.left, v.x);
            box.top = std::min(box.top, v.y);
            box.right = std::max(box.right, v.x);
            box.bottom = std::max(box.bottom, v.y);
        }
    }
    return box;
}

// Draws the frame shifted by -p, so that the wanted point lands on pixel (0, 0) of a 2 x 2 image,
// and reads that pixel back. Points outside the frame's box return 0 without any drawing.
std::uint32_t Animation::get_pixel(const math::Point2<float>& p, float t, bool in_memory, float scale) {
    ProfileScope scope("a3d::Animation::get_pixel()");
    ProfileScope global("Animation::get_pixel() [global]", false, true);
    const FrameBox box = dimensions(t);
    if (box.right < box.left || box.bottom < box.top) return 0;
    // Left and top belong to the box, right and bottom do not: a box from 0 to 10 takes 0 and 9.9
    // but not 10. Written as a negation, the test also turns away NaN coordinates.
    if (!(box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom)) return 0;
    if (in_memory) {
        Brio::MemoryImage image(nullptr);
        image.Create(2, 2);
        image.GetBits()[0] = 0;
        {
            // The inner scope ends the Graphics object before the bits are read.
            Brio::Graphics g(&image);
            render_at(g, -p.x, -p.y, t, scale, 255, 255, 255, 255, -1);
        }
        return image.GetBits()[0];
    }
    PixelTarget& target = pixel_target();
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // The target is kept between calls and rebuilt when it was released or the process host has
    // changed.
    if (!target.image || target.host != host) {
        target.image = std::make_unique<Brio::RTImage>(host);
        target.image->Create(2, 2);
        target.host = host;
    }
    Brio::Graphics g(target.image.get());
    g.BeginDraw();
    render_at(g, -p.x, -p.y, t, scale, 255, 255, 255, 255, -1);
    g.EndDraw();
    return target.image->GetPixel(0, 0).PackedARGB();
}

// Without this call the static keeps its image until the host changes or the program ends. A later
// get_pixel builds a new one.
void release_pixel_target() {
    pixel_target().image.reset();
    pixel_target().host = nullptr;
}

// Walks the chunks in order of rising depth along the line and returns the object of the first
// triangle whose texel is accepted, or null. Triangles inside one chunk are tried in vertex order,
// not by depth.
Object* Animation::hit_object(float t, const HitLine& line, const HitPredicate& predicate) {
    // The line arrives with y pointing the other way from the chunks' space, so y is negated at
    // both ends.
    const math::Vector3f a(line.start.x, -line.start.y, line.start.z);
    const math::Vector3f b(line.end.x, -line.end.y, line.end.z);
    const math::Matrix4 look = math::look_at(a, b, math::Vector3f(0, -1, 0));
    ChunkListUT chunks = get_render_chunks_ut(t, look);
    std::stable_sort(chunks.begin(), chunks.end(),
                     [](const boost::shared_ptr<RenderChunkUT>& x, const boost::shared_ptr<RenderChunkUT>& y) {
                         return x->depth < y->depth;
                     });
    for (const boost::shared_ptr<RenderChunkUT>& chunk : chunks) {
        const Material& material = *chunk->material;
        const Map& diffuse = material.diffuse_map();
        const Map& second = material.second_map();
        // Alpha that rounds to 0 of 255, below about 0.002, cannot be hit, nor can a chunk without
        // a diffuse image.
        if (std::lround(static_cast<double>(chunk->alpha) * 255) < 1 || !diffuse.image()) continue;
        // Moving the line into the chunk's own space once saves transforming each of its vertices.
        const math::Matrix4 inverse_world = math::inverse(chunk->world);
        const math::Vector3f s = math::transform_point(a, inverse_world);
        const math::Vector3f e = math::transform_point(b, inverse_world);
        const std::vector<Brio::TriVertex>& v = chunk->vertices;
        for (std::size_t k = 0; k + 2 < v.size(); k += 3) {
            float b1 = 0, b2 = 0, parameter = 0;
            const math::Vector3f p0(v[k].x, v[k].y, v[k].z), p1(v[k + 1].x, v[k + 1].y, v[k + 1].z),
                p2(v[k + 2].x, v[k + 2].y, v[k + 2].z);
            if (!intersect_line_triangle(s, e, p0, p1, p2, b1, b2, parameter)) continue;
            // The three weights sum to 1 and blend the corners' texture coordinates at the hit
            // point.
            const float w0 = 1 - b1 - b2;
            const float u = v[k].u * w0 + v[k + 1].u * b1 + v[k + 2].u * b2;
            const float tv = v[k].v * w0 + v[k + 1].v * b1 + v[k + 2].v * b2;
            Brio::Color second_texel(255, 255, 255, 255);
            if (second.image())
                second_texel = sample_texture(second.texture_matrix(), second.image().get(), u, tv, second.repeat_u(),
                                              second.repeat_v());
            const Brio::Color first_texel = sample_texture(diffuse.texture_matrix(), diffuse.image().get(), u, tv,
                                                           diffuse.repeat_u(), diffuse.repeat_v());
            // A predicate replaces the alpha test entirely and sees just the diffuse texel.
            // Without one, both alphas are multiplied: 15 and 15 give 225 / 255, which is 0, so
            // the search goes on behind it.
            if (predicate) {
                if (predicate(chunk->object, first_texel)) return chunk->object;
            } else if (first_texel.mAlpha * second_texel.mAlpha / 255 > 0) {
                return chunk->object;
            }
        }
    }
    return nullptr;
}

// Solves for the crossing point in barycentric form. b1 and b2 are the weights of p1 and p2, and
// parameter is 0 at start and 1 at end but is not limited to that range. The outputs are written
// on a hit only.
bool intersect_line_triangle(const math::Vector3f& start, const math::Vector3f& end, const math::Vector3f& p0,
                             const math::Vector3f& p1, const math::Vector3f& p2, float& b1, float& b2,
                             float& parameter) {
    const math::Vector3f d = end - start;
    const math::Vector3f e1 = p1 - p0;
    const math::Vector3f e2 = p2 - p0;
    const math::Vector3f pv = math::cross(d, e2);
    float det = math::dot(pv, e1);
    math::Vector3f tv;
    // Flipping both tv and det makes triangles of either winding pass the same range tests below.
    if (det > 0) {
        tv = start - p0;
    } else {
        tv = p0 - start;
        det = -det;
    }
    // A line nearly parallel to the triangle, or a triangle without area, would make the divisions
    // below blow up.
    if (det < 0.0001f) return false;
    const float u = math::dot(pv, tv);
    // u and w are still scaled by det here, so they are compared with det and divided only once a
    // hit is certain.
    if (u < 0 || u > det) return false;
    const math::Vector3f qv = math::cross(tv, e1);
    const float w = math::dot(d, qv);
    if (w < 0 || u + w > det) return false;
    parameter = math::dot(e2, qv) / det;
    b1 = u / det;
    b2 = w / det;
    return true;
}

Brio::Color sample_texture(const math::Matrix4& texture_matrix, Brio::Image* image, float u, float v, bool repeat_u,
                           bool repeat_v) {
    if (!image) return Brio::Color(0, 0, 0, 0);
    const math::Vector4f q = math::transform_vector4(math::Vector4f(u, v, 1, 1), texture_matrix);
    float su = q.x, sv = q.y;
    const std::int32_t width = image->GetWidth(), height = image->GetHeight();
    if (width <= 0 || height <= 0) return Brio::Color(0, 0, 0, 0);
    // Repeating applies only when both sides are powers of two; other images are clamped whatever
    // the flags say.
    if (single_bit(width) && single_bit(height)) {
        su = repeat_u ? wrap_unit(su) : clamp_unit(su);
        sv = repeat_v ? wrap_unit(sv) : clamp_unit(sv);
    } else {
        su = clamp_unit(su);
        sv = clamp_unit(sv);
    }
    // NaN survives the clamp, and casting it to an integer is undefined, so it becomes 0. An
    // infinite coordinate wrapped above also ends up here.
    if (!(su == su)) su = 0;
    if (!(sv == sv)) sv = 0;
    // Rounds to the nearest texel: with width 4, 0.5 gives 3 * 0.5 + 0.5 = 2, and 1 gives 3.5, cut
    // to column 3, the last one.
    const auto column = static_cast<std::int32_t>(static_cast<float>(width - 1) * su + 0.5f);
    const auto row = static_cast<std::int32_t>(static_cast<float>(height - 1) * sv + 0.5f);
    return image->GetPixel(column, row);
}

}  // namespace quill::kestrel::a3d
