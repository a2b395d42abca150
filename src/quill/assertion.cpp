// Failed checks: the report on the "assertion" channels, the debugger hook and the throw.
#include "quill/assertion.h"

#include <atomic>
#include <csignal>
#include <stdexcept>

#include "platform/os/debug_output.h"

namespace quill {

namespace {

std::atomic<AssertionHandler>& handler_slot() {
    static std::atomic<AssertionHandler> slot{nullptr};
    return slot;
}

// Never throws: a report that cannot be written must not replace the error it reports.
void report(const SourceLocation& where, const char* type_name, const std::string& message) noexcept {
    try {
        LogRecord record = assertion_log_error().open();
        if (record) {
            record << type_name << '\n' << "    ";
            if (where.file && *where.file) record << where.file << '(' << where.line << ") : ";
            if (where.function && *where.function) record << where.function << " : ";
            record << '\n' << "    " << message << '\n';
            record.flush();
        }
        AssertionHandler handler = handler_slot().load();
        if (handler && handler(where, type_name, message) && platform::os::debugger_present()) {
            assertion_log_info().open() << "stopping in the debugger" << '\n';
            std::raise(SIGTRAP);
        }
    } catch (...) {
    }
}

}  // namespace

AssertionHandler set_assertion_handler(AssertionHandler handler) { return handler_slot().exchange(handler); }

void raise_runtime_error(const SourceLocation& where, const std::string& message) {
    report(where, "std::runtime_error", message);
    throw std::runtime_error(message);
}

void raise_domain_error(const SourceLocation& where, const std::string& message) {
    report(where, "std::domain_error", message);
    throw std::domain_error(message);
}

LogChannel& assertion_log_error() {
    static LogChannel* c = new LogChannel("assertion", kLogError, 0);
    return *c;
}

LogChannel& assertion_log_info() {
    static LogChannel* c = new LogChannel("assertion", kLogInfo, 0);
    return *c;
}

namespace {
// Built at start-up like every static channel, so their filters copy "*" before main lowers it.
const bool assertion_channels_built = (assertion_log_error(), assertion_log_info(), true);
}  // namespace

}  // namespace quill
