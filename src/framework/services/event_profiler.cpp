// Profiling events are only appended while running; all map work happens at stop.
#include "framework/services/event_profiler.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace Brio {

// Turns a stream of time-stamped enter and leave events into per-section call counts and times.
// Start clears the old figures, events pile up in blocks under the lock while profiling is on, and
// Stop replays them in order through Fold. Only after that replay are ticks converted to
// milliseconds, so the text report is meaningful after Stop.
uint64_t ReadTimeStamp() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
#endif
}

int64_t MeasureCpuSpeed() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point target = Clock::now() + std::chrono::milliseconds(10);
    const uint64_t first = ReadTimeStamp();
    while (Clock::now() < target) {
    }
    const uint64_t last = ReadTimeStamp();
    // The spin lasts a hundredth of a second, so 30,000,000 ticks counted become 3,000,000,000 per
    // second.
    return static_cast<int64_t>(last - first) * 100;
}

EventProfiler::EventProfiler(TickSource source, int64_t ticksPerSecond)
    : mSource(source ? source : ReadTimeStamp), mTicksPerSecond(ticksPerSecond) {}

void EventProfiler::Start(bool keepOff) {
    {
        std::lock_guard<std::mutex> lock(mLock);
        mEventCount = 0;
    }
    mSections.clear();
    mOverhead = 0;
    mTotalTime = 0;
    // Read after the clearing, so that work is not part of the measured time.
    mStart = mSource();
    if (!keepOff) mOn = true;
}

void EventProfiler::Stop() {
    const uint64_t end = mSource();
    mOn = false;
    const uint64_t foldStart = mSource();
    {
        std::lock_guard<std::mutex> lock(mLock);
        // With 32768 events to a block, event 40000 is slot 7232 of block 1.
        for (std::size_t i = 0; i < mEventCount; ++i) Fold(mBlocks[i / kBlockEvents][i % kBlockEvents]);
        mEventCount = 0;
    }
    mOverhead += mSource() - foldStart;

    if (mTicksPerSecond <= 0) {
        mTicksPerSecond = 0;
        // Only the default counter can be calibrated here; another source given no rate falls
        // through to 1 tick per second. The rate is kept, so later stops skip this.
        if (mSource == ReadTimeStamp) {
            // Measured once for the process: every profiler on the default counter shares it.
            static const int64_t measured = MeasureCpuSpeed();
            mTicksPerSecond = measured;
        }
        if (mTicksPerSecond <= 0) mTicksPerSecond = 1;
    }
    const double perSecond = static_cast<double>(mTicksPerSecond);
    mTotalTime = static_cast<double>(static_cast<int64_t>(end - mOverhead - mStart)) * 1000.0 / perSecond;
    for (auto& [name, section] : mSections) {
        section.totalTime = static_cast<double>(section.total) * 1000.0 / perSecond;
        // Converted in place from ticks, so this loop must run once per Start.
        section.longest = section.longest * 1000.0 / perSecond;
    }
}

void EventProfiler::Fold(const Event& event) {
    if (event.enter) {
        auto found = mSections.find(event.name);
        if (found == mSections.end()) found = mSections.emplace(event.name, Section{event.name}).first;
        Section& section = found->second;
        ++section.calls;
        // Only the outermost enter sets the entry time. Enters at 100 and 150 with leaves at 180
        // and 300 give 2 calls but one span of 200 ticks, so recursion is not counted twice.
        if (section.depth == 0) section.entry = event.time;
        ++section.depth;
        return;
    }
    auto found = mSections.find(event.name);
    // A leave without its enter (before the start, or for a name never entered) is ignored.
    if (found == mSections.end() || found->second.depth == 0) return;
    Section& section = found->second;
    if (--section.depth == 0) {
        const uint64_t elapsed = event.time - section.entry;
        section.total += elapsed;
        if (static_cast<double>(elapsed) > section.longest) section.longest = static_cast<double>(elapsed);
    }
}

std::string EventProfiler::GetProfileText() const {
    std::string text = FormatString("Total Time: %.2f\n", mTotalTime);
    for (const auto& [name, section] : mSections) {
        // A profile of no measurable length has no shares.
        const double share = mTotalTime > 0 ? section.totalTime / mTotalTime * 100.0 : 0.0;
        text +=
            FormatString("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", section.name.c_str(),
                         section.calls, share, section.totalTime, section.totalTime / section.calls, section.longest);
    }
    return text;
}

EventProfiler& GetEventProfiler() {
    static EventProfiler profiler;
    return profiler;
}

void StartProfiling(bool keepOff) { GetEventProfiler().Start(keepOff); }
void StopProfiling() { GetEventProfiler().Stop(); }
bool IsProfiling() { return GetEventProfiler().IsProfiling(); }
std::string GetProfileText() { return GetEventProfiler().GetProfileText(); }

}  // namespace Brio
