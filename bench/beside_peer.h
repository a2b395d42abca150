// Our work and a peer's timed in turn within every iteration of a benchmark, so that both see the
// same machine (other programs on the core, its clock): the iteration's time is ours, and the
// counter named is the peer's time over ours (above 1: we are faster).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace beside_peer {

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Register the benchmark with UseManualTime().
template <class Ours, class Theirs>
void Time(benchmark::State& state, const char* counter, Ours&& ours, Theirs&& theirs) {
    double mine = 0, peer = 0;
    for (auto _ : state) {
        const double t = beside_peer::Seconds(ours);
        state.SetIterationTime(t);
        mine += t;
        peer += beside_peer::Seconds(theirs);
        benchmark::ClobberMemory();
    }
    if (mine > 0) state.counters[counter] = peer / mine;
}

}  // namespace beside_peer
