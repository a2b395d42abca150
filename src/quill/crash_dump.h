// The core library's last word on a fault: the call stack into the log, then a dump file.
#pragma once

#include <ostream>
#include <string>

#include "platform/crash/crash_handler.h"

namespace quill {

// A filter that faults reach; see platform::crash::set_crash_handler.
using CrashFilter = platform::crash::CrashHandler;

// Makes `filter` the process's crash filter and answers the one it replaces. A static object
// of the core library installs `crash_filter` once per process.
CrashFilter install_crash_filter(CrashFilter filter);

// The core library's filter: writes the call stack into the default log stream, then the
// dump (write_minidump). Returning lets the fault end the process as it would have.
void crash_filter(const platform::crash::CrashContext& context);

// Writes the dump file: a text of the fault (signal, thread, registers, frames and the
// process's memory map, enough to resolve the frames offline) named after the executable with
// ".dmp", opened in place (an older dump is kept as ".prev.dmp"). `name` overrides the name.
// False when no file could be opened.
bool write_minidump(const platform::crash::CrashContext& context, const char* name = nullptr);

// The name write_minidump uses when given none; empty (the default) names the dump after the
// executable.
void set_minidump_name(const std::string& name);

// The call stack of a fault, built for one use.
class CallStack {
public:
    static constexpr int kMaxFrames = 512;
    // A walk that takes longer than this is abandoned.
    static constexpr unsigned kTimeoutMs = 5000;

    explicit CallStack(const platform::crash::CrashContext& context) : context_(context) {}

    // Writes "CallStack:" and one line per frame (at most 512): the symbol with its
    // displacement, else the module and offset, else the address.
    void write(std::ostream& stream) const;

private:
    const platform::crash::CrashContext& context_;
};

}  // namespace quill
