// The logged error lines: the record being written is split into lines as its text goes out.
#include "quill/log/logged_errors.h"

#include <deque>
#include <mutex>

namespace quill {

namespace {

struct LoggedErrorState {
    std::mutex lock;
    std::size_t count = 0;
    std::deque<std::string> last;
    bool in_error = false;
    std::string channel;
    // The current line of the error record, kept until its end of line or the next record.
    std::string partial;
    bool partial_open = false;
};

LoggedErrorState& logged_error_state() {
    // Kept for the process: static objects log while they are destroyed.
    static LoggedErrorState* state = new LoggedErrorState;
    return *state;
}

std::string logged_error_line(const LoggedErrorState& state) {
    return state.channel.empty() ? state.partial : "[" + state.channel + "] " + state.partial;
}

void keep_logged_error_line(LoggedErrorState& state) {
    ++state.count;
    state.last.push_back(logged_error_line(state));
    if (state.last.size() > LoggedErrors::kKept) state.last.pop_front();
    state.partial.clear();
    state.partial_open = false;
}

}  // namespace

LoggedErrors logged_errors() {
    LoggedErrorState& state = logged_error_state();
    std::lock_guard<std::mutex> guard(state.lock);
    LoggedErrors errors;
    errors.count = state.count;
    errors.last.assign(state.last.begin(), state.last.end());
    if (state.partial_open) {
        ++errors.count;
        errors.last.push_back(logged_error_line(state));
        if (errors.last.size() > LoggedErrors::kKept) errors.last.erase(errors.last.begin());
    }
    return errors;
}

void note_log_record_start(const char* channel, int kind) {
    LoggedErrorState& state = logged_error_state();
    std::lock_guard<std::mutex> guard(state.lock);
    // A record that did not end its last line ends it now.
    if (state.partial_open) keep_logged_error_line(state);
    state.in_error = kind == 0;
    state.channel = channel ? channel : "";
}

void note_log_record_text(const char* text, std::size_t length) {
    LoggedErrorState& state = logged_error_state();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.in_error) return;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            if (state.partial_open) keep_logged_error_line(state);
            continue;
        }
        state.partial += text[i];
        state.partial_open = true;
    }
}

}  // namespace quill
