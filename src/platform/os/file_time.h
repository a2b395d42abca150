// File times: 100-nanosecond ticks since 1 January 1601 (UTC) and Unix seconds, and the conversions.
#pragma once

#include <cstdint>

namespace platform::os {

// Ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

// Seconds since 1970 (may be negative) to ticks since 1601.
constexpr std::int64_t unix_to_ticks(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100;
}

// Ticks since 1601 to whole seconds since 1970, rounded towards minus infinity.
constexpr std::int64_t ticks_to_unix(std::int64_t ticks) {
    const std::int64_t t = ticks - kUnixEpochTicks;
    return t >= 0 ? t / kTicksPerSecond : -((-t + kTicksPerSecond - 1) / kTicksPerSecond);
}

// The three times of a file or folder, in ticks since 1601. Where the file system keeps no
// creation time, `created` is the earlier of the change and write times.
struct FileTimes {
    std::int64_t created = 0;
    std::int64_t accessed = 0;
    std::int64_t written = 0;
};

}  // namespace platform::os
