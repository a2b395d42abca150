// A C library stream over a File, for code written against the C library's stream calls.
#pragma once

#include "platform/os/file.h"

#include <cstdio>

namespace platform::os {

// Reads a C library mode ("r", "rb", "rt", "w", "a", "r+", "w+b", "a+", ...) as the File's
// access and creation; `append` tells that every write goes to the end. False for a mode
// the C library would refuse, or one that asks for more ("x", "ccs=").
bool parse_stream_mode(const char* mode, FileAccess& access, FileCreation& creation, bool& append);

// Hands the open `file` to a new C library stream: every byte goes through the File, so its
// writer lock and its place in the table of open files hold until the stream is closed, and
// closing the stream closes the File. `mode` is parsed as above. None on failure (the file is
// then closed).
std::FILE* to_stream(File&& file, const char* mode);

}  // namespace platform::os
