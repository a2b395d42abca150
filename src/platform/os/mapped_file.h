// A whole file mapped read-only into memory.
#pragma once

#include "platform/os/file.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::os {

// Not copyable; movable. The bytes stay valid until close or destruction, even when the file
// is deleted meanwhile. While mapped the file shares reading only: File refuses to open it for
// writing (EBUSY), and a file a File is writing is not mapped (EBUSY). Another program that
// cuts the file short still breaks the view, as nothing on Linux can forbid that. A mapped file
// counts as open: it is not deleted or renamed (see File). Only regular files map.
// An empty file maps successfully with size 0 and no bytes.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps `path` (resolved as path.h says); refused (false, EBUSY) while a file is mapped.
    // Failures set the last error (error.h).
    bool open(const std::string& path);
    void close();

    bool is_open() const { return file_.is_open(); }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    File file_;  // holds the shared lock; open while mapped
};

}  // namespace platform::os
