// What both music modules share: reading a file the library opens itself, and a playing voice's gains.
#pragma once

#include "platform/os/file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio::modules {

// Songs larger than this are refused before anything is allocated.
constexpr std::int64_t kMaxSongBytes = std::int64_t{256} << 20;

// The whole file (names as data gives them: either separator, any letter case); false when it
// cannot be read, is empty or is too large.
inline bool read_file(const char* name, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (!name) return false;
    platform::os::File file;
    if (!file.open(name, platform::os::FileAccess::read, platform::os::FileCreation::open_existing)) return false;
    const std::int64_t size = file.size();
    if (size <= 0 || size > kMaxSongBytes) return false;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t got = file.read(bytes.data() + done, bytes.size() - done);
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace platform::audio::modules
