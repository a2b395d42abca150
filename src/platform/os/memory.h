// Memory figures: what this process holds, and what the machine has free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::os {

// A scenario's machine: with true, free_physical_memory answers 4 GiB and process_private_bytes
// 256 MiB whatever the machine holds, so nothing a scenario plays (resources kept or released,
// figures shown) follows the machine's memory.
void set_memory_figures_fixed(bool fixed);

// Bytes of memory private to this process (its anonymous resident pages plus what is swapped
// out, from /proc/self/status); 0 when the system does not tell.
std::uint64_t process_private_bytes();

// Bytes of this process resident in memory (its working set: /proc/self/status VmRSS), now and
// at the most so far (VmHWM); 0 when the system does not tell.
std::uint64_t process_working_set();
std::uint64_t process_peak_working_set();

// Bytes of physical memory available to programs without swapping (/proc/meminfo
// MemAvailable); 0 when the system does not tell.
std::uint64_t free_physical_memory();

// The system's page size in bytes, asked once; 4096 when the system reports none.
std::size_t page_size();

// Memory for a block of `bytes`, released with std::free; null when there is none. A large block
// (a display surface, a picture) starts on a huge-page boundary and asks the system for huge pages,
// so it costs a few page faults instead of one per 4 KiB page: at start-up, faults on fresh
// surfaces were half the program's time.
void* allocate_block(std::size_t bytes) noexcept;
// Blocks from this size on are large.
constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 20;

// Gives the memory the allocator holds free back to the system (glibc's malloc_trim): freed
// blocks amid ones still in use otherwise stay resident for the rest of the run.
void return_free_memory() noexcept;

// For the game's program: blocks from kMappedBlockBytes on get mappings of their own, given back
// when freed. The C library otherwise raises that bound to the largest block freed so far, and
// pictures and scenes then fill its heap, which it cannot give back while any block above them
// lives; middle-sized pictures left holes in it that the small blocks around them kept resident.
void map_large_blocks() noexcept;
constexpr std::size_t kMappedBlockBytes = std::size_t{128} << 10;

// The value of a "Key:   123 kB" line of a /proc text, in bytes; 0 when the key is missing.
std::uint64_t proc_value_bytes(std::string_view text, std::string_view key);

}  // namespace platform::os
