// Failed checks of engine code: logged on the "assertion" channels, then thrown as standard errors.
#pragma once

#include <string>

#include "quill/exception.h"
#include "quill/log/log_channel.h"

namespace quill {

// Decides, for one failed check, whether to stop in an attached debugger before the throw.
using AssertionHandler = bool (*)(const SourceLocation& where, const char* type_name, const std::string& message);

// Installs the handler and answers the one it replaces; null means "never stop" (the default).
AssertionHandler set_assertion_handler(AssertionHandler handler);

// Writes the error's type name, the location and the message on the "assertion" error channel,
// asks the handler whether to stop in the debugger, then throws std::runtime_error(message).
[[noreturn]] void raise_runtime_error(const SourceLocation& where, const std::string& message);
// The same, throwing std::domain_error(message): a value that does not convert.
[[noreturn]] void raise_domain_error(const SourceLocation& where, const std::string& message);

// The two channels named "assertion": the reports, and the note that a debugger was called.
LogChannel& assertion_log_error();
LogChannel& assertion_log_info();

}  // namespace quill
