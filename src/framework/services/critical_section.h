// The framework's recursive lock and the scoped guard that holds it.
#pragma once

#include "platform/os/recursive_lock.h"

namespace Brio {

// May be entered again by the thread that holds it, as the display's start-up relies on.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { mLock.lock(); }
    bool TryEnter() { return mLock.try_lock(); }
    void Leave() { mLock.unlock(); }

private:
    platform::os::RecursiveLock mLock;
};

// Enters the section on construction and leaves it on destruction.
class ScopedCriticalSection {
public:
    explicit ScopedCriticalSection(CriticalSection& section) : mSection(section) { mSection.Enter(); }
    ~ScopedCriticalSection() { mSection.Leave(); }
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

private:
    CriticalSection& mSection;
};

}  // namespace Brio
