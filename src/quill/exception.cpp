// Exceptions with a fixed message buffer, and the reporting step of every throw.
#include "quill/exception.h"

#include <cstring>
#include <ostream>
#include <typeinfo>

#include "quill/log/log_channel.h"
#include "quill/type_name.h"

namespace quill {

Exception::Exception() noexcept { message_[0] = 0; }

Exception::Exception(const char* text) noexcept { set_message(text); }

Exception::Exception(const ErrorInfo& info) noexcept {
    message_[0] = 0;
    info.format(message_, kMessageSize);
}

void Exception::set_message(const char* text) noexcept {
    message_[0] = 0;
    if (!text) return;
    std::strncpy(message_, text, kMessageSize - 1);
    message_[kMessageSize - 1] = 0;
}

const char* Exception::what() const noexcept {
    if (!message_[0]) default_message(message_);
    return message_;
}

void Exception::default_message(char* buffer) const noexcept {
    try {
        const char* name = dynamic_type_name(typeid(*this));
        std::strncpy(buffer, name, kMessageSize - 1);
        buffer[kMessageSize - 1] = 0;
    } catch (...) {
        buffer[0] = 0;
    }
}

void report_throw(const SourceLocation& where, const std::exception& e) noexcept {
    try {
        LogRecord record = exception_log().open();
        if (!record) return;
        char name[Exception::kMessageSize];
        if (auto* own = dynamic_cast<const Exception*>(&e))
            own->default_message(name);
        else
            std::strncpy(name, dynamic_type_name(typeid(e)), sizeof name - 1), name[sizeof name - 1] = 0;
        record << name << '\n' << "    ";
        if (where.file && *where.file) record << where.file << '(' << where.line << ") : ";
        if (where.function && *where.function) record << where.function << " : ";
        record << '\n' << "    " << e.what() << '\n';
        record.flush();
    } catch (...) {
        // The reporter must never stop the throw it reports.
    }
}

void throw_exception(const char* text) { throw Exception(text); }

namespace io {

Failure::Failure(const char* text) noexcept : Exception(text && *text ? text : "i/o error") {}

}  // namespace io

}  // namespace quill
