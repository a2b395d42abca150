// Debugger output: a tracer found in /proc, or a sink set by the program.
#include "quill/log/debugger_output.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace quill {

namespace {

std::mutex& sink_lock() {
    // Never deleted, so output from static destructors at exit still finds a live mutex.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::function<void(const std::string&)>& sink() {
    static auto* s = new std::function<void(const std::string&)>;
    return *s;
}

bool traced() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The prefix is ten characters, so "TracerPid:" followed by a tab and 123 parses as 123, true;
    // an unopenable file yields no lines, false.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
    return false;
}

}  // namespace

bool debugger_attached() {
    {
        std::lock_guard<std::mutex> guard(sink_lock());
        if (sink()) return true;
    }
    return traced();
}

void debugger_output(const std::string& text) {
    // Held while the sink runs, so a sink must not call these functions: the mutex is not
    // recursive.
    std::lock_guard<std::mutex> guard(sink_lock());
    if (sink()) sink()(text);
    else std::fwrite(text.data(), 1, text.size(), stderr);
}

void set_debugger_sink(std::function<void(const std::string&)> s) {
    // Waits out a sink call in progress, so the old sink never runs after this returns.
    std::lock_guard<std::mutex> guard(sink_lock());
    sink() = std::move(s);
}

}  // namespace quill
