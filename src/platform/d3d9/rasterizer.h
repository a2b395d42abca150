// The device's pixel pipeline: triangles and lines in screen space through two texture stages,
// fog, alpha test and blending into a 32-bit target.
#pragma once

#include <cstdint>

namespace platform::d3d9::detail {

// A texture as the sampler reads it: 32-bit ARGB words.
struct TextureView {
    const std::uint32_t* texels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // in words
};

struct StageSetup {
    // The stage samples a texture (its colour or alpha op reads the texture argument).
    bool textured = false;
    TextureView texture;
    std::uint32_t address_u = 3, address_v = 3;  // wrap 1, clamp 3 (mirror reads as clamp)
    bool linear = false;
    std::uint32_t color_op = 1, color_arg1 = 2, color_arg2 = 1;
    std::uint32_t alpha_op = 1, alpha_arg1 = 2, alpha_arg2 = 1;
};

// Everything a draw reads, gathered once per draw call.
struct DrawState {
    std::uint32_t* target = nullptr;
    int target_pitch = 0;  // in words
    // The rectangle drawn into: viewport within the target, right and bottom exclusive.
    int clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;
    // Of that, only this part is written (a redraw of what changed in a frame). Spans still start
    // at the clip rectangle and step from there, so each pixel written is the one a whole draw
    // writes.
    int part_x0 = 0, part_y0 = 0, part_x1 = 1 << 30, part_y1 = 1 << 30;
    std::uint32_t cull = 1;
    std::uint32_t fill = 3;
    // Stages in use: those before the first whose colour op is disabled.
    int stage_count = 0;
    StageSetup stage[2];
    std::uint32_t texture_factor = 0xFFFFFFFFu;
    bool alpha_test = false;
    std::uint32_t alpha_ref = 0;
    std::uint32_t alpha_func = 8;
    bool blend = false;
    std::uint32_t src_blend = 2, dest_blend = 1, blend_op = 1;
    bool separate_alpha = false;
    std::uint32_t src_blend_alpha = 2, dest_blend_alpha = 1, blend_op_alpha = 1;
    bool fog = false;
    std::uint32_t fog_color = 0;
};

// A vertex in screen space: texture coordinates in the texture's 0..1 range, fog as the part of
// the colour kept (1 no fog, 0 all fog colour).
struct RVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    std::uint32_t diffuse = 0xFFFFFFFFu;
    float tu[2] = {0, 0};
    float tv[2] = {0, 0};
    float fog = 1;
};

// Draws one triangle (culling and fill mode applied); vertices must be finite and within the
// guard band the device clips to.
void draw_triangle(const DrawState& state, const RVertex& a, const RVertex& b, const RVertex& c);
// Draws a line through pixel centres from a to b, both ends included.
void draw_line(const DrawState& state, const RVertex& a, const RVertex& b);

// Test control: the vector (AVX2) kernels, where the processor has them, or their scalar forms,
// which give the same pixels.
void set_vector_paths(bool on);
bool vector_paths_on();

// The coordinate range within which vertices reach the rasteriser; the device clips polygons
// that pass it.
constexpr float kGuardBand = 16384.0f;

}  // namespace platform::d3d9::detail
