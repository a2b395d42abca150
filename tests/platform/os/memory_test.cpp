// Memory figures from /proc, in bytes.
#include "platform/os/memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::os {
namespace {

TEST(Memory, ProcValuesAreReadInBytes) {
    const char* status =
        "Name:\tgame\nVmRSS:\t    2048 kB\nRssAnon:\t  1024 kB\nThreads:\t3\nVmSwapX:\t9 kB\nVmSwap: 1 kB\n";
    EXPECT_EQ(proc_value_bytes(status, "RssAnon"), 1024u * 1024);
    EXPECT_EQ(proc_value_bytes(status, "VmSwap"), 1024u);
    EXPECT_EQ(proc_value_bytes(status, "Threads"), 3u);
    EXPECT_EQ(proc_value_bytes(status, "Missing"), 0u);
    EXPECT_EQ(proc_value_bytes(status, "Name"), 0u);
    EXPECT_EQ(proc_value_bytes("RssAnon:", "RssAnon"), 0u);
}

TEST(Memory, PageSizeIsAPowerOfTwo) {
    const std::size_t page = page_size();
    EXPECT_GE(page, 4096u);
    EXPECT_EQ(page & (page - 1), 0u);
}

TEST(Memory, ThisProcessAndTheMachine) {
    EXPECT_GT(free_physical_memory(), 0u);
    const std::uint64_t before = process_private_bytes();
    const std::uint64_t resident_before = process_working_set();
    EXPECT_GT(before, 0u);
    std::vector<char> block(64u << 20, 1);  // touched, so resident
    EXPECT_GE(process_private_bytes(), before + (32u << 20));
    const std::uint64_t resident = process_working_set();
    EXPECT_GE(resident, resident_before + (32u << 20));
    EXPECT_GE(process_peak_working_set(), resident);
    EXPECT_EQ(block[block.size() - 1], 1);
}

}  // namespace
}  // namespace platform::os
