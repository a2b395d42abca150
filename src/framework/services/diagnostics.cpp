// System information from uname and /proc; debug output through the platform's debugger output.
#include "framework/services/diagnostics.h"

#include <sys/utsname.h>

#include <cstdarg>

#include "framework/services/text_utils.h"
#include "platform/d3d9/d3d9_types.h"
#include "platform/os/debug_output.h"
#include "platform/os/file.h"
#include "platform/os/memory.h"

namespace Brio {

namespace {

// Gathers system facts as text and passes formatted messages to the debugger output.
// GetSystemInfoText reads the kernel's names and the /proc texts, then hands them to
// BuildSystemInfoText, which does no reading of its own and so can work on any given texts. A
// /proc file that cannot be opened becomes an empty string, and its line is then left out.
std::string read_proc_text(const char* path) {
    platform::os::File file;
    std::string text;
    if (!file.open(std::string(path), platform::os::FileAccess::read, platform::os::FileCreation::open_existing))
        return text;
    char buffer[4096];
    // The kernel's texts report no size; read to the end, within reason.
    while (text.size() < (1u << 20)) {
        const std::int64_t n = file.read(buffer, sizeof buffer);
        // Ends on both the end of the file and a read error, keeping what was read so far.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// The value of the first "key<blanks>: value" line.
std::string proc_field(const std::string& text, const std::string& key) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // For a last line without a line break this lands past the end of the text, which ends the
        // loop.
        at = end + 1;
        const std::size_t colon = line.find(':');
        // The whole trimmed key must match, so "model" does not find "model name". As the first
        // match wins, a text listing several processors gives the first one's value.
        if (colon == std::string::npos || Trim(line.substr(0, colon)) != key) continue;
        return Trim(line.substr(colon + 1));
    }
    return std::string();
}

}  // namespace

std::string BuildSystemInfoText(const std::string& release, const std::string& version, const std::string& machine,
                                const std::string& cpuInfo, const std::string& memInfo) {
    std::string text = "Linux Ver: " + release + " " + version + " " + machine + "\r\n";
    const std::string model = proc_field(cpuInfo, "model name");
    if (!model.empty()) text += "CPU: " + model + "\r\n";
    const std::uint64_t memory = platform::os::proc_value_bytes(memInfo, "MemTotal");
    // Shifting by 20 bits turns bytes into units of 1048576, rounding down: 8589934592 bytes print
    // as 8192 MB.
    if (memory != 0) text += FormatString("Memory: %llu MB\r\n", static_cast<unsigned long long>(memory >> 20));
    return text;
}

std::string GetSystemInfoText() {
    utsname name = {};
    // Without the kernel's names the processor and memory lines are dropped as well.
    if (::uname(&name) != 0) return "Linux Ver: unknown\r\n";
    return BuildSystemInfoText(name.release, name.version, name.machine, read_proc_text("/proc/cpuinfo"),
                               read_proc_text("/proc/meminfo"));
}

void DebugPrint(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The text is a string of its own, so the argument list can be closed before it is sent.
    const std::u16string text = FormatWideStringV(format, args);
    va_end(args);
    platform::os::debug_output(WideToNarrow(text));
}

std::string GetDirectXErrorText(int32_t result) {
    return platform::d3d9::result_text(static_cast<platform::d3d9::Result>(result));
}

}  // namespace Brio
