// One frame of 300 scene-object pictures with their shadows: each renderable updated, then drawn
// (shadow first) into a 1024 x 768 screen picture, as the scene's render layer does every frame.
// Pictures are 64 x 64 with a soft edge, shadows 64 x 16 and half transparent.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <vector>

#include "adventure/objects/scene_object_renderable.h"
#include "adventure/wiring.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace {

namespace wt = quill::wander_trail;

// Measures the cost of a whole layer of pictures in one frame. Two source pictures are built once
// and shared by every renderable, so the 300 objects differ only in index and position. Setup
// stays outside the timed loop, which makes one update pass and then one draw pass.
constexpr int kRenderablesBenchCount = 300;

boost::shared_ptr<Brio::MemoryImage> renderables_bench_picture(int width, int height, std::uint32_t inside) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            // The four outermost pixels on each side are fully transparent, the rest one flat
            // value. A 64 x 16 shadow therefore keeps 56 x 8 visible pixels.
            bits[y * width + x] = edge ? 0u : inside;
        }
    image->MarkBitsChanged();
    return image;
}

void BM_SceneObjectRenderablesFrame(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    const auto picture = renderables_bench_picture(64, 64, 0xFF8060A0u);
    const auto shadow = renderables_bench_picture(64, 16, 0x60000000u);
    std::vector<std::unique_ptr<wt::SceneObjectRenderable>> renderables;
    for (int i = 0; i < kRenderablesBenchCount; ++i) {
        auto renderable = std::make_unique<wt::SceneObjectRenderable>(
            picture, shadow, std::weak_ptr<quill::kestrel::KestrelPropertyHolder>(), i);
        // Spreads the objects without random numbers, so every run draws the same layout: i = 30
        // gives 1110 % 960 = 150 and 1590 % 700 = 190.
        renderable->set_position(wt::SceneObjectRenderable::Point((i * 37) % 960, (i * 53) % 700));
        renderables.push_back(std::move(renderable));
    }
    Brio::MemoryImage screen;
    screen.Create(1024, 768);
    // Cleared once, before timing: later frames blend over earlier ones, and no clearing cost
    // enters the result.
    screen.Clear();
    for (auto _ : state) {
        Brio::Graphics g(&screen);
        for (const auto& renderable : renderables) renderable->update(1.0f / 60.0f);
        for (const auto& renderable : renderables) renderable->draw(g);
        benchmark::DoNotOptimize(screen.GetBits());
    }
    state.counters["renderables"] = kRenderablesBenchCount;
}
BENCHMARK(BM_SceneObjectRenderablesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
