// Exceptions with a fixed message buffer, and the reporting step of every throw.
#include "quill/exception.h"

#include <cstring>
#include <ostream>
#include <typeinfo>

#include "quill/log/log_channel.h"
#include "quill/type_name.h"

namespace quill {

namespace {

// Copies as much of `text` as a message buffer holds, always terminated.
void copy_message(char* buffer, const char* text) noexcept {
    std::strncpy(buffer, text, Exception::kMessageSize - 1);
    buffer[Exception::kMessageSize - 1] = 0;
}

}  // namespace

Exception::Exception() noexcept { message_[0] = 0; }

Exception::Exception(const char* text) noexcept { set_message(text); }

Exception::Exception(const ErrorInfo& info) noexcept {
    message_[0] = 0;
    info.format(message_, kMessageSize);
}

void Exception::set_message(const char* text) noexcept {
    message_[0] = 0;
    if (text) copy_message(message_, text);
}

const char* Exception::what() const noexcept {
    if (!message_[0]) default_message(message_);
    return message_;
}

void Exception::default_message(char* buffer) const noexcept {
    try {
        copy_message(buffer, dynamic_type_name(typeid(*this)));
    } catch (...) {
        buffer[0] = 0;
    }
}

void report_throw(const SourceLocation& where, const std::exception& e) noexcept {
    try {
        LogRecord record = exception_log().open();
        if (!record) return;
        char name[Exception::kMessageSize];
        if (auto* own = dynamic_cast<const Exception*>(&e)) own->default_message(name);
        else copy_message(name, dynamic_type_name(typeid(e)));
        record << name << '\n' << "    ";
        if (where.file && *where.file) record << where.file << '(' << where.line << ") : ";
        if (where.function && *where.function) record << where.function << " : ";
        record << '\n' << "    " << e.what() << '\n';
        record.flush();
    } catch (...) {
        // The reporter must never stop the throw it reports.
    }
}

const char* failure_text(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown failure";
}

void throw_exception(const char* text) { throw Exception(text); }

namespace io {

Failure::Failure(const char* text) noexcept : Exception(text && *text ? text : "i/o error") {}

}  // namespace io

}  // namespace quill
