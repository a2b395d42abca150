// The core library's crash filter: call stack into the log, a text dump beside the program.
#include "quill/crash_dump.h"

#include <cxxabi.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/crash/code_address.h"
#include "platform/crash/signal_text.h"
#include "platform/os/file.h"
#include "quill/file_placement.h"
#include "quill/log/log_stream.h"

namespace quill {

namespace {

int g_crash_signal = 0;
std::string g_minidump_name;

// Ends a report that hangs (a lock held by the faulting code, a broken loader): the line says
// so on the error output, and the fault's signal ends the process.
void on_crash_watchdog(int) {
    static const char line[] = "\nCallStack - log timeout error ( 5000 ms )\n";
    platform::crash::write_all(2, line, sizeof line - 1);
    ::signal(g_crash_signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, g_crash_signal);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(g_crash_signal);
    ::_exit(128 + g_crash_signal);
}

void start_crash_watchdog(int signal) {
    g_crash_signal = signal;
    ::signal(SIGALRM, on_crash_watchdog);
    ::alarm((CallStack::kTimeoutMs + 999) / 1000);
}

// One frame's name: the demangled symbol + displacement, else module + offset, else address.
void crash_frame_name(std::uintptr_t address, platform::crash::SignalText& text) {
    platform::crash::CodeAddress where;
    platform::crash::describe_code_address(address, where);
    if (where.has_symbol) {
        int status = -1;
        char* plain = abi::__cxa_demangle(where.symbol, nullptr, nullptr, &status);
        text.text(status == 0 && plain ? plain : where.symbol);
        std::free(plain);
        text.text("+0x").hex(where.displacement);
    } else if (where.in_module || where.module_path[0]) {
        text.text(platform::crash::bare_file_name(where.module_path)).text("+0x").hex(where.module_offset);
    } else {
        text.text("0x").hex(address, 16);
    }
}

// Constant-initialised, so it holds before any static constructor runs: a filter installed by
// an earlier constructor (the framework's reporter) is not replaced.
std::atomic<int> g_filter_installs{0};

struct CrashDumpInstaller {
    CrashDumpInstaller() {
        if (g_filter_installs.load() == 0) install_crash_filter(crash_filter);
    }
};
CrashDumpInstaller g_crash_dump_installer;

}  // namespace

void set_minidump_name(const std::string& name) { g_minidump_name = name; }

CrashFilter install_crash_filter(CrashFilter filter) {
    g_filter_installs.fetch_add(1);
    return platform::crash::set_crash_handler(filter);
}

void CallStack::write(std::ostream& stream) const {
    stream << "\n" << std::flush << "CallStack:\n" << std::flush << "\n" << std::flush;
    char line[1400];
    const int count = context_.frame_count < kMaxFrames ? context_.frame_count : kMaxFrames;
    for (int i = 0; i < count; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(context_.frames[i]);
        if (address == 0) continue;
        platform::crash::SignalText text(line, sizeof line);
        crash_frame_name(address, text);
        platform::crash::CodeAddress where;
        platform::crash::describe_code_address(address, where);
        text.text("();");
        if (where.has_symbol && where.in_module) {
            text.text("  [").text(platform::crash::bare_file_name(where.module_path)).text("+0x");
            text.hex(where.module_offset).character(']');
        }
        text.character('\n');
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
    }
    stream << "\n" << std::flush;
}

bool write_minidump(const platform::crash::CrashContext& context, const char* name) {
    std::string file_name;
    if (name && *name) {
        file_name = name;
    } else if (!g_minidump_name.empty()) {
        file_name = g_minidump_name;
    } else {
        const PathBuffer path = module_path();
        const PathParts parts = split_path(path.c_str());
        file_name = (parts.name.empty() ? std::string("minidump") : parts.name) + ".dmp";
    }
    File file;
    if (!open_in_place(file, file_name.c_str(), kModeOut | kModeTrunc | kModeBinary)) return false;

    static char buffer[4096];
    platform::crash::SignalText text(buffer, sizeof buffer);
    text.text("Crash dump of ").text(module_path().c_str()).character('\n');
    text.text("Signal: ").text(platform::crash::signal_name(context.signal)).text(" (").decimal(context.signal);
    text.text("), code ").signed_decimal(context.code).text(", address 0x").hex(context.fault_address, 16);
    text.text("\nThread: ").decimal(context.thread_id).text("\n\nRegisters:\n");
    bool ok = file.write(text.data(), text.size()) == text.size();
    const std::size_t length = platform::crash::format_registers(context, buffer, sizeof buffer);
    ok = ok && file.write(buffer, length) == length;

    text.clear();
    text.text("\nFrames:\n");
    ok = ok && file.write(text.data(), text.size()) == text.size();
    for (int i = 0; i < context.frame_count; ++i) {
        text.clear();
        text.text("0x").hex(reinterpret_cast<std::uintptr_t>(context.frames[i]), 16).character(' ');
        crash_frame_name(reinterpret_cast<std::uintptr_t>(context.frames[i]), text);
        text.character('\n');
        ok = ok && file.write(text.data(), text.size()) == text.size();
    }

    // The memory map turns the frames' addresses into module offsets for a symbol tool.
    text.clear();
    text.text("\nMemory map:\n");
    ok = ok && file.write(text.data(), text.size()) == text.size();
    platform::os::File maps;
    if (maps.open(std::string("/proc/self/maps"), platform::os::FileAccess::read,
                  platform::os::FileCreation::open_existing)) {
        for (;;) {
            const std::int64_t n = maps.read(buffer, sizeof buffer);
            if (n <= 0) break;
            ok = ok && file.write(buffer, static_cast<std::size_t>(n)) == static_cast<std::size_t>(n);
        }
    }
    return file.close_file() && ok;
}

void crash_filter(const platform::crash::CrashContext& context) {
    start_crash_watchdog(context.signal);
    LogStream* stream = default_log_stream();
    {
        // Outside any record, so no filter applies and no prefix is added. A lock the faulting
        // code holds is not waited for.
        std::unique_lock<std::recursive_mutex> held(stream->buffer()->lock(), std::try_to_lock);
        stream->buffer()->start_record(nullptr, 2, 0);
        CallStack(context).write(*stream);
    }
    write_minidump(context);
    ::alarm(0);
}

}  // namespace quill
