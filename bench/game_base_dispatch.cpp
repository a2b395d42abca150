// Messages per second through the action dispatcher to 1, 10 and 100 handlers of one id, with
// other ids registered beside it as in a running game.
#include <benchmark/benchmark.h>

#include <string>

#include "game_base/logic/action_dispatcher.h"

namespace {

using namespace quill::kestrel_game::logic;

struct Counter {
    long count = 0;
    void handle(const BaseAction&) { ++count; }
};

void BM_Dispatch(benchmark::State& state) {
    ActionDispatcher dispatcher;
    Counter counter;
    const ActionId target("bench_dispatch_target");
    // The ids of a busy game, each with a subscriber.
    for (int i = 0; i < 60; ++i)
        dispatcher.connect(ActionId("bench_dispatch_other_" + std::to_string(i)),
                           [&counter](const BaseAction& m) { counter.handle(m); });
    for (int i = 0; i < state.range(0); ++i)
        dispatcher.connect(target, [&counter](const BaseAction& m) { counter.handle(m); });
    const BaseAction message(target);
    for (auto _ : state) {
        dispatcher.dispatch(message);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counter.count);
    state.SetItemsProcessed(state.iterations());
    state.counters["handler_calls_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(10)->Arg(100);

// A message whose id nobody handles: the lookup and the profiler section alone.
void BM_DispatchUnhandled(benchmark::State& state) {
    ActionDispatcher dispatcher;
    const ActionId nobody("bench_dispatch_nobody");
    const BaseAction message(nobody);
    for (auto _ : state) dispatcher.dispatch(message);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchUnhandled);

}  // namespace
