// The lines the log wrote as errors: a count and the last few kept in memory, so a run can show
// what went wrong (the scenario dump) without reading its log file back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quill {

struct LoggedErrors {
    // Error lines written since the start.
    std::size_t count = 0;
    // The last `kKept` of them, oldest first, each "[channel] text" ("text" on an unnamed
    // channel), without the log's own prefixes.
    std::vector<std::string> last;
    static constexpr std::size_t kKept = 10;
};

// A copy of what was kept; a record still being written counts with what it wrote so far.
LoggedErrors logged_errors();

// The log buffers' side: a record of the kind (0 error, 1 warning, 2 information) begins on the
// channel (null: no name), and text of the record being written goes out.
void note_log_record_start(const char* channel, int kind);
void note_log_record_text(const char* text, std::size_t length);

}  // namespace quill
