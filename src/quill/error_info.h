// Error information records: small chained values that compose an exception's message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quill {

// A record names what an error concerns (`subject`) and may wrap a further record (`next`).
// Both are borrowed and must live until the record is formatted.
class ErrorInfo {
public:
    explicit ErrorInfo(const char* subject = nullptr, const ErrorInfo* next = nullptr) : subject(subject), next(next) {}
    virtual ~ErrorInfo() = default;

    // Writes the text of `next`, then " ('subject')"; answers the characters written. The
    // buffer always ends terminated; text that does not fit is cut.
    virtual std::size_t format(char* buffer, std::size_t size) const;

    const char* subject;
    const ErrorInfo* next;
};

// A record with a text of its own, which comes before everything of the base record.
class TextualErrorInfo : public ErrorInfo {
public:
    explicit TextualErrorInfo(const char* text = nullptr, const char* subject = nullptr,
                              const ErrorInfo* next = nullptr)
        : ErrorInfo(subject, next), text(text) {}
    std::size_t format(char* buffer, std::size_t size) const override;

    const char* text;
};

// A record holding an operating-system error code; 0 takes the calling thread's last error at
// the moment the record is built.
class SystemErrorInfo : public ErrorInfo {
public:
    explicit SystemErrorInfo(std::uint32_t code = 0, const char* subject = nullptr, const ErrorInfo* next = nullptr)
        : ErrorInfo(subject, next) {
        set_code(code);
    }
    void set_code(std::uint32_t code);
    std::size_t format(char* buffer, std::size_t size) const override;

    std::uint32_t code = 0;
};

std::ostream& operator<<(std::ostream& out, const SystemErrorInfo& info);

// The calling thread's last operating-system error code.
std::uint32_t last_system_error();

}  // namespace quill
