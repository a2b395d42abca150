// Packing and unpacking memory images, the derived tables, and the polygon scan conversion.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/native_display.h"

using namespace Brio;

namespace {

// A sprite-like picture: transparent margins around bands of colour with a soft edge.
std::vector<uint32_t> Sprite(int w, int h) {
    // The buffer starts as all zeros, so the margins that the loops skip stay fully transparent.
    std::vector<uint32_t> px(size_t(w) * h, 0);
    for (int y = h / 8; y < h - h / 8; ++y)
        for (int x = w / 8; x < w - w / 8; ++x) {
            // Only the band's left column and top row get the half alpha; its right and bottom
            // edges stay at 255.
            uint32_t alpha = (x == w / 8 || y == h / 8) ? 128 : 255;
            // Red steps up every 16 columns and blue every 16 rows. At w = 256 the loop covers x
            // from 32 to 223, so red runs from 2 to 13.
            px[size_t(y) * w + x] = (alpha << 24) | uint32_t((x / 16) << 16) | uint32_t(y / 16);
        }
    return px;
}

void BM_PackAndUnpack(benchmark::State& state) {
    const int side = int(state.range(0));
    auto px = Sprite(side, side);
    MemoryImage image(nullptr);
    for (auto _ : state) {
        // The pixels are loaded again on each pass, so PurgeBits has fresh input every time and
        // not what the previous pass left behind.
        image.SetBits(px.data(), side, side, false);
        image.PurgeBits();
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_PackAndUnpack)->Arg(256)->Arg(1024);

void BM_DerivedTables(benchmark::State& state) {
    const int side = int(state.range(0));
    auto px = Sprite(side, side);
    MemoryImage image(nullptr);
    image.SetBits(px.data(), side, side, true);
    NativeDisplay display;
    display.SetFormat565();
    for (auto _ : state) {
        // Without this mark a later pass could be handed the tables an earlier one had built, and
        // the loop would time a lookup.
        image.MarkBitsChanged();
        benchmark::DoNotOptimize(image.GetRLAlphaData());
        benchmark::DoNotOptimize(image.GetRLAdditiveData(&display));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_DerivedTables)->Arg(256)->Arg(1024);

// Counts spans without drawing them, so only the scan conversion is measured.
class SpanCounter : public Image {
public:
    SpanCounter() {
        // The size has to contain the whole star, which spans at most x 162 to 862 and y 34 to
        // 734.
        mWidth = 1024;
        mHeight = 768;
    }
    void FillSpans(const Span*, int32_t count, const Color&, int32_t) override { spans += count; }
    int64_t spans = 0;
};

void BM_ConcavePolygon(benchmark::State& state) {
    SpanCounter target;
    Graphics g(&target);
    std::vector<Point> star;
    for (int i = 0; i < 20; ++i) {
        // Alternating radii, 18 degrees apart, give ten points with notches between them. Vertex 0
        // is (862, 384) and vertex 1 is (654, 430).
        int r = (i % 2) ? 150 : 350;
        double a = i * 3.14159265 / 10;
        star.emplace_back(512 + int(r * std::cos(a)), 384 + int(r * std::sin(a)));
    }
    for (auto _ : state) g.FillPolygon(star.data(), int32_t(star.size()), false);
    state.counters["spans/s"] = benchmark::Counter(double(target.spans), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConcavePolygon);

}  // namespace
