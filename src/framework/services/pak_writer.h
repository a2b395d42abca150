// Writes ".pak" archives: the directory, then the entries' bytes, all scrambled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pak_writer {

struct Entry {
    std::string name;  // relative path; "/" becomes "\" in the archive
    std::string bytes;
    int64_t file_time = 0;  // 100-ns ticks since 1601
};

// The whole of one file, read through the platform's File; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Every file under `folder`, named relative to it, in a stable (sorted) order.
bool CollectFolder(const std::string& folder, std::vector<Entry>& entries, std::string& error);

// Writes the archive; false with `error` when a name is over 255 bytes, the archive would
// pass 2 GiB, or the file cannot be written.
bool WriteArchive(const std::string& path, const std::vector<Entry>& entries, std::string& error);

}  // namespace pak_writer
