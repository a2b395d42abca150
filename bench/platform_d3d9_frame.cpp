// Whole 1024 x 768 frames through the software Direct3D device with its full state: 384 textured
// 64 x 64 quads, the sprite modulated by the Gouraud vertex colour on the first stage, a bilinear
// light map with its own coordinates on the second, per-vertex linear or exponential fog, alpha
// test above 0 and source-alpha blending (once more with every sprite opaque). Beside it Mesa's
// llvmpipe on one thread draws the same frame as its users would: an EGL surfaceless context, one
// shader program and one vertex buffer made before the timing, the whole frame in one draw call.
// Both count the pixels of the quads (1.57 Mpx a frame), and the two frames are compared before
// the timing (a rasteriser of floats and one of bytes round apart by a few steps; more means they
// drew different pictures).
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"

#include <benchmark/benchmark.h>

#include "beside_peer.h"
#include "d3d9_texture_upload.h"
#include "llvmpipe_peer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace d3d = platform::d3d9;

namespace {

constexpr int kFrameWidth = 1024, kFrameHeight = 768, kQuad = 64, kQuads = 384;
constexpr int kLightSize = 16;
constexpr double kPixelsPerFrame = double(kQuads) * kQuad * kQuad;

// The base texture: colours with an alpha that falls off towards the edges.
std::vector<uint32_t> frame_base_texels(bool opaque) {
    std::vector<uint32_t> t(kQuad * kQuad);
    for (int y = 0; y < kQuad; ++y)
        for (int x = 0; x < kQuad; ++x) {
            const int dx = x - 32, dy = y - 32;
            const int a = opaque ? 255 : std::max(0, 255 - (dx * dx + dy * dy) / 5);
            t[size_t(y * kQuad + x)] = (uint32_t(a) << 24) | (uint32_t(x * 4) << 16) | (uint32_t(y * 4) << 8) | 0x80u;
        }
    return t;
}

std::vector<uint32_t> frame_light_texels() {
    std::vector<uint32_t> t(kLightSize * kLightSize);
    for (int y = 0; y < kLightSize; ++y)
        for (int x = 0; x < kLightSize; ++x) {
            const uint32_t l = uint32_t(96 + (x + y) * 5);
            t[size_t(y * kLightSize + x)] = 0xFF000000u | (l << 16) | (l << 8) | l;
        }
    return t;
}

struct QuadPlace {
    float x, y, depth;
};

// Two layers of 16 x 12 quads, the second moved by half a quad.
std::vector<QuadPlace> frame_quad_places() {
    std::vector<QuadPlace> p;
    for (int layer = 0; layer < 2; ++layer)
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 16; ++col)
                p.push_back({float(col * kQuad + layer * 32), float(row * kQuad + layer * 32),
                             1.0f + float((row * 16 + col) % 40) * 0.1f});
    return p;
}

constexpr float kFogStart = 1.0f, kFogEnd = 8.0f, kFogDensity = 0.25f;
constexpr uint32_t kFogColor = 0xFF506070u;

// The opaque form has every sprite and vertex colour opaque: the frame drawn over a background
// of opaque pictures, as a menu's sky and meadow are.
enum FogKind { kLinearFog = 0, kExpFog = 1, kLinearFogOpaque = 2 };
bool frame_is_opaque(FogKind fog) { return fog == kLinearFogOpaque; }

// The Gouraud colours of a quad's corners.
constexpr uint32_t kCornerDiffuse[4] = {0xFFF0E0D0u, 0xE0D0F0E0u, 0xF0E0D0F0u, 0xD0F0F0C0u};

struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u1, v1, u2, v2;
};

// The frame as a triangle list in screen space (pixel centres on whole coordinates): each quad's
// light-map coordinates cover a quarter of the map, moved with the quad's place.
std::vector<ScreenVertex> frame_vertices(bool opaque) {
    std::vector<ScreenVertex> out;
    for (const QuadPlace& p : frame_quad_places()) {
        const float l = p.x - 0.5f, t = p.y - 0.5f, r = l + kQuad, b = t + kQuad, rhw = 1.0f / p.depth;
        const float lu = float(int(p.x) % 128) / 256.0f, lv = float(int(p.y) % 128) / 256.0f;
        const uint32_t a = opaque ? 0xFF000000u : 0;
        const ScreenVertex c[4] = {{l, t, 0, rhw, kCornerDiffuse[0] | a, 0, 0, 0, lu, lv},
                                   {r, t, 0, rhw, kCornerDiffuse[1] | a, 0, 1, 0, lu + 0.5f, lv},
                                   {l, b, 0, rhw, kCornerDiffuse[2] | a, 0, 0, 1, lu, lv + 0.5f},
                                   {r, b, 0, rhw, kCornerDiffuse[3] | a, 0, 1, 1, lu + 0.5f, lv + 0.5f}};
        for (int k : {0, 1, 2, 2, 1, 3}) out.push_back(c[k]);
    }
    return out;
}

// The software device with the frame's state set, its textures uploaded.
struct SoftwareFrame {
    std::unique_ptr<d3d::Direct3D> direct3d = d3d::Direct3D::create(d3d::kSdkVersion);
    std::unique_ptr<d3d::Device> device;
    std::shared_ptr<d3d::Texture> base, light;
    std::vector<ScreenVertex> vertices;

    explicit SoftwareFrame(FogKind fog) : vertices(frame_vertices(frame_is_opaque(fog))) {
        d3d::PresentParameters params;
        params.back_buffer_width = kFrameWidth;
        params.back_buffer_height = kFrameHeight;
        if (direct3d->create_device(0, d3d::kDeviceTypeHal, nullptr, 0, params, device) != d3d::kOk) return;
        base = bench_d3d9::upload_texture(*device, kQuad, frame_base_texels(frame_is_opaque(fog)));
        light = bench_d3d9::upload_texture(*device, kLightSize, frame_light_texels());
        d3d::Device& dev = *device;
        dev.set_texture(0, base);
        dev.set_texture(1, light);
        dev.set_texture_stage_state(0, d3d::kTssColorOp, d3d::kTopModulate);
        dev.set_texture_stage_state(0, d3d::kTssColorArg1, d3d::kTaTexture);
        dev.set_texture_stage_state(0, d3d::kTssColorArg2, d3d::kTaDiffuse);
        dev.set_texture_stage_state(0, d3d::kTssAlphaOp, d3d::kTopModulate);
        dev.set_texture_stage_state(0, d3d::kTssAlphaArg1, d3d::kTaTexture);
        dev.set_texture_stage_state(0, d3d::kTssAlphaArg2, d3d::kTaDiffuse);
        dev.set_texture_stage_state(1, d3d::kTssColorOp, d3d::kTopModulate);
        dev.set_texture_stage_state(1, d3d::kTssColorArg1, d3d::kTaTexture);
        dev.set_texture_stage_state(1, d3d::kTssColorArg2, d3d::kTaCurrent);
        dev.set_texture_stage_state(1, d3d::kTssAlphaOp, d3d::kTopSelectArg2);
        dev.set_texture_stage_state(1, d3d::kTssAlphaArg2, d3d::kTaCurrent);
        dev.set_texture_stage_state(1, d3d::kTssTexCoordIndex, 1);
        for (uint32_t s = 0; s < 2; ++s) {
            dev.set_sampler_state(s, d3d::kSampMinFilter, d3d::kFilterLinear);
            dev.set_sampler_state(s, d3d::kSampMagFilter, d3d::kFilterLinear);
            dev.set_sampler_state(s, d3d::kSampAddressU, d3d::kAddressClamp);
            dev.set_sampler_state(s, d3d::kSampAddressV, d3d::kAddressClamp);
        }
        dev.set_render_state(d3d::kRsAlphaTestEnable, 1);
        dev.set_render_state(d3d::kRsAlphaFunc, d3d::kCmpGreater);
        dev.set_render_state(d3d::kRsAlphaRef, 0);
        dev.set_render_state(d3d::kRsAlphaBlendEnable, 1);
        dev.set_render_state(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
        dev.set_render_state(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
        dev.set_render_state(d3d::kRsCullMode, d3d::kCullNone);
        dev.set_render_state(d3d::kRsFogEnable, 1);
        dev.set_render_state(d3d::kRsFogVertexMode, fog == kExpFog ? d3d::kFogExp : d3d::kFogLinear);
        dev.set_render_state(d3d::kRsFogStart, d3d::float_state(kFogStart));
        dev.set_render_state(d3d::kRsFogEnd, d3d::float_state(kFogEnd));
        dev.set_render_state(d3d::kRsFogDensity, d3d::float_state(kFogDensity));
        dev.set_render_state(d3d::kRsFogColor, kFogColor);
        dev.set_fvf(0x2C4);
    }

    // One frame: clear, the whole list in one draw, as the game's batches are.
    const uint32_t* draw() {
        d3d::Device& dev = *device;
        dev.clear(0, nullptr, d3d::kClearTarget, 0xFF000000u, 1, 0);
        dev.begin_scene();
        dev.draw_primitive_up(d3d::kTriangleList, uint32_t(vertices.size() / 3), vertices.data(), sizeof(ScreenVertex));
        dev.end_scene();
        std::shared_ptr<d3d::Surface> back;
        dev.get_back_buffer(back);
        return back->argb();
    }
};

void software_device_frame(benchmark::State& state, FogKind fog) {
    SoftwareFrame frame(fog);
    if (!frame.device) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(frame.draw()[kFrameWidth * 100 + 100]);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Mpx/s"] =
        benchmark::Counter(double(state.iterations()) * kPixelsPerFrame / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(software_device_frame, linear_fog, kLinearFog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(software_device_frame, exp_fog, kExpFog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(software_device_frame, opaque, kLinearFogOpaque)->Unit(benchmark::kMillisecond);

// The frame's fixed function as one program: stage 0 modulates the sprite by the vertex colour
// (colour and alpha), stage 1 the colour by the light map (alpha passes), per-vertex fog blends
// towards the fog colour, and alpha test drops what is not above 0.
constexpr char kVertexShader[] = R"(#version 130
in vec2 position;
in vec4 diffuse;
in vec2 uv0;
in vec2 uv1;
in float depth;
uniform int fogKind;
uniform float fogStart, fogEnd, fogDensity;
out vec4 colour;
out vec2 t0;
out vec2 t1;
out float fog;
void main() {
    gl_Position = vec4(position.x / 512.0 - 1.0, 1.0 - position.y / 384.0, 0.0, 1.0);
    colour = diffuse;
    t0 = uv0;
    t1 = uv1;
    float f = fogKind == 0 ? (fogEnd - depth) / (fogEnd - fogStart) : exp(-fogDensity * depth);
    fog = clamp(f, 0.0, 1.0);
}
)";

constexpr char kFragmentShader[] = R"(#version 130
in vec4 colour;
in vec2 t0;
in vec2 t1;
in float fog;
uniform sampler2D sprite;
uniform sampler2D lightMap;
uniform vec3 fogColour;
out vec4 result;
void main() {
    vec4 c = texture(sprite, t0) * colour;
    c.rgb *= texture(lightMap, t1).rgb;
    if (c.a <= 0.0) discard;
    result = vec4(mix(fogColour, c.rgb, fog), c.a);
}
)";

struct GlVertex {
    float x, y;
    uint32_t diffuse;  // as bytes R, G, B, A
    float u0, v0, u1, v1, depth;
};

// llvmpipe with the program, textures and the frame's vertex buffer made once.
struct LlvmpipeFrame {
    llvmpipe_peer::Context gl{kFrameWidth, kFrameHeight};
    GLuint buffer = 0, array = 0, textures[2] = {0, 0};
    GLsizei vertexCount = 0;

    explicit LlvmpipeFrame(FogKind fog) {
        if (!gl.ok()) return;
        const GLuint program =
            gl.Program(kVertexShader, kFragmentShader, {"position", "diffuse", "uv0", "uv1", "depth"}, "result");
        if (!program) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "fogKind"), fog == kExpFog ? 1 : 0);
        glUniform1f(glGetUniformLocation(program, "fogStart"), kFogStart);
        glUniform1f(glGetUniformLocation(program, "fogEnd"), kFogEnd);
        glUniform1f(glGetUniformLocation(program, "fogDensity"), kFogDensity);
        glUniform3f(glGetUniformLocation(program, "fogColour"), 0x50 / 255.0f, 0x60 / 255.0f, 0x70 / 255.0f);
        glUniform1i(glGetUniformLocation(program, "sprite"), 0);
        glUniform1i(glGetUniformLocation(program, "lightMap"), 1);
        const std::vector<uint32_t> base = frame_base_texels(frame_is_opaque(fog)), light = frame_light_texels();
        textures[0] = llvmpipe_peer::Context::Texture(0, kQuad, kQuad, base.data(), true);
        textures[1] = llvmpipe_peer::Context::Texture(1, kLightSize, kLightSize, light.data(), true);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);

        // The same vertices, with pixel centres at half coordinates as OpenGL has them.
        std::vector<GlVertex> vertices;
        for (const ScreenVertex& v : frame_vertices(frame_is_opaque(fog))) {
            const uint32_t d = v.diffuse;
            const uint32_t rgba = ((d >> 16) & 0xFF) | (d & 0xFF00) | ((d & 0xFF) << 16) | (d & 0xFF000000u);
            vertices.push_back({v.x + 0.5f, v.y + 0.5f, rgba, v.u1, v.v1, v.u2, v.v2, 1.0f / v.rhw});
        }
        vertexCount = GLsizei(vertices.size());
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STATIC_DRAW);
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), at(offsetof(GlVertex, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), at(offsetof(GlVertex, diffuse)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), at(offsetof(GlVertex, u0)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), at(offsetof(GlVertex, u1)));
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(GlVertex), at(offsetof(GlVertex, depth)));
        for (GLuint k = 0; k < 5; ++k) glEnableVertexAttribArray(k);
        if (glGetError() != GL_NO_ERROR) gl.error = "OpenGL set-up failed";
    }
    ~LlvmpipeFrame() {
        if (!array) return;
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &array);
        glDeleteTextures(2, textures);
    }

    void draw() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        glFinish();
    }
};

void llvmpipe_frame_time(benchmark::State& state, FogKind fog) {
    LlvmpipeFrame frame(fog);
    if (!frame.gl.ok()) {
        state.SkipWithError(frame.gl.error.c_str());
        return;
    }
    frame.draw();
    SoftwareFrame device(fog);
    int largest = 0;
    double mean = 0;
    if (device.device) {
        const std::vector<uint32_t> theirs = frame.gl.Pixels();
        llvmpipe_peer::CompareFrames(device.draw(), theirs.data(), theirs.size(), largest, mean);
    }
    if (!device.device || largest > 12 || mean > 1.0) state.SkipWithError("the two frames differ");
    state.SetLabel(frame.gl.renderer());
    for (auto _ : state) frame.draw();
    state.counters["largest_difference"] = largest;
    state.counters["mean_difference"] = mean;
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Mpx/s"] =
        benchmark::Counter(double(state.iterations()) * kPixelsPerFrame / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(llvmpipe_frame_time, linear_fog, kLinearFog)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(llvmpipe_frame_time, exp_fog, kExpFog)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(llvmpipe_frame_time, opaque, kLinearFogOpaque)->Unit(benchmark::kMillisecond)->UseRealTime();

// The device's frame and llvmpipe's in turn, one of each an iteration: "vs_llvmpipe" is the ratio
// of their times measured side by side (above 1: we are faster).
void frame_beside_llvmpipe(benchmark::State& state, FogKind fog) {
    SoftwareFrame device(fog);
    LlvmpipeFrame peer(fog);
    if (!device.device || !peer.gl.ok()) {
        state.SkipWithError(device.device ? peer.gl.error.c_str() : "no device");
        return;
    }
    beside_peer::Time(
        state, "vs_llvmpipe", [&] { benchmark::DoNotOptimize(device.draw()[kFrameWidth * 100 + 100]); },
        [&] { peer.draw(); });
}
BENCHMARK_CAPTURE(frame_beside_llvmpipe, linear_fog, kLinearFog)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(frame_beside_llvmpipe, exp_fog, kExpFog)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(frame_beside_llvmpipe, opaque, kLinearFogOpaque)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
