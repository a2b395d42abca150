// Starting other programs with an argument vector, never through a shell; opening documents.
#pragma once

#include <string>
#include <vector>

namespace platform::os {

// Starts argv[0] (looked up on PATH when it has no "/") with exactly these arguments: no
// shell sees them, so quotes, ";", "$" and the like reach the program unchanged (windows-1251
// text in them is handed over as UTF-8, see disk_text.h). Does not wait; the child is reaped
// when it ends. False (with the last error) when it cannot start.
bool start_program(const std::vector<std::string>& argv);

// Like start_program, then waits: the exit code, or -1 when it could not start or was killed.
int run_program(const std::vector<std::string>& argv);

// The arguments as one line, the way a Windows program receives its command line: the first
// (the program) always in double quotes, each other one after a blank, in double quotes when
// it is empty or holds a blank or tab. Quotes inside an argument are kept as they are.
std::string join_command_line(const std::vector<std::string>& argv);

// This process's command line (/proc/self/cmdline) joined as above, in the program's text
// (windows-1251 where the system's UTF-8 allows, see disk_text.h); empty when unreadable.
std::string command_line();

// Opens a document, folder or web address with the desktop's handler (xdg-open). A target
// starting with "-" would read as an option and is refused (false, EINVAL).
bool shell_open(const std::string& target);

}  // namespace platform::os
