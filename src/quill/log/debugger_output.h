// Output to an attached debugger, the counterpart of the Windows debugger string.
#pragma once

#include <functional>
#include <string>

namespace quill {

// True when a debugger traces the process or a sink was set.
bool debugger_attached();
// Sends text to the debugger: to the sink when one is set, else to standard error.
void debugger_output(const std::string& text);
// Replaces where debugger output goes (null restores standard error); for tests and tools.
void set_debugger_sink(std::function<void(const std::string&)> sink);

}  // namespace quill
