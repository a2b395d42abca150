// The core library's exceptions, the throw reporter and the throw-site helpers.
#pragma once

#include <cstddef>
#include <exception>

#include "quill/error_info.h"

namespace quill {

// A standard exception that keeps its message in a fixed buffer of its own, so building it or
// asking for its text never allocates or throws.
class Exception : public std::exception {
public:
    static constexpr std::size_t kMessageSize = 2048;

    Exception() noexcept;
    explicit Exception(const char* text) noexcept;
    explicit Exception(const ErrorInfo& info) noexcept;

    // The message; an exception without text answers its class name (and keeps it).
    const char* what() const noexcept override;
    // Writes the dynamic class name into a buffer of kMessageSize characters.
    virtual void default_message(char* buffer) const noexcept;

protected:
    void set_message(const char* text) noexcept;

    mutable char message_[kMessageSize];
};

// Where a throw statement stands.
struct SourceLocation {
    const char* file = nullptr;
    int line = 0;
    const char* function = nullptr;
};

// Writes the exception's entry on the error channel "exception": class name, location and
// message. Throw sites call it right before they throw. Never throws.
void report_throw(const SourceLocation& where, const std::exception& e) noexcept;

// The message of a caught failure for a log line: its what(), or "unknown failure" for a
// throw of something that is not a std::exception. Valid while `error` lives.
const char* failure_text(const std::exception_ptr& error) noexcept;

// Throws a quill::Exception with the text, without the reporting step.
[[noreturn]] void throw_exception(const char* text);

// Reports and throws a copy of the exception.
template <class E>
[[noreturn]] void report_and_throw(const SourceLocation& where, const E& e) {
    report_throw(where, e);
    throw e;
}

namespace io {

// The failure of an object stream or of reading stored data.
class Failure : public Exception {
public:
    explicit Failure(const char* text = nullptr) noexcept;
    explicit Failure(const ErrorInfo& info) noexcept : Exception(info) {}
};

}  // namespace io

}  // namespace quill

// The location of this statement, for an error whose location no fixed text gives: the source
// file relative to the source tree (the build maps the tree's folder away), the line and the
// function.
#define QUILL_HERE (::quill::SourceLocation{__FILE__, __LINE__, __func__})

// Reports an exception with the location of this statement and throws it.
#define QUILL_THROW(e) ::quill::report_and_throw(QUILL_HERE, (e))
