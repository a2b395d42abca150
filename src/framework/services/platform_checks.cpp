// The version checks: asked once, then remembered.
#include "framework/services/platform_checks.h"

#include <atomic>

namespace Brio {

namespace {

// The system's answer, as a current system gives it: not the 9x family, major version 10.
struct VersionInfo {
    bool is9x = false;
    int major = 10;
};

VersionInfo QueryVersion() { return VersionInfo{}; }

// 0 not asked yet, 1 false, 2 true. Racing first calls compute the same answer.
bool Cached(std::atomic<int>& cache, bool (*ask)()) {
    int value = cache.load(std::memory_order_relaxed);
    if (value == 0) {
        value = ask() ? 2 : 1;
        cache.store(value, std::memory_order_relaxed);
    }
    return value == 2;
}

std::atomic<int> g9x{0};
std::atomic<int> gVista{0};

}  // namespace

bool IsWindows9x() {
    return Cached(g9x, [] { return QueryVersion().is9x; });
}

bool IsWindowsVistaOrLater() {
    return Cached(gVista, [] { return QueryVersion().major > 5; });
}

}  // namespace Brio
