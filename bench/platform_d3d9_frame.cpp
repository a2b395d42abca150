// Whole 1024 x 768 frames through the software Direct3D device: 384 textured, alpha-blended
// quads of 64 x 64 pixels with a light map on the second stage and linear fog, beside Mesa's
// llvmpipe on one thread (fixed-function OpenGL over an EGL surfaceless context) drawing the
// same frame. Both count the pixels of the quads (1.57 Mpx a frame).
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"

#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace d3d = platform::d3d9;

namespace {

constexpr int kWidth = 1024, kHeight = 768, kQuad = 64, kQuads = 384;
constexpr int kLightSize = 16;
constexpr double kPixelsPerFrame = double(kQuads) * kQuad * kQuad;

// The base texture: colours with an alpha that falls off towards the edges.
std::vector<uint32_t> BaseTexels() {
    std::vector<uint32_t> t(kQuad * kQuad);
    for (int y = 0; y < kQuad; ++y)
        for (int x = 0; x < kQuad; ++x) {
            const int dx = x - 32, dy = y - 32;
            const int a = std::max(0, 255 - (dx * dx + dy * dy) / 5);
            t[size_t(y * kQuad + x)] = (uint32_t(a) << 24) | (uint32_t(x * 4) << 16) | (uint32_t(y * 4) << 8) | 0x80u;
        }
    return t;
}

std::vector<uint32_t> LightTexels() {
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
std::vector<QuadPlace> Places() {
    std::vector<QuadPlace> p;
    for (int layer = 0; layer < 2; ++layer)
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 16; ++col)
                p.push_back({float(col * kQuad + layer * 32), float(row * kQuad + layer * 32),
                             1.0f + float((row * 16 + col) % 40) * 0.1f});
    return p;
}

constexpr float kFogStart = 1.0f, kFogEnd = 8.0f;
constexpr uint32_t kFogColor = 0xFF506070u;
constexpr uint32_t kDiffuse = 0xFFF0E0D0u;

struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u1, v1, u2, v2;
};

void BM_SoftwareDevice(benchmark::State& state) {
    auto direct3d = d3d::Direct3D::create(d3d::kSdkVersion);
    d3d::PresentParameters params;
    params.back_buffer_width = kWidth;
    params.back_buffer_height = kHeight;
    std::unique_ptr<d3d::Device> device;
    if (direct3d->create_device(0, d3d::kDeviceTypeHal, nullptr, 0, params, device) != d3d::kOk) {
        state.SkipWithError("no device");
        return;
    }
    auto upload = [&](int size, const std::vector<uint32_t>& texels) {
        std::shared_ptr<d3d::Texture> t;
        device->create_texture(uint32_t(size), uint32_t(size), 1, d3d::kUsageNone, d3d::kFormatA8R8G8B8,
                               d3d::kPoolManaged, t);
        d3d::LockedRect locked;
        t->lock_rect(0, locked, nullptr, 0);
        std::memcpy(locked.bits, texels.data(), texels.size() * 4);
        t->unlock_rect(0);
        return t;
    };
    auto base = upload(kQuad, BaseTexels());
    auto light = upload(kLightSize, LightTexels());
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
    dev.set_render_state(d3d::kRsAlphaBlendEnable, 1);
    dev.set_render_state(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
    dev.set_render_state(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
    dev.set_render_state(d3d::kRsCullMode, d3d::kCullNone);
    dev.set_render_state(d3d::kRsFogEnable, 1);
    dev.set_render_state(d3d::kRsFogTableMode, d3d::kFogLinear);
    dev.set_render_state(d3d::kRsFogStart, d3d::float_state(kFogStart));
    dev.set_render_state(d3d::kRsFogEnd, d3d::float_state(kFogEnd));
    dev.set_render_state(d3d::kRsFogColor, kFogColor);
    dev.set_fvf(0x2C4);
    const std::vector<QuadPlace> places = Places();
    for (auto _ : state) {
        dev.clear(0, nullptr, d3d::kClearTarget, 0xFF000000u, 1, 0);
        dev.begin_scene();
        for (const QuadPlace& p : places) {
            const float l = p.x - 0.5f, t = p.y - 0.5f, r = l + kQuad, b = t + kQuad, rhw = 1.0f / p.depth;
            const ScreenVertex q[4] = {{l, t, 0, rhw, kDiffuse, 0, 0, 0, 0, 0},
                                       {r, t, 0, rhw, kDiffuse, 0, 1, 0, 1, 0},
                                       {l, b, 0, rhw, kDiffuse, 0, 0, 1, 0, 1},
                                       {r, b, 0, rhw, kDiffuse, 0, 1, 1, 1, 1}};
            dev.draw_primitive_up(d3d::kTriangleStrip, 2, q, sizeof(ScreenVertex));
        }
        dev.end_scene();
        std::shared_ptr<d3d::Surface> back;
        dev.get_back_buffer(back);
        benchmark::DoNotOptimize(back->argb()[kWidth * 100 + 100]);
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Mpx/s"] =
        benchmark::Counter(double(state.iterations()) * kPixelsPerFrame / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftwareDevice)->Unit(benchmark::kMillisecond);

// llvmpipe: the same frame with fixed-function OpenGL into a framebuffer object.
void BM_Llvmpipe(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display =
        getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    EGLint major, minor;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API)) {
        state.SkipWithError("no EGL surfaceless display");
        return;
    }
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        state.SkipWithError("no OpenGL context");
        eglTerminate(display);
        return;
    }
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GLuint fbo, color;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, kHeight, 0, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    auto texture = [](int unit, int size, const std::vector<uint32_t>& texels) {
        GLuint t;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
    };
    texture(0, kQuad, BaseTexels());
    texture(1, kLightSize, LightTexels());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, kFogStart);
    glFogf(GL_FOG_END, kFogEnd);
    const GLfloat fog[4] = {0x50 / 255.0f, 0x60 / 255.0f, 0x70 / 255.0f, 1};
    glFogfv(GL_FOG_COLOR, fog);
    glDisable(GL_DEPTH_TEST);

    struct Vertex {
        float x, y, z, u, v;
    };
    std::vector<Vertex> vertices;
    for (const QuadPlace& p : Places()) {
        const float l = p.x, t = p.y, r = l + kQuad, b = t + kQuad, z = -p.depth;
        for (const Vertex& v :
             {Vertex{l, t, z, 0, 0}, Vertex{r, t, z, 1, 0}, Vertex{l, b, z, 0, 1}, Vertex{r, b, z, 1, 1}})
            vertices.push_back(v);
    }
    glColor4ub(0xF0, 0xE0, 0xD0, 0xFF);  // kDiffuse
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
    for (int unit = 0; unit < 2; ++unit) {
        glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].u);
    }
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int q = 0; q < kQuads; ++q) glDrawArrays(GL_TRIANGLE_STRIP, q * 4, 4);
        glFinish();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Mpx/s"] =
        benchmark::Counter(double(state.iterations()) * kPixelsPerFrame / 1e6, benchmark::Counter::kIsRate);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
}
BENCHMARK(BM_Llvmpipe)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
