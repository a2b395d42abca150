// Log channels and the records opened on them.
#pragma once

#include <ostream>
#include <string>

#include "quill/log/log_filter.h"
#include "quill/log/log_stream.h"
#include "quill/shared_ref.h"

namespace quill {

using LogStreamProvider = LogStream* (*)();

// One message being written: holds the stream buffer's lock until its last copy goes, then
// flushes. An empty record (channel disabled) drops everything written to it.
class LogRecord {
public:
    LogRecord() = default;
    LogRecord(LogStream* stream, SharedRef<LogStream::Sentry> sentry) : stream_(stream), sentry_(std::move(sentry)) {}
    LogRecord(const LogRecord&) = default;
    LogRecord& operator=(const LogRecord&) = default;
    ~LogRecord() {
        if (stream_ && sentry_.use_count() == 1) stream_->flush();
    }

    explicit operator bool() const { return stream_ != nullptr; }
    std::ostream* stream() const { return stream_; }

    template <class T>
    LogRecord& operator<<(const T& value) {
        if (stream_) *stream_ << value;
        return *this;
    }
    LogRecord& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
        if (stream_) manipulator(*stream_);
        return *this;
    }
    void flush() {
        if (stream_) stream_->flush();
    }

private:
    LogStream* stream_ = nullptr;
    SharedRef<LogStream::Sentry> sentry_;
};

// A named (or unnamed) channel of one kind, with a default level and a bound stream.
class LogChannel {
public:
    // Unnamed, on a fixed stream.
    LogChannel(LogStream* stream, int kind_bits, int level);
    // Unnamed, on the stream a provider gives at the first record.
    LogChannel(LogStreamProvider provider, int kind_bits, int level);
    // Named, on the default log stream.
    LogChannel(const char* name, int kind_bits, int level);
    // Named, on a fixed stream.
    LogChannel(LogStream* stream, const char* name, int kind_bits, int level);
    LogChannel(const LogChannel&) = delete;
    LogChannel& operator=(const LogChannel&) = delete;

    LogRecord open() { return open(level_); }
    // A record when the channel passes the filters at `level`, else an empty one.
    LogRecord open(int level);
    // The same with a name given at call time, looked up in the filter table.
    LogRecord open(const char* name, int level);

    // Whether a message of `level` passes "!" and the channel's filter (or "*").
    bool enabled(int level) const;
    bool enabled() const { return enabled(level_); }

    const std::string& name() const { return name_; }
    int kind() const { return kind_; }

private:
    LogRecord start(const char* name, int level);

    LogStream* stream_ = nullptr;
    LogStreamProvider provider_ = nullptr;
    std::string name_;
    LogFilter* filter_ = nullptr;
    int kind_;
    int level_;
};

// The unnamed default channels (level 0) on the default stream.
LogChannel& log_error();
LogChannel& log_warning();
LogChannel& log_info();

// The channels "quill.io" of the file layer and the object streams.
LogChannel& io_log_error();
LogChannel& io_log_warning();
LogChannel& io_log_info();
// The channel "exception" of the throw reporter.
LogChannel& exception_log();

// Reads the ".log.ini" beside the executable once per process; the first open calls it.
void read_log_config();
// Reads one configuration file (a bare name is looked for beside the executable only);
// false when it is missing.
bool read_log_config_file(const char* path);
// Parses a configuration text into the filters (the reader's grammar); answers false when the
// text held a token that was ignored.
bool parse_log_config(std::istream& in);

}  // namespace quill
