// Level filters of the log: the global filter "!", the default filter "*" and one per channel name.
#pragma once

#include <climits>
#include <mutex>
#include <string>

namespace quill {

// Kind bits of channels and filters; the kind index is 0 error, 1 warning, 2 info.
enum LogKindBits : int { kLogError = 1, kLogWarning = 2, kLogInfo = 4, kLogAllKinds = 7 };

// First of error, warning, info whose bit is set.
int log_kind_index(int kind_bits);

class LogFilter {
public:
    // For each selected kind: threshold = max(threshold, level).
    void raise(int kind_bits, int level);
    // For each selected kind: threshold = min(threshold, level - 1).
    void lower(int kind_bits, int level);
    // A message of `level` passes when the filter is not suspended and level <= threshold.
    bool passes(int kind_index, int level) const { return suspend_count <= 0 && level <= threshold[kind_index]; }

    int suspend_count = 0;
    int threshold[3] = {INT_MAX, INT_MAX, INT_MAX};
};

LogFilter& global_log_filter();   // "!": every message must pass it
LogFilter& default_log_filter();  // "*": channels without a filter of their own

// The filter of a channel name, created as a copy of "*" when missing. "!" and "*" answer the
// two filters above. Call under log_lock().
LogFilter& log_filter(const std::string& name);
// The filter of a name, or null when there is none. Call under log_lock().
LogFilter* find_log_filter(const std::string& name);
// Copies "*" into every named filter. Call under log_lock().
void copy_default_to_named_filters();

// Guards the filter table, the lazy default stream and the thresholds.
std::recursive_mutex& log_lock();

// Lowers the global and default thresholds of the selected kinds to below `level`.
void set_log_thresholds(int kind_bits, int level);

// Forgets every named filter and restores the built state of "!" and "*" (tests only).
void reset_log_filters_for_tests();

}  // namespace quill
