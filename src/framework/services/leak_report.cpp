// The leak table and its report.
#include "framework/services/leak_report.h"

#include <ctime>
#include <map>
#include <mutex>

#include "framework/services/text_utils.h"
#include "platform/os/debug_output.h"
#include "platform/os/file.h"

namespace Brio {

namespace {

// Keeps a table of registered allocations keyed by address and writes those never removed to a
// file and the debugger output. Callers add and remove entries through the tracking functions,
// which share one table and its lock. Tracking works whether or not the report is enabled; the
// switch only decides whether the table's destructor writes it.
struct TrackedAllocation {
    uint32_t size;
    std::string file;
    int32_t line;
};

struct LeakTable {
    std::mutex lock;
    bool enabled = false;
    std::map<const void*, TrackedAllocation> live;

    // At process end: the report when asked for, then the table goes.
    ~LeakTable() {
        // Called without holding the lock, which WriteLeakReport takes itself and which is not
        // recursive. The members are still alive while this body runs.
        if (enabled) WriteLeakReport();
    }
};

LeakTable& leak_table() {
    // Built on first use, so constructors of other globals can already register allocations.
    static LeakTable table;
    return table;
}

}  // namespace

void SetLeakReportEnabled(bool enabled) {
    std::lock_guard<std::mutex> guard(leak_table().lock);
    leak_table().enabled = enabled;
}

bool IsLeakReportEnabled() {
    std::lock_guard<std::mutex> guard(leak_table().lock);
    return leak_table().enabled;
}

void TrackAllocation(const void* address, uint32_t size, const char* file, int32_t line) {
    std::lock_guard<std::mutex> guard(leak_table().lock);
    // An address registered again replaces its old entry. The file name is copied, and null
    // becomes empty.
    leak_table().live[address] = TrackedAllocation{size, file ? file : "", line};
}

void UntrackAllocation(const void* address) {
    std::lock_guard<std::mutex> guard(leak_table().lock);
    leak_table().live.erase(address);
}

void WriteLeakReport(const std::string& path) {
    LeakTable& table = leak_table();
    std::lock_guard<std::mutex> guard(table.lock);
    platform::os::File file;
    if (!file.open(path, platform::os::FileAccess::write, platform::os::FileCreation::create_always)) return;
    auto both = [&file](const std::string& text) {
        file.write(text.data(), text.size());
        platform::os::debug_output(text);
    };
    const std::time_t now = std::time(nullptr);
    char when[64] = "";
    std::tm local = {};
    // The text from asctime_r ends in a newline, so a blank line follows the title.
    if (::localtime_r(&now, &local)) ::asctime_r(&local, when);
    const std::string title = FormatString("Memory Leak Report for %s\n", when);
    file.write(title.data(), title.size());
    platform::os::debug_output("\n" + title);
    uint64_t total = 0;
    for (const auto& [address, allocation] : table.live) {
        // Lines come in address order; sizes 0 and 1 both print "byte".
        both(FormatString("%s(%d) : Leak %u byte%s\n", allocation.file.c_str(), allocation.line, allocation.size,
                          allocation.size > 1 ? "s" : ""));
        total += allocation.size;
    }
    both("-----------------------------------------------------------\n");
    // Whole kilobytes, rounded down: 1500 bytes show as 1KB.
    both(FormatString("Total Unfreed: %llu bytes (%lluKB)\n\n", static_cast<unsigned long long>(total),
                      static_cast<unsigned long long>(total / 1024)));
    file.close();
}

}  // namespace Brio
