// The high-resolution interval timer.
#include "framework/services/high_resolution_timer.h"

#include "platform/os/clock.h"

namespace Brio {

HighResolutionTimer gFrameRateTimer;

void HighResolutionTimer::Start() {
    mRunning = true;
    mStart = platform::os::performance_counter();
}

void HighResolutionTimer::Stop() {
    if (!mRunning) return;
    UpdateDuration();
    mRunning = false;
}

double HighResolutionTimer::GetDuration() {
    if (mRunning) UpdateDuration();
    return mDuration;
}

void HighResolutionTimer::UpdateDuration() {
    const int64_t now = platform::os::performance_counter();
    // The product in 64 bits, the quotient in extended precision: long runs keep their fractions.
    const int64_t scaled = (now - mStart) * 1000;
    mDuration =
        double(static_cast<long double>(scaled) / static_cast<long double>(platform::os::performance_frequency()));
}

}  // namespace Brio
