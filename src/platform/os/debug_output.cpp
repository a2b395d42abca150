// Debugger output: a replaceable sink, stderr by default.
#include "platform/os/debug_output.h"

#include "platform/os/disk_text.h"
#include "platform/text/conversion.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace platform::os {

namespace {

std::mutex& sink_mutex() {
    static std::mutex mutex;
    return mutex;
}

DebugSink& sink() {
    static DebugSink installed;
    return installed;
}

void write_line(const std::string& text) {
    std::string line = text;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line += '\n';
    if (!is_utf8(line)) line = text::narrow_to_utf8(line);  // the terminal reads UTF-8
    // One write call, so lines of several threads do not interleave.
    const char* at = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t put = ::write(STDERR_FILENO, at, left);
        if (put <= 0) break;
        at += put;
        left -= static_cast<std::size_t>(put);
    }
}

}  // namespace

void debug_output(const std::string& text) {
    DebugSink current;
    {
        std::lock_guard<std::mutex> lock(sink_mutex());
        current = sink();
    }
    // Called outside the lock, so a sink may itself write debug output or replace the sink.
    if (current) current(text);
    else write_line(text);
}

DebugSink set_debug_sink(DebugSink replacement) {
    std::lock_guard<std::mutex> lock(sink_mutex());
    DebugSink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

bool debugger_present() {
    std::ifstream in("/proc/self/status");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string status = text.str();
    const std::size_t at = status.find("\nTracerPid:");
    if (at == std::string::npos) return false;
    const std::size_t digit = status.find_first_of("0123456789", at + 11);
    return digit != std::string::npos && status[digit] != '0';
}

}  // namespace platform::os
