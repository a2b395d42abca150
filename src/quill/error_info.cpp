// Formatting of the error information records.
#include "quill/error_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/os/error.h"

namespace quill {

namespace {

// Copies at most size - 1 characters of text into buffer and terminates it; answers the count.
std::size_t copy_text(char* buffer, std::size_t size, const char* text) {
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > size - 1) n = size - 1;
    if (n) std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return n;
}

}  // namespace

std::size_t ErrorInfo::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    std::size_t n = next ? next->format(buffer, size) : 0;
    if (n > size - 1) n = size - 1;
    if (subject && *subject && n < size - 1) {
        int written = std::snprintf(buffer + n, size - n, " ('%s')", subject);
        if (written > 0) n += std::min<std::size_t>(static_cast<std::size_t>(written), size - 1 - n);
    }
    return n;
}

std::size_t TextualErrorInfo::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return 0;
    std::size_t n = copy_text(buffer, size, text);
    return n + ErrorInfo::format(buffer + n, size - n);
}

void SystemErrorInfo::set_code(std::uint32_t value) { code = value ? value : last_system_error(); }

std::size_t SystemErrorInfo::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return 0;
    std::string text = platform::os::error_text(static_cast<int>(code));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::size_t n = copy_text(buffer, size, text.c_str());
    return n + ErrorInfo::format(buffer + n, size - n);
}

std::ostream& operator<<(std::ostream& out, const SystemErrorInfo& info) {
    char buffer[4096];
    info.format(buffer, sizeof buffer);
    return out << buffer;
}

std::uint32_t last_system_error() { return static_cast<std::uint32_t>(platform::os::last_error()); }

}  // namespace quill
