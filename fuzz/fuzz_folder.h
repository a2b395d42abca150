// A folder of the fuzz run's own for targets that read from files: made at first use, in
// memory-backed storage when the machine has some, and removed with its content at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz_support {

inline const std::string& run_folder() {
    static const std::string folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        std::string pattern = ((std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                               "sunvale-fuzz-XXXXXX")
                                  .string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    // Registered after the folder's name is made, so it runs before the name is destroyed.
    static const bool removed_at_exit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(run_folder(), ignored);
        });
        return true;
    }();
    (void)removed_at_exit;
    return folder;
}

}  // namespace fuzz_support
