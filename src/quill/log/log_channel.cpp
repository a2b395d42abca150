// Log channels: filter checks and the start of records.
#include "quill/log/log_channel.h"

namespace quill {

LogChannel::LogChannel(LogStream* stream, int kind_bits, int level)
    : stream_(stream), kind_(log_kind_index(kind_bits)), level_(level) {}

LogChannel::LogChannel(LogStreamProvider provider, int kind_bits, int level)
    : provider_(provider), kind_(log_kind_index(kind_bits)), level_(level) {}

LogChannel::LogChannel(const char* name, int kind_bits, int level)
    : provider_(&default_log_stream), name_(name ? name : ""), kind_(log_kind_index(kind_bits)), level_(level) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    filter_ = &log_filter(name_);
}

LogChannel::LogChannel(LogStream* stream, const char* name, int kind_bits, int level)
    : stream_(stream), name_(name ? name : ""), kind_(log_kind_index(kind_bits)), level_(level) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    filter_ = &log_filter(name_);
}

bool LogChannel::enabled(int level) const {
    if (!global_log_filter().passes(kind_, level)) return false;
    const LogFilter& filter = filter_ ? *filter_ : default_log_filter();
    return filter.passes(kind_, level);
}

namespace {

void ensure_config_read() {
    static bool read = false;  // guarded by the log lock; set first, so nested opens skip
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    if (read) return;
    read = true;
    read_log_config();
}

}  // namespace

LogRecord LogChannel::open(int level) {
    ensure_config_read();
    if (!enabled(level)) return LogRecord();
    return start(name_.c_str(), level);
}

LogRecord LogChannel::open(const char* name, int level) {
    ensure_config_read();
    {
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        if (!global_log_filter().passes(kind_, level)) return LogRecord();
        const LogFilter* filter = find_log_filter(name ? name : "");
        if (!filter) filter = &default_log_filter();
        if (!filter->passes(kind_, level)) return LogRecord();
    }
    return start(name, level);
}

LogRecord LogChannel::start(const char* name, int level) {
    LogStream* stream;
    {
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        if (!stream_ && provider_) stream_ = provider_();
        stream = stream_;
    }
    if (!stream) return LogRecord();
    // The buffer's lock is taken outside the log lock: a thread holding a record may then open
    // another without the two locks ever being taken in opposite orders.
    SharedRef<LogStream::Sentry> sentry(new LogStream::Sentry(*stream));
    stream->buffer()->start_record(name, kind_, level);
    return LogRecord(stream, sentry);
}

LogChannel& log_error() {
    static LogChannel* c = new LogChannel(&default_log_stream, kLogError, 0);
    return *c;
}
LogChannel& log_warning() {
    static LogChannel* c = new LogChannel(&default_log_stream, kLogWarning, 0);
    return *c;
}
LogChannel& log_info() {
    static LogChannel* c = new LogChannel(&default_log_stream, kLogInfo, 0);
    return *c;
}

LogChannel& io_log_error() {
    static LogChannel* c = new LogChannel("quill.io", kLogError, 0);
    return *c;
}
LogChannel& io_log_warning() {
    static LogChannel* c = new LogChannel("quill.io", kLogWarning, 0);
    return *c;
}
LogChannel& io_log_info() {
    static LogChannel* c = new LogChannel("quill.io", kLogInfo, 0);
    return *c;
}

LogChannel& exception_log() {
    static LogChannel* c = new LogChannel("exception", kLogError, 0);
    return *c;
}

namespace {
// The library's named channels exist from program start, as static channels do: their filters
// are copies of "*" as it was before the main routine lowered it.
const bool channels_built = (io_log_error(), io_log_warning(), io_log_info(), exception_log(), true);
}  // namespace

}  // namespace quill
