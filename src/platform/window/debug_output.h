// Where the window layer writes what it cannot show. Internal to src/platform/window/.
#pragma once

#include <string>

namespace platform::window {

// Writes windows-1251 text to the debugger output.
void debug_output(const std::string& text);

}  // namespace platform::window
