// Throughput of the software triangle rasteriser: 64x64 textured, alpha-blended quads on a 1024x768 image.
#include "framework/raster/raster_polygon.h"
#include "framework/raster/triangle_fillers.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 64;

struct Scene {
    std::vector<uint32_t> dest = std::vector<uint32_t>(kWidth * kHeight, 0xFF204060);
    std::vector<uint16_t> dest16 = std::vector<uint16_t>(kWidth * kHeight, 0x2104);
    std::vector<uint32_t> texels = std::vector<uint32_t>(kSize * kSize);
    Brio::RasterSourceImage texture{};

    Scene() {
        Brio::InitTriangleFillers();
        // A sprite-like texture: opaque centre, translucent ring, transparent corners.
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const double d = std::hypot(x - 31.5, y - 31.5);
                const uint32_t a = d < 24 ? 255 : d < 31 ? 128 : 0;
                texels[y * kSize + x] = (a << 24) | (x * 4 << 16) | (y * 4 << 8) | 0x80;
            }
        }
        texture = {texels.data(), kSize, kSize, true, true};
    }
};

// Calls f(cx, cy) for each quad centre of the grid over the whole image.
template <class F>
int64_t EachCentre(F&& f) {
    int64_t n = 0;
    for (int cy = 48; cy < kHeight - 48; cy += 72)
        for (int cx = 48; cx < kWidth - 48; cx += 72, ++n) f(cx, cy);
    return n;
}

// One quad of the sprite centred on (cx, cy), turned by the angle whose cosine and sine are given.
void DrawQuad(const Scene& scene, void* bits, uint32_t pitch, int32_t format, int cx, int cy, double c, double s,
              bool filtered, uint32_t colour, bool vertexColours) {
    const Brio::RasterColor white{255, 255, 255, 255};
    Brio::PolygonVertex v[4];
    const float corners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0], y = corners[i][1];
        v[i] = {static_cast<float>(cx + x * c - y * s - 0.5), static_cast<float>(cy + x * s + y * c - 0.5),
                corners[i][0] > 0 ? 1.0f : 0.0f, corners[i][1] > 0 ? 1.0f : 0.0f, colour};
    }
    Brio::RasterPolygonToBits(v, 4, &scene.texture, white, 0, 0, 0, kWidth, kHeight, bits, pitch, format, filtered,
                              vertexColours);
}

// Draws quads on a grid over the whole image; angle in degrees. 16-bit formats draw into a 16-bit image.
void DrawQuads(benchmark::State& state, double angle, bool filtered, bool vertexAlpha,
               int32_t format = Brio::RASTER_FORMAT_8888) {
    Scene scene;
    const bool wide = format == Brio::RASTER_FORMAT_8888 || format == Brio::RASTER_FORMAT_888;
    void* bits = wide ? static_cast<void*>(scene.dest.data()) : static_cast<void*>(scene.dest16.data());
    const uint32_t pitch = wide ? kWidth * 4 : kWidth * 2;
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    const uint32_t colour = vertexAlpha ? 0xC0FFFFFF : 0xFFFFFFFF;
    int64_t quads = 0;
    for (auto _ : state) {
        quads += EachCentre(
            [&](int cx, int cy) { DrawQuad(scene, bits, pitch, format, cx, cy, c, s, filtered, colour, vertexAlpha); });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(quads * kSize * kSize);
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(quads * kSize * kSize), benchmark::Counter::kIsRate);
}

void BM_Rotated30Point(benchmark::State& state) { DrawQuads(state, 30, false, false); }
void BM_Rotated30PointVertexAlpha(benchmark::State& state) { DrawQuads(state, 30, false, true); }
void BM_Rotated30Bilinear(benchmark::State& state) { DrawQuads(state, 30, true, false); }
void BM_Rotated30BilinearVertexAlpha(benchmark::State& state) { DrawQuads(state, 30, true, true); }
void BM_AlignedPoint(benchmark::State& state) { DrawQuads(state, 0, false, false); }
void BM_AlignedPointVertexAlpha(benchmark::State& state) { DrawQuads(state, 0, false, true); }
void BM_AlignedBilinear(benchmark::State& state) { DrawQuads(state, 0, true, false); }
void BM_AlignedBilinearVertexAlpha(benchmark::State& state) { DrawQuads(state, 0, true, true); }
void BM_Rotated30Format(benchmark::State& state, bool filtered, int32_t format) {
    DrawQuads(state, 30, filtered, false, format);
}

BENCHMARK(BM_Rotated30Point);
BENCHMARK(BM_Rotated30PointVertexAlpha);
BENCHMARK(BM_Rotated30Bilinear);
BENCHMARK(BM_Rotated30BilinearVertexAlpha);
BENCHMARK(BM_AlignedPoint);
BENCHMARK(BM_AlignedPointVertexAlpha);
BENCHMARK(BM_AlignedBilinear);
BENCHMARK(BM_AlignedBilinearVertexAlpha);
BENCHMARK_CAPTURE(BM_Rotated30Format, point_888, false, Brio::RASTER_FORMAT_888);
BENCHMARK_CAPTURE(BM_Rotated30Format, point_565, false, Brio::RASTER_FORMAT_565);
BENCHMARK_CAPTURE(BM_Rotated30Format, point_555, false, Brio::RASTER_FORMAT_555);
BENCHMARK_CAPTURE(BM_Rotated30Format, bilinear_888, true, Brio::RASTER_FORMAT_888);
BENCHMARK_CAPTURE(BM_Rotated30Format, bilinear_565, true, Brio::RASTER_FORMAT_565);
BENCHMARK_CAPTURE(BM_Rotated30Format, bilinear_555, true, Brio::RASTER_FORMAT_555);

using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same sprites through pixman: a transformed, filtered source, OVER, with a solid mask carrying
// the vertex alpha, each quad composited over its bounding box.
struct PixmanSprites {
    std::vector<uint32_t> texels;
    std::vector<uint32_t> dest = std::vector<uint32_t>(kWidth * kHeight, 0xFF204060);
    pixman_image_t* source;
    pixman_image_t* target;
    pixman_image_t* mask = nullptr;
    double c, s;
    int box;

    PixmanSprites(const Scene& scene, double angle, bool filtered, uint8_t alpha) : texels(scene.texels) {
        for (uint32_t& p : texels) {
            const uint32_t a = p >> 24;
            auto pre = [a](uint32_t ch) { return (ch * a + 127) / 255; };
            p = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
        source = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize, kSize, texels.data(), kSize * 4);
        target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, dest.data(), kWidth * 4);
        pixman_image_set_filter(source, filtered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        if (alpha != 255) {
            const pixman_color_t colour{0xFFFF, 0xFFFF, 0xFFFF, uint16_t(alpha * 257)};
            mask = pixman_image_create_solid_fill(&colour);
        }
        c = std::cos(angle * M_PI / 180);
        s = std::sin(angle * M_PI / 180);
        box = int(std::ceil(kSize * (std::fabs(c) + std::fabs(s))));
    }
    ~PixmanSprites() {
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(source);
        pixman_image_unref(target);
    }
    void Draw(int cx, int cy) {
        // Destination (X, Y) samples the texture at the inverse rotation about the quad's centre.
        pixman_transform_t t;
        const double half = kSize / 2.0;
        const double m[2][3] = {{c, s, half - c * cx - s * cy}, {-s, c, half + s * cx - c * cy}};
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) t.matrix[r][k] = pixman_double_to_fixed(m[r][k]);
        t.matrix[2][0] = t.matrix[2][1] = 0;
        t.matrix[2][2] = pixman_fixed_1;
        pixman_image_set_transform(source, &t);
        const int x = cx - box / 2, y = cy - box / 2;
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, x, y, 0, 0, x, y, box, box);
    }
};

// Sprites beside pixman, timed in turn within each iteration. "vs_pixman" is our speed over
// pixman's (above 1: faster).
void BesidePixman(benchmark::State& state, double angle, bool filtered, bool vertexAlpha) {
    Scene scene;
    PixmanSprites peer(scene, angle, filtered, vertexAlpha ? 0xC0 : 0xFF);
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    const uint32_t colour = vertexAlpha ? 0xC0FFFFFF : 0xFFFFFFFF;
    double ours = 0, theirs = 0;
    int64_t quads = 0;
    for (auto _ : state) {
        const double t = Seconds([&] {
            quads += EachCentre([&](int cx, int cy) {
                DrawQuad(scene, scene.dest.data(), kWidth * 4, Brio::RASTER_FORMAT_888, cx, cy, c, s, filtered, colour,
                         vertexAlpha);
            });
        });
        state.SetIterationTime(t);
        ours += t;
        theirs += Seconds([&] { EachCentre([&](int cx, int cy) { peer.Draw(cx, cy); }); });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(quads * kSize * kSize);
    state.counters["vs_pixman"] = theirs / ours;
}

BENCHMARK_CAPTURE(BesidePixman, rotated_point, 30, false, false)->UseManualTime();
BENCHMARK_CAPTURE(BesidePixman, rotated_bilinear, 30, true, false)->UseManualTime();
BENCHMARK_CAPTURE(BesidePixman, rotated_point_vertex_alpha, 30, false, true)->UseManualTime();
BENCHMARK_CAPTURE(BesidePixman, rotated_bilinear_vertex_alpha, 30, true, true)->UseManualTime();
BENCHMARK_CAPTURE(BesidePixman, aligned_point_vertex_alpha, 0, false, true)->UseManualTime();
BENCHMARK_CAPTURE(BesidePixman, aligned_bilinear_vertex_alpha, 0, true, true)->UseManualTime();

}  // namespace
