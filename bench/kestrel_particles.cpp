// Particle effects at their limits: 100 emitters of 500 particles stepped in 10 ms steps and
// drawn into a 1024x768 image.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/particles/particle_system_manager.h"

namespace {

using quill::kestrel::ParticleSystemInfo;
using quill::kestrel::ParticleSystemManager;

// Measures stepping and drawing of a full set of emitters as two separate benchmarks. Each builds
// a dot image, lets Fill spawn identical emitters over a grid and take one first step, and then
// times either update or render alone. The manager is given the dot as a raw pointer, so the image
// is declared before the manager and destroyed after it.
constexpr int kParticlesWidth = 1024;
constexpr int kParticlesHeight = 768;
constexpr int kDot = 16;

// A soft round 16x16 dot.
std::unique_ptr<Brio::MemoryImage> Dot() {
    std::vector<uint32_t> px(kDot * kDot);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // The centre lies between pixels 7 and 8, which keeps the dot symmetrical. Alpha falls
            // linearly to 0 at distance 8: pixel (7, 7) is about 0.71 away and gets 232, while
            // corner (0, 0) is about 10.6 away and gets 0. The colour stays white even where alpha
            // is 0.
            const double d = std::hypot(x - 7.5, y - 7.5);
            const uint32_t a = d < 8 ? uint32_t(255 * (1 - d / 8)) : 0;
            px[size_t(y * kDot + x)] = (a << 24) | 0xFFFFFF;
        }
    auto image = std::make_unique<Brio::MemoryImage>(nullptr);
    image->SetBits(px.data(), kDot, kDot, true);
    return image;
}

// Endless emitters that stay full: far more emission than room, long-lived swirling particles.
ParticleSystemInfo Swirl(bool blended) {
    ParticleSystemInfo info;
    info.flags = blended ? ParticleSystemInfo::kBlendedFlag : 0;
    info.emission = 5000;
    info.lifetime = -1;
    info.particle_life_min = 50;
    info.particle_life_max = 100;
    // This is 2π, a full turn in radians.
    info.spread = 6.2831853f;
    info.speed_min = 0.1f;
    info.speed_max = 0.5f;
    info.radial_accel_min = -2;
    info.radial_accel_max = -1;
    info.tangential_accel_min = 1;
    info.tangential_accel_max = 2;
    info.size_start = 1;
    info.size_end = 0.5f;
    info.spin_start = 1;
    info.spin_end = 3;
    info.color_start = {1, 0.8f, 0.3f, 1};
    info.color_end = {1, 0.2f, 0.1f, 0.2f};
    return info;
}

void Fill(ParticleSystemManager& manager, Brio::MemoryImage* dot, bool blended) {
    // Ten emitters to a row, 100 pixels apart, with rows 75 pixels apart: i = 37 lands at x = 50 +
    // 7 * 100 = 750 and y = 40 + 3 * 75 = 265.
    for (int i = 0; i < ParticleSystemManager::kMaxSystems; ++i)
        manager.spawn(dot, Swirl(blended), float(50 + (i % 10) * 100), float(40 + (i / 10) * 75));
    manager.update(0.01f);
}

void BM_StepHundredEmitters(benchmark::State& state) {
    auto dot = Dot();
    ParticleSystemManager manager;
    Fill(manager, dot.get(), false);
    for (auto _ : state) {
        manager.update(0.01f);
        benchmark::ClobberMemory();
    }
    // Only the first emitter is asked for its live particles and the number is multiplied up,
    // which relies on Fill giving every emitter the same settings.
    state.counters["particles"] = double(manager.count() * manager.system(0)->alive_count());
    state.SetItemsProcessed(state.iterations() * 100 * 500);
}
BENCHMARK(BM_StepHundredEmitters)->Unit(benchmark::kMicrosecond);

// Argument 0: additive, 1: blended.
void BM_RenderHundredEmitters(benchmark::State& state) {
    auto dot = Dot();
    ParticleSystemManager manager;
    Fill(manager, dot.get(), state.range(0) != 0);
    Brio::MemoryImage target;
    target.Create(kParticlesWidth, kParticlesHeight);
    Brio::Graphics g(&target);
    for (auto _ : state) {
        // No update runs in the loop, and the target is not cleared, so each pass draws over the
        // previous one.
        manager.render(g);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100 * 500);
}
BENCHMARK(BM_RenderHundredEmitters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
