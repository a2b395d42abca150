// The per-thread last error of the OS services and its message text.
#include "platform/os/error.h"

#include <cerrno>
#include <cstring>

namespace platform::os {

namespace {
thread_local int g_last_error = 0;
}

int last_error() { return g_last_error; }

void set_last_error(int code) { g_last_error = code; }

int capture_errno() {
    g_last_error = errno;
    return g_last_error;
}

std::string error_text(int code) {
    char buffer[256] = {};
    // GNU strerror_r may return a static string instead of filling the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    std::string result = text ? text : "";
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    if (result.empty()) result = "Unknown error " + std::to_string(code);
    return result;
}

}  // namespace platform::os
