// The calling thread's last operating-system error, as the OS services report it, and its text.
#pragma once

#include <string>

namespace platform::os {

// Code of the last failure of an OS service on this thread (an errno value; 0 for none).
// Services set it just before they report failure, so logging in between cannot change it.
int last_error();
void set_last_error(int code);

// Copies errno into the last error and returns it; for the services' own failure paths.
int capture_errno();

// The system's message for a code, without a trailing line end; never empty.
std::string error_text(int code);

}  // namespace platform::os
