// Enter and leave pairs of the event profiler per second, with profiling on and off.
#include <benchmark/benchmark.h>

#include "framework/services/event_profiler.h"

namespace {

void BM_EventProfilerPairs(benchmark::State& state) {
    Brio::EventProfiler profiler;
    // A profile before the measured one: the buffer's blocks are kept, so this measures the
    // steady state (a first profile also pays the first touch of its memory).
    profiler.Start();
    for (int i = 0; i < (1 << 20); ++i) {
        profiler.Enter("Draw");
        profiler.Leave("Draw");
    }
    profiler.Stop();
    profiler.Start();
    int64_t pending = 0;
    for (auto _ : state) {
        profiler.Enter("Draw");
        profiler.Leave("Draw");
        // The buffer only grows while profiling; fold it now and then, outside the timing.
        if (++pending == (1 << 20)) {
            state.PauseTiming();
            profiler.Stop();
            profiler.Start();
            pending = 0;
            state.ResumeTiming();
        }
    }
    profiler.Stop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventProfilerPairs);

void BM_EventProfilerPairsWhileOff(benchmark::State& state) {
    Brio::EventProfiler profiler;
    for (auto _ : state) {
        profiler.Enter("Draw");
        profiler.Leave("Draw");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventProfilerPairsWhileOff);

void BM_EventProfilerFoldAtStop(benchmark::State& state) {
    const char* names[] = {"Draw", "Update", "Sound", "Input"};
    for (auto _ : state) {
        state.PauseTiming();
        Brio::EventProfiler profiler;
        profiler.Start();
        for (int i = 0; i < 100000; ++i) {
            profiler.Enter(names[i & 3]);
            profiler.Leave(names[i & 3]);
        }
        state.ResumeTiming();
        profiler.Stop();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_EventProfilerFoldAtStop);

}  // namespace
