// The log stream and its buffer: prefixed, indented records written to a lazily opened file.
#pragma once

#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

#include "quill/file.h"

namespace quill {

// Turns what a record writes into lines with the channel's prefix (and, when asked, the time),
// with paths' backslashes and doubled slashes made single slashes, sends errors and warnings to
// an attached debugger and writes everything to its log file, opened at the first output.
class LogFileBuf : public std::streambuf {
public:
    // The debugger flag is read once here, from the OS unless given.
    LogFileBuf();
    explicit LogFileBuf(bool debugger_attached);
    ~LogFileBuf() override;
    LogFileBuf(const LogFileBuf&) = delete;
    LogFileBuf& operator=(const LogFileBuf&) = delete;

    // Names the file opened at the next output (closing one already open); an empty or null
    // name leaves the buffer without a file (and without output).
    void set_file(const char* name, int mode);
    // Begins a record of a channel; called with `lock` held. The level was filtered already.
    void start_record(const char* name, int kind, int level);

    // Held by every record on this buffer. Recursive, so a record opened while the same thread
    // holds one (a throw reported from inside a record) does not deadlock.
    std::recursive_mutex& lock() { return lock_; }
    const std::string& file_name() const { return file_name_; }
    // Where the log file opened; empty until it did.
    const std::string& opened_path() const { return opened_path_; }
    bool file_open() const { return file_.mode != 0; }
    // Writes to the log file that failed (a full disk); their text was dropped.
    std::size_t write_failures() const { return write_failures_; }
    // Every line begins with the seconds since the program started ("  12.345 "); off until set.
    void set_line_times(bool on) { line_times_ = on; }
    bool line_times() const { return line_times_; }
    // That time now.
    static std::string line_time_text();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    int_type emit(int_type c);

    std::recursive_mutex lock_;
    bool debugger_attached_;
    File file_;
    int mode_ = 0;
    std::string file_name_;
    std::string opened_path_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffer_size_ = 0;
    std::string record_name_;
    int record_kind_ = 2;
    std::string prefix_;
    bool prefix_pending_ = true;
    bool indent_pending_ = false;
    std::size_t write_failures_ = 0;
    bool line_times_ = false;
    bool at_line_start_ = true;
    char last_written_ = '\0';
    char before_last_written_ = '\0';
};

class LogStream : public std::ostream {
public:
    // A stream writing the named file; `mode` always gets out added.
    LogStream(LogFileBuf* buffer, const char* file_name, int mode);
    // A stream over a buffer left without a file.
    explicit LogStream(LogFileBuf* buffer);

    LogFileBuf* buffer() const { return buffer_; }

    // The standard output sentry plus the buffer's lock, left before the sentry ends.
    class Sentry {
    public:
        explicit Sentry(LogStream& stream) : sentry_(stream), lock_(stream.buffer_->lock()) {}

    private:
        std::ostream::sentry sentry_;
        std::unique_lock<std::recursive_mutex> lock_;
    };

private:
    LogFileBuf* buffer_;
};

// The stream writing the log file named after the executable, built on first use.
LogStream* default_log_stream();
// The default stream when it was built already, else null.
LogStream* built_default_log_stream();

// Bare names of the log file and of its configuration: the executable's stem + ".log" and
// + ".log.ini" ("_quill" when the executable's path is unknown).
const std::string& log_file_name();
const std::string& log_config_file_name();

}  // namespace quill
