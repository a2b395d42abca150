// The development profiler: time-stamped enter and leave events folded into per-section totals
// when profiling stops ("Perf Results").
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/services/text_utils.h"

namespace Brio {

class EventProfiler {
public:
    // A counter of ticks; by default the processor's time-stamp counter (nanoseconds of the
    // monotonic clock where there is none).
    using TickSource = uint64_t (*)();

    struct Section {
        std::string name;  // as first entered
        int32_t calls = 0;
        int32_t depth = 0;
        uint64_t entry = 0;
        uint64_t total = 0;
        double totalTime = 0;  // milliseconds, set at stop
        double longest = 0;    // ticks until stop, then milliseconds
    };
    using Sections = std::map<std::string, Section, CaseInsensitiveLess>;

    // `ticksPerSecond` 0: measured at the first stop (MeasureCpuSpeed for the default source).
    explicit EventProfiler(TickSource source = nullptr, int64_t ticksPerSecond = 0);

    // Clears sections, events and overhead; profiling goes on unless `keepOff`.
    void Start(bool keepOff = false);
    // Folds the events into the sections and turns profiling off.
    void Stop();
    bool IsProfiling() const { return mOn.load(std::memory_order_relaxed); }

    // Record one event while profiling is on. `name` must outlive the profile (a literal):
    // only the pointer is kept until stop. Names are compared without regard to case.
    void Enter(const char* name) { Record(name, true); }
    void Leave(const char* name) { Record(name, false); }

    // "Total Time: ..." and one line per section in name order.
    std::string GetProfileText() const;
    double GetTotalTime() const { return mTotalTime; }
    const Sections& GetSections() const { return mSections; }

private:
    struct Event {
        const char* name;
        uint64_t time;
        bool enter;
    };

    // Events live in fixed blocks that are kept from one profile to the next: an append never
    // moves what was recorded, and after the first profile it allocates nothing.
    static constexpr std::size_t kBlockEvents = 1 << 15;

    void Record(const char* name, bool enter) {
        if (!mOn.load(std::memory_order_relaxed)) return;
        const uint64_t now = mSource();
        std::lock_guard<std::mutex> lock(mLock);
        const std::size_t block = mEventCount / kBlockEvents;
        if (block == mBlocks.size()) mBlocks.emplace_back(new Event[kBlockEvents]);
        mBlocks[block][mEventCount % kBlockEvents] = Event{name, now, enter};
        ++mEventCount;
    }
    void Fold(const Event& event);

    TickSource mSource;
    int64_t mTicksPerSecond;
    std::atomic<bool> mOn{false};
    std::mutex mLock;
    std::vector<std::unique_ptr<Event[]>> mBlocks;
    std::size_t mEventCount = 0;
    uint64_t mStart = 0;
    uint64_t mOverhead = 0;
    Sections mSections;
    double mTotalTime = 0;
};

// The process's profiler, which the development key starts and stops.
EventProfiler& GetEventProfiler();
void StartProfiling(bool keepOff = false);
void StopProfiling();
bool IsProfiling();
std::string GetProfileText();

// Enters a section of the process's profiler for the lifetime of the object.
class ProfileEvent {
public:
    explicit ProfileEvent(const char* name) : mName(name) { GetEventProfiler().Enter(name); }
    ~ProfileEvent() { GetEventProfiler().Leave(mName); }
    ProfileEvent(const ProfileEvent&) = delete;
    ProfileEvent& operator=(const ProfileEvent&) = delete;

private:
    const char* mName;
};

// The default tick source and its ticks per second, measured over 10 ms against the monotonic
// clock; 0 when there is no counter to measure.
uint64_t ReadTimeStamp();
int64_t MeasureCpuSpeed();

}  // namespace Brio
