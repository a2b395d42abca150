// The bytes of one image file read through the archive layer, and the log line of a failed decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct PakFile;

namespace ImageLib {

// The whole file, read once (archive entries are unscrambled on the way).
class FileBytes {
public:
    // Files larger than this are not images the game uses: refused before reading.
    static constexpr int64_t kMaxFileSize = int64_t(1) << 30;

    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // False when the file cannot be opened or read (nothing is logged: callers probe names).
    bool Open(const std::string& name);

    const uint8_t* Data() const { return mData; }
    size_t Size() const { return mSize; }

private:
    PakFile* mFile = nullptr;
    std::unique_ptr<uint8_t[]> mOwned;
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
};

// Logs why `name` gave no image.
void LogFailure(const std::string& name, const std::string& reason);

}  // namespace ImageLib
