// Frames of 10,000 image renderables in three render layers, their levels changing every frame:
// the layers' update (reordering included) alone, and update plus drawing into a 1024 x 768
// picture. The argument is the share of renderables, in percent, that change level each frame.
// The sub-pixel variant places the images between pixels, which takes the filtered blit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/render/image_renderable.h"
#include "game_base/render/renderable_layers.h"

namespace {

using quill::kestrel_game::ImageRenderable;
using quill::kestrel_game::RenderableLayers;

constexpr int kRenderables = 10000;
constexpr int kLayers = 3;

struct RenderableScene {
    explicit RenderableScene(float offset = 0) {
        canvas.Create(1024, 768);
        boost::shared_ptr<Brio::MemoryImage> sprite(new Brio::MemoryImage);
        const std::vector<std::uint32_t> pixels(16 * 16, 0x80FFA040u);
        sprite->SetBits(pixels.data(), 16, 16, true);
        std::uint32_t seed = 12345;
        for (int i = 0; i < kRenderables; ++i) {
            seed = seed * 214013u + 2531011u;
            boost::shared_ptr<ImageRenderable> renderable(new ImageRenderable(sprite, int(seed >> 16) % 100));
            renderable->set_position(
                quill::math::Point2<float>(float((seed >> 8) % 1000) + offset, float((seed >> 4) % 750) + offset));
            renderables.push_back(renderable);
            layers.add(renderable, unsigned(i % kLayers));
        }
        layers.update(0.01f);
    }
    // Gives `percent` of the renderables a new level, spread over all three layers.
    void change_levels(int percent) {
        const int count = kRenderables * percent / 100;
        for (int i = 0; i < count; ++i) {
            seed = seed * 214013u + 2531011u;
            const std::size_t index = (seed >> 8) % renderables.size();
            renderables[index]->set_level(int(seed >> 16) % 100);
        }
    }

    Brio::MemoryImage canvas;
    std::vector<boost::shared_ptr<ImageRenderable>> renderables;
    RenderableLayers layers;
    std::uint32_t seed = 777;
};

void BM_RenderablesUpdate(benchmark::State& state) {
    RenderableScene scene;
    for (auto _ : state) {
        scene.change_levels(int(state.range(0)));
        scene.layers.update(0.01f);
    }
    state.SetItemsProcessed(state.iterations() * kRenderables);
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderablesUpdate)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RenderablesUpdateAndDraw(benchmark::State& state) {
    RenderableScene scene;
    Brio::Graphics g(&scene.canvas);
    for (auto _ : state) {
        scene.change_levels(int(state.range(0)));
        scene.layers.update(0.01f);
        scene.layers.draw(g);
    }
    state.SetItemsProcessed(state.iterations() * kRenderables);
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderablesUpdateAndDraw)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RenderablesUpdateAndDrawSubpixel(benchmark::State& state) {
    RenderableScene scene(0.5f);
    Brio::Graphics g(&scene.canvas);
    for (auto _ : state) {
        scene.change_levels(int(state.range(0)));
        scene.layers.update(0.01f);
        scene.layers.draw(g);
    }
    state.SetItemsProcessed(state.iterations() * kRenderables);
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderablesUpdateAndDrawSubpixel)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
