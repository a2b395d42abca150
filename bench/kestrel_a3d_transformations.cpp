// Animation frames: 10,000 transformation controllers, each with position, rotation and scale
// tracks of 100 keys, updated once per frame; frames and controllers per second. The run with
// 100 controllers keeps every track in the cache and shows the cost of the arithmetic alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kestrel/a3d/transformation_controller.h"

namespace {

using namespace quill;
using namespace quill::g;

constexpr int kControllers = 10000;
constexpr int kKeys = 100;

std::vector<TransformationController> make_controllers(int count) {
    std::vector<TransformationController> controllers(count);
    for (int c = 0; c < count; ++c) {
        SharedRef<LinearVector3Track> position(new LinearVector3Track), scale(new LinearVector3Track);
        SharedRef<LinearQuaternionTrack> rotation(new LinearQuaternionTrack);
        for (int k = 0; k < kKeys; ++k) {
            const float t = k * 0.04f + c * 1e-4f;
            position->add_key({math::Vector3f(std::sin(t) * 100, k * 2.f, c * 0.5f), t});
            scale->add_key({math::Vector3f(1 + 0.01f * k, 1, 1 - 0.002f * k), t});
            const float half = 0.05f * k;
            rotation->add_key({math::Quaternionf(0, std::sin(half), 0, std::cos(half)), t});
        }
        TransformationController& controller = controllers[c];
        controller.set_position_track(position);
        controller.set_rotation_track(rotation);
        controller.set_scale_track(scale);
        controller.set_range_from_tracks();  // the controllers loop over their keys
    }
    return controllers;
}

void TransformationFrame(benchmark::State& state) {
    std::vector<TransformationController> controllers = make_controllers(static_cast<int>(state.range(0)));
    float time = 0;
    for (auto _ : state) {
        for (TransformationController& c : controllers) c.update(time);
        benchmark::DoNotOptimize(controllers.back().matrix());
        time += 0.016f;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(TransformationFrame)->Arg(kControllers)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
