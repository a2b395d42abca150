// The log file buffer: record prefixes, indentation, debugger echo and the lazy log file.
#include "quill/log/log_stream.h"

#include <chrono>
#include <cstdio>

#include "platform/os/debug_output.h"
#include "platform/os/error.h"
#include "quill/file_placement.h"
#include "quill/log/log_filter.h"
#include "quill/log/logged_errors.h"

namespace quill {

LogFileBuf::LogFileBuf() : debugger_attached_(platform::os::debugger_present()) {}

LogFileBuf::LogFileBuf(bool debugger_attached) : debugger_attached_(debugger_attached) {}

LogFileBuf::~LogFileBuf() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (buffer_ && pptr() != pbase()) emit(traits_type::eof());
}

void LogFileBuf::set_file(const char* name, int mode) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Text already written goes to the old file; the next text opens the new one.
    if (buffer_ && pptr() != pbase()) emit(traits_type::eof());
    if (file_open()) file_.close_file();
    opened_path_.clear();
    if (!name || !*name) {
        file_name_.clear();
        mode_ = 0;
        return;
    }
    file_name_ = name;
    mode_ = mode;
}

void LogFileBuf::start_record(const char* name, int kind, int /*level*/) {
    const char* given = name ? name : "";
    if (buffer_ && pptr() != pbase() && (kind != record_kind_ || record_name_ != given)) emit(traits_type::eof());
    record_name_ = given;
    record_kind_ = kind;
    note_log_record_start(name, kind);
    prefix_.clear();
    if (name) prefix_ = "[" + record_name_ + "] ";
    if (kind == 0) prefix_ += "error: ";
    else if (kind == 1) prefix_ += "warning: ";
    indent_pending_ = false;
    prefix_pending_ = true;
}

LogFileBuf::int_type LogFileBuf::overflow(int_type c) {
    if (!(mode_ & kModeOut)) return traits_type::eof();
    if (!buffer_) {
        buffer_size_ = AbstractFile::page_size();
        buffer_.reset(new char[buffer_size_]);
        setp(buffer_.get(), buffer_.get() + buffer_size_ - 2);
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    return emit(c);
}

int LogFileBuf::sync() {
    if (!buffer_) return 0;
    return traits_type::eq_int_type(emit(traits_type::eof()), traits_type::eof()) ? -1 : 0;
}

LogFileBuf::int_type LogFileBuf::emit(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    const char* text = pbase();
    std::size_t length = static_cast<std::size_t>(pptr() - pbase());
    if (length == 0) return traits_type::not_eof(c);
    note_log_record_text(text, length);

    if (!file_open() && !file_name_.empty()) {
        // Nothing may be logged from inside the open: the open itself logs.
        ++global_log_filter().suspend_count;
        if (open_in_place(file_, file_name_.c_str(), mode_, &opened_path_)) {
            file_.set_failures_unlogged(true);
        } else {
            // The log cannot tell of its own file: whoever watches the program is told once.
            platform::os::debug_output("log file '" + file_name_ +
                                       "' not opened: " + platform::os::error_text(platform::os::last_error()) + "\n");
            file_name_.clear();
        }
        --global_log_filter().suspend_count;
    }

    std::string out;
    out.reserve(length + prefix_.size() + 32);
    const std::string stamp = line_times_ ? line_time_text() : std::string();
    if (prefix_pending_) {
        if (at_line_start_) out += stamp;
        out += prefix_;
        prefix_pending_ = false;
    } else if (indent_pending_) {
        // A record's later lines stand under its first: the time is its first line's alone, so
        // a figure on a later line reads as itself.
        out.append(stamp.size() + prefix_.size(), ' ');
        indent_pending_ = false;
    } else if (at_line_start_) {
        out += stamp;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // Paths read the Linux way: a backslash is a slash, and two slashes are one (not after a
        // colon, as in a URL).
        const char c = text[i] == '\\' ? '/' : text[i];
        if (c == '/' && last_written_ == '/' && before_last_written_ != ':') continue;
        before_last_written_ = last_written_;
        last_written_ = c;
        out += c;
        if (c == '\n' && i + 1 < length) out.append(stamp.size() + prefix_.size(), ' ');
    }
    if (text[length - 1] == '\n') indent_pending_ = true;
    at_line_start_ = text[length - 1] == '\n';

    // The text is in `out`: the put area is free again before anything below runs.
    setp(buffer_.get(), buffer_.get() + buffer_size_ - 2);
    if (debugger_attached_ && record_kind_ <= 1) platform::os::debug_output(out);
    std::size_t written = 0;
    if (file_open()) {
        // A full disk: the text is dropped and counted (the file does not log its failure).
        written = file_.write(out.data(), out.size());
        if (written < out.size()) ++write_failures_;
    }
    if (debugger_attached_ || written > 0) return traits_type::eq_int_type(c, traits_type::eof()) ? 0 : c;
    return traits_type::eof();
}

namespace {

// The log's clock starts with the program (its static objects are made first).
const std::chrono::steady_clock::time_point g_log_clock_start = std::chrono::steady_clock::now();

}  // namespace

std::string LogFileBuf::line_time_text() {
    const auto elapsed = std::chrono::steady_clock::now() - g_log_clock_start;
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    char text[32];
    std::snprintf(text, sizeof text, "%4lld.%03lld ", ms / 1000, ms % 1000);
    return text;
}

LogStream::LogStream(LogFileBuf* buffer, const char* file_name, int mode) : std::ostream(buffer), buffer_(buffer) {
    buffer->set_file(file_name, mode | kModeOut);
}

LogStream::LogStream(LogFileBuf* buffer) : std::ostream(buffer), buffer_(buffer) {}

namespace {
LogStream* g_default_stream = nullptr;
}

LogStream* default_log_stream() {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    if (!g_default_stream) {
        // Kept for the process: static objects log while they are destroyed.
        auto* buffer = new LogFileBuf;
        buffer->set_line_times(true);
        g_default_stream = new LogStream(buffer, log_file_name().c_str(), kModeOut | kModeTrunc);
    }
    return g_default_stream;
}

LogStream* built_default_log_stream() {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    return g_default_stream;
}

namespace {

std::string executable_stem() {
    PathBuffer path = module_path();
    if (path.empty()) return "_quill";
    PathParts parts = split_path(path.c_str());
    return parts.name.empty() ? std::string("_quill") : parts.name;
}

}  // namespace

const std::string& log_file_name() {
    static const std::string name = executable_stem() + ".log";
    return name;
}

const std::string& log_config_file_name() {
    static const std::string name = executable_stem() + ".log.ini";
    return name;
}

}  // namespace quill
