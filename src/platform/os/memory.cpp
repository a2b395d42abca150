// Memory figures read from /proc.
#include "platform/os/memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include <cstdint>
#include <cstdlib>

#include <string>

namespace platform::os {

namespace {
// A /proc text, read whole with plain reads: the resource worker asks for its figures often.
std::string read_text(const char* path) {
    // Stays empty when the file cannot be opened, which the callers' key lookup turns into 0.
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char chunk[4096];
    // Files in /proc report no useful size, so reading goes on until read returns 0; an
    // interrupted read is repeated.
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}
}  // namespace

std::size_t page_size() {
    static const std::size_t size = [] {
        const long n = ::sysconf(_SC_PAGESIZE);
        return n > 0 ? static_cast<std::size_t>(n) : std::size_t{4096};
    }();
    return size;
}

// Walks the text line by line. For key "VmRSS", the line "VmRSS:   123 kB" gives 123 * 1024 =
// 125952.
std::uint64_t proc_value_bytes(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // Moved on before the tests, so that continue reaches the next line; after a last line
        // without a newline it passes the end and stops the loop.
        at = end + 1;
        // The colon must follow the key directly, so "Vm" does not match "VmRSS:".
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != ':') continue;
        std::uint64_t value = 0;
        std::size_t i = key.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        bool digits = false;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            value = value * 10 + static_cast<std::uint64_t>(line[i] - '0');
            digits = true;
        }
        if (!digits) return 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        return line.substr(i) == "kB" ? value * 1024 : value;
    }
    return 0;
}

namespace {
// Atomic, so one thread may switch it while another asks for figures.
std::atomic<bool> g_memory_figures_fixed{false};
// Widened to 64 bits before the shift, as 4 << 30 does not fit a 32-bit int.
constexpr std::uint64_t kFixedFreeMemory = std::uint64_t{4} << 30;
constexpr std::uint64_t kFixedPrivateMemory = std::uint64_t{256} << 20;
}  // namespace

void set_memory_figures_fixed(bool fixed) { g_memory_figures_fixed = fixed; }

std::uint64_t process_private_bytes() {
    if (g_memory_figures_fixed) return kFixedPrivateMemory;
    const std::string status = read_text("/proc/self/status");
    const std::uint64_t anonymous = proc_value_bytes(status, "RssAnon");
    // A missing or zero RssAnon falls back to the whole resident set, which also counts
    // file-backed pages; swap is not added then.
    if (anonymous == 0) return proc_value_bytes(status, "VmRSS");
    return anonymous + proc_value_bytes(status, "VmSwap");
}

// This figure and the peak below ignore the fixed-figures switch.
std::uint64_t process_working_set() { return proc_value_bytes(read_text("/proc/self/status"), "VmRSS"); }

std::uint64_t process_peak_working_set() { return proc_value_bytes(read_text("/proc/self/status"), "VmHWM"); }

std::uint64_t free_physical_memory() {
    if (g_memory_figures_fixed) return kFixedFreeMemory;
    return proc_value_bytes(read_text("/proc/meminfo"), "MemAvailable");
}

void return_free_memory() noexcept { malloc_trim(0); }

// Setting the threshold explicitly also turns off glibc's own adjustment of it.
void map_large_blocks() noexcept { mallopt(M_MMAP_THRESHOLD, int(kMappedBlockBytes)); }

void* allocate_block(std::size_t bytes) noexcept {
    // malloc(0) may return null, which a caller would take for lack of memory, so an empty request
    // asks for one byte.
    if (bytes < kLargeBlockBytes) return std::malloc(bytes ? bytes : 1);
    // Whole huge pages: the last one is taken whole at its first touch anyway.
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // Beyond this bound the rounding below would wrap to a small size.
    if (bytes > SIZE_MAX - kHugePage) return nullptr;
    // Rounds up to a multiple of 2 MiB: 3 MiB becomes 4 MiB, and 4 MiB stays as it is.
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* block = std::aligned_alloc(kHugePage, rounded);
    // Only advice: where the system has no huge pages the block works as any other.
    if (block) madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

}  // namespace platform::os
