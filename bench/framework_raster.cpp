// Throughput of the software triangle rasteriser: 64x64 textured, alpha-blended quads on a 1024x768 image.
#include "framework/raster/raster_polygon.h"
#include "framework/raster/triangle_fillers.h"

#include <benchmark/benchmark.h>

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

// Draws quads on a grid over the whole image; angle in degrees. 16-bit formats draw into a 16-bit image.
void DrawQuads(benchmark::State& state, double angle, bool filtered, bool vertexAlpha,
               int32_t format = Brio::RASTER_FORMAT_8888) {
    Scene scene;
    const bool wide = format == Brio::RASTER_FORMAT_8888 || format == Brio::RASTER_FORMAT_888;
    void* bits = wide ? static_cast<void*>(scene.dest.data()) : static_cast<void*>(scene.dest16.data());
    const uint32_t pitch = wide ? kWidth * 4 : kWidth * 2;
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    const uint32_t colour = vertexAlpha ? 0xC0FFFFFF : 0xFFFFFFFF;
    const Brio::RasterColor white{255, 255, 255, 255};
    int64_t quads = 0;
    for (auto _ : state) {
        for (int cy = 48; cy < kHeight - 48; cy += 72) {
            for (int cx = 48; cx < kWidth - 48; cx += 72) {
                Brio::PolygonVertex v[4];
                const float corners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
                for (int i = 0; i < 4; ++i) {
                    const double x = corners[i][0], y = corners[i][1];
                    v[i] = {static_cast<float>(cx + x * c - y * s - 0.5), static_cast<float>(cy + x * s + y * c - 0.5),
                            corners[i][0] > 0 ? 1.0f : 0.0f, corners[i][1] > 0 ? 1.0f : 0.0f, colour};
                }
                Brio::RasterPolygonToBits(v, 4, &scene.texture, white, 0, 0, 0, kWidth, kHeight, bits, pitch, format,
                                          filtered, vertexAlpha);
                ++quads;
            }
        }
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

}  // namespace
