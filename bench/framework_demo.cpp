// Demo events recorded and played back per second: the bit stream alone, and playback through the application.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "framework/app/brio_app_base.h"
#include "framework/app/demo_stream.h"

namespace {

constexpr int kUpdates = 4096;

// One update's worth of a busy run: a frame time, a small and a large mouse move, a click and a key.
int record_update(Brio::DemoStream& demo, int32_t update) {
    demo.RecordCommand(update, Brio::kDemoFrameTime);
    demo.PutBits(uint32_t(10 + (update & 7)), 16);
    demo.RecordMouseMove(update, 100 + (update & 15), 200 - (update & 7));
    demo.RecordMouseMove(update, (update * 37) & 1023, (update * 11) & 767);
    demo.RecordMouseButton(update, (update & 1) != 0, 1);
    demo.RecordCommand(update, (update & 1) ? Brio::kDemoKeyUp : Brio::kDemoKeyDown);
    demo.PutByte(uint8_t('A' + (update & 15)));
    return 5;
}

void BM_DemoRecordEvents(benchmark::State& state) {
    int64_t events = 0;
    for (auto _ : state) {
        Brio::DemoStream demo;
        // Every third update idle, so the gap fillers take part.
        for (int32_t update = 0; update < kUpdates; ++update)
            if (update % 3 != 2) events += record_update(demo, update * 7);
        benchmark::DoNotOptimize(demo.demoBuffer.Bytes());
    }
    state.SetItemsProcessed(events);
}
BENCHMARK(BM_DemoRecordEvents);

// Header and payload of every event, as playback reads them.
void BM_DemoReadEvents(benchmark::State& state) {
    Brio::DemoStream recorded;
    int64_t perPass = 0;
    for (int32_t update = 0; update < kUpdates; ++update) perPass += record_update(recorded, update);
    int64_t events = 0;
    for (auto _ : state) {
        Brio::DemoStream demo;
        demo.demoBuffer = recorded.demoBuffer;
        demo.RewindDemo();
        uint32_t a = 0, b = 0;
        uint8_t byte = 0;
        for (int32_t update = 0; update < kUpdates; ++update) {
            while (demo.ReadEventHeader(update, false)) {
                demo.demoNeedsEvent = true;
                if (demo.demoEventIsMouse) {
                    if (demo.demoEventCode == 0) demo.GetBits(6, true, a), demo.GetBits(6, true, b);
                    else demo.GetBits(1, false, a), demo.GetBits(3, true, b);
                } else if (demo.demoEventCode == Brio::kDemoFrameTime) {
                    demo.GetBits(16, false, a);
                } else if (demo.demoEventCode == Brio::kDemoAbsoluteMouse) {
                    demo.GetBits(12, false, a), demo.GetBits(12, false, b);
                } else {
                    demo.GetByte(byte);
                }
                ++events;
            }
        }
        benchmark::DoNotOptimize(a + b + byte);
    }
    if (events != perPass * int64_t(state.iterations())) state.SkipWithError("events lost");
    state.SetItemsProcessed(events);
}
BENCHMARK(BM_DemoReadEvents);

// Playback through the application: every due event applied to the widget manager before each update.
void BM_DemoPlaybackThroughTheApplication(benchmark::State& state) {
    Brio::BrioAppBase app;
    for (int32_t update = 0; update < kUpdates; ++update) record_update(app, update);
    const int64_t perPass = int64_t(kUpdates) * 5;
    app.playingDemo = true;
    app.demoStarted = true;
    for (auto _ : state) {
        app.RewindDemo();
        for (int32_t update = 0; update < kUpdates; ++update) {
            app.timing.updateCount = update;
            app.PlayBackDemoEvents();
        }
    }
    if (app.demoLastEventUpdate != kUpdates - 1) state.SkipWithError("playback ended early");
    state.SetItemsProcessed(perPass * int64_t(state.iterations()));
}
BENCHMARK(BM_DemoPlaybackThroughTheApplication);

}  // namespace
