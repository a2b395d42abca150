// The process's log filters and the log lock.
#include "quill/log/log_filter.h"

#include <algorithm>
#include <unordered_map>

namespace quill {

int log_kind_index(int kind_bits) {
    if (kind_bits & kLogError) return 0;
    if (kind_bits & kLogWarning) return 1;
    return 2;
}

void LogFilter::raise(int kind_bits, int level) {
    for (int k = 0; k < 3; ++k)
        if (kind_bits & (1 << k)) threshold[k] = std::max(threshold[k], level);
}

void LogFilter::lower(int kind_bits, int level) {
    // level - 1 computed in 64 bits: lowering to INT_MIN + 1 gives INT_MIN, never an overflow.
    for (int k = 0; k < 3; ++k)
        if (kind_bits & (1 << k))
            threshold[k] = static_cast<int>(std::min<long long>(threshold[k], static_cast<long long>(level) - 1));
}

namespace {

// Built on first use and kept for the process, so channels in static objects may use them
// at any time, also during exit.
struct Filters {
    LogFilter global;
    LogFilter fallback;
    std::unordered_map<std::string, LogFilter> named;
};

Filters& filters() {
    static Filters* f = new Filters;
    return *f;
}

}  // namespace

LogFilter& global_log_filter() { return filters().global; }
LogFilter& default_log_filter() { return filters().fallback; }

LogFilter* find_log_filter(const std::string& name) {
    Filters& f = filters();
    if (name == "!") return &f.global;
    if (name == "*") return &f.fallback;
    auto found = f.named.find(name);
    return found == f.named.end() ? nullptr : &found->second;
}

LogFilter& log_filter(const std::string& name) {
    if (LogFilter* found = find_log_filter(name)) return *found;
    Filters& f = filters();
    return f.named.emplace(name, f.fallback).first->second;
}

void copy_default_to_named_filters() {
    Filters& f = filters();
    for (auto& entry : f.named) entry.second = f.fallback;
}

std::recursive_mutex& log_lock() {
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

void set_log_thresholds(int kind_bits, int level) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    global_log_filter().lower(kind_bits, level);
    default_log_filter().lower(kind_bits, level);
}

void reset_log_filters_for_tests() {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    Filters& f = filters();
    f.global = LogFilter();
    f.fallback = LogFilter();
    for (auto& entry : f.named) entry.second = LogFilter();
}

}  // namespace quill
