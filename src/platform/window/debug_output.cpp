// Debugger output for the window layer: standard error, as UTF-8.
#include "platform/window/debug_output.h"

#include "platform/window/cp1251.h"

#include <cstdio>

namespace platform::window {

void debug_output(const std::string& text) {
    std::string utf8 = cp1251::to_utf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform::window
