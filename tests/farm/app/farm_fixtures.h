// Test helpers of the farm game's files: a current-folder guard and small file helpers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/file_system.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"
#include "support/scratch_folder.h"

namespace farm_test {

// Runs the test inside `folder` and returns to the previous current folder afterwards.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder);
    }
    ~CurrentFolder() { platform::os::set_current_folder(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

// Writes a file, making its folders.
inline void put_file(const std::string& path, const std::string& bytes) {
    platform::os::create_folders(path.substr(0, path.find_last_of('/')));
    sunvale_test::write_bytes(path, bytes);
}

inline std::string le32(std::uint32_t v) {
    char b[4];
    quill::io::store_le32(b, v);
    return std::string(b, 4);
}

}  // namespace farm_test
