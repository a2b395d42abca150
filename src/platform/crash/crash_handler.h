// The process's last handler for faults: signal handlers on an alternate stack that hand what
// they know of the fault to one replaceable crash handler, then let the signal end the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::crash {

// What a handler learns of a fault. Everything is filled in the signal handler itself.
struct CrashContext {
    static constexpr int kMaxFrames = 512;

    int signal = 0;                    // SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT or SIGTRAP
    int code = 0;                      // the signal's si_code (FPE_INTDIV, SEGV_MAPERR, ...)
    std::uintptr_t fault_address = 0;  // the address the fault names (si_addr)
    std::uintptr_t pc = 0;             // instruction, stack and frame pointers at the fault
    std::uintptr_t sp = 0;
    std::uintptr_t fp = 0;
    unsigned long thread_id = 0;            // the kernel's id of the faulting thread
    const void* machine_context = nullptr;  // the ucontext_t of the fault
    // Return addresses from the faulting instruction outwards; the first is `pc`.
    void* frames[kMaxFrames] = {};
    int frame_count = 0;
};

// Called on the faulting thread, on the alternate stack when the thread has one, with SIGTERM,
// SIGINT and SIGHUP back at their default action. When it returns, the signal's default action
// ends the process (and the system may write a core).
using CrashHandler = void (*)(const CrashContext& context);

// Makes `handler` the one that faults reach (null: none) and answers the one it replaces. The
// first call installs the signal handlers and gives the calling thread an alternate stack.
CrashHandler set_crash_handler(CrashHandler handler);
CrashHandler current_crash_handler();

// Gives the calling thread its own alternate signal stack, so that a stack overflow on it is
// reported too; false when the system refused. Idempotent per thread.
bool prepare_thread_crash_stack();

// The faulting thread's registers as text lines ending in "\r\n" (x86-64 and AArch64 names);
// the length written, cut to fit `capacity`. Heap-free.
std::size_t format_registers(const CrashContext& context, char* out, std::size_t capacity);

// The signal's name ("SIGSEGV"), or "signal".
const char* signal_name(int signal);

}  // namespace platform::crash
