// Memory figures from /proc, in bytes.
#include "platform/os/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform::os {
namespace {

// Parses a made-up status text first, then checks live figures for this process and the machine,
// with a 64 MiB block as a known change. Figures can be switched to fixed values for the whole
// process, so the test that does so switches them back. The last test takes blocks from
// allocate_block and looks up their mapping in smaps.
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
    // For 4096 this is 0x1000 & 0x0FFF, which is 0; a second set bit would survive the mask.
    EXPECT_EQ(page & (page - 1), 0u);
}

TEST(Memory, ThisProcessAndTheMachine) {
    EXPECT_GT(free_physical_memory(), 0u);
    const std::uint64_t before = process_private_bytes();
    const std::uint64_t resident_before = process_working_set();
    EXPECT_GT(before, 0u);
    std::vector<char> block(64u << 20, 1);  // touched, so resident
    // Only half of the 64 MiB is demanded, which leaves room for other memory the process may give
    // back meanwhile.
    EXPECT_GE(process_private_bytes(), before + (32u << 20));
    const std::uint64_t resident = process_working_set();
    EXPECT_GE(resident, resident_before + (32u << 20));
    EXPECT_GE(process_peak_working_set(), resident);
    EXPECT_EQ(block[block.size() - 1], 1);
}

// A scenario's figures stand still whatever the process allocates.
TEST(Memory, FixedFiguresIgnoreTheMachine) {
    set_memory_figures_fixed(true);
    const std::uint64_t free_before = free_physical_memory();
    const std::uint64_t private_before = process_private_bytes();
    std::vector<char> block(64u << 20, 1);
    EXPECT_EQ(free_physical_memory(), free_before);
    EXPECT_EQ(process_private_bytes(), private_before);
    EXPECT_EQ(free_before, std::uint64_t{4} << 30);
    set_memory_figures_fixed(false);
    // The block is still held here, so the real figure must again include it.
    EXPECT_GE(process_private_bytes(), std::uint64_t{32} << 20);
    EXPECT_EQ(block[0], 1);
}

// The flags of the mapping holding address, from /proc/self/smaps ("" when none holds it).
std::string mapping_flags(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        // Only a mapping's head line starts with two hex addresses joined by a dash, and its first
        // space comes before any colon. Field lines such as "Rss:  4 kB" have the colon first.
        if (head >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            // The end address is exclusive: it may already be the start of the next mapping.
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return std::string();
}

TEST(Memory, BlocksLargeAndSmall) {
    // Small blocks, empty ones included, are plain C library blocks.
    for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, kLargeBlockBytes - 1}) {
        void* block = allocate_block(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        std::memset(block, 0x5A, bytes);
        std::free(block);
    }
    // Large ones start on a huge page, are usable to their last byte, and carry the huge-page advice
    // where the system has huge pages at all.
    const std::size_t bytes = 3 * kLargeBlockBytes + 12345;
    auto* block = static_cast<unsigned char*>(allocate_block(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20), 0u);
    std::memset(block, 0xA5, bytes);
    EXPECT_EQ(block[bytes - 1], 0xA5);
    if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
        EXPECT_NE(mapping_flags(block).find(" hg"), std::string::npos) << mapping_flags(block);
    }
    // Large blocks are released with free() as well, so an owner need not know which kind it
    // holds.
    std::free(block);
    // Rounding this size up to a whole 2 MiB would wrap round to 0, so the request must fail
    // instead of yielding a tiny block.
    EXPECT_EQ(allocate_block(SIZE_MAX - 100), nullptr);
}

}  // namespace
}  // namespace platform::os
