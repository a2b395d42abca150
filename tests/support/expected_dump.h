// A test's state dump held against a checked-in file, as the whole-program scenarios hold theirs:
// SUNVALE_UPDATE_SCENARIOS=1 writes the file instead (and skips the comparison).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/scratch_folder.h"

namespace sunvale_test {

inline void expect_dump_file(const std::string& dump, const std::string& expected_file) {
    const char* update = std::getenv("SUNVALE_UPDATE_SCENARIOS");
    if (update && std::string(update) == "1") {
        write_bytes(expected_file, dump);
        GTEST_SKIP() << "wrote " << expected_file;
    }
    ASSERT_TRUE(std::filesystem::exists(expected_file))
        << expected_file << " is missing; SUNVALE_UPDATE_SCENARIOS=1 writes it. The dump:\n"
        << dump;
    EXPECT_EQ(dump, file_bytes(expected_file));
}

}  // namespace sunvale_test
