// Signal handlers for faults: capture the stack from the fault's context, call the crash
// handler once, then let the default action end the process.
#include "platform/crash/crash_handler.h"

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/crash/signal_text.h"

namespace platform::crash {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

void on_crash_signal(int signal, siginfo_t* info, void* machine);

std::atomic<CrashHandler> g_crash_handler{nullptr};
std::atomic<bool> g_crash_handlers_installed{false};
std::atomic<int> g_crash_reports_running{0};
// What handled each signal before us; a fault goes on to it after the crash handler.
struct sigaction g_previous_crash_actions[sizeof kFaultSignals / sizeof kFaultSignals[0]];

void pass_crash_signal_on(int signal, bool from_fault) {
    for (std::size_t i = 0; i < sizeof kFaultSignals / sizeof kFaultSignals[0]; ++i) {
        if (kFaultSignals[i] != signal) continue;
        // Our own handler never comes back (installed twice by a copy of this code): default.
        if ((g_previous_crash_actions[i].sa_flags & SA_SIGINFO) &&
            g_previous_crash_actions[i].sa_sigaction == on_crash_signal)
            break;
        ::sigaction(signal, &g_previous_crash_actions[i], nullptr);
        // A fault the instruction made meets the previous handler again, with its own details,
        // when the instruction runs again; a sent signal is sent again.
        if (!from_fault) ::raise(signal);
        return;
    }
    ::signal(signal, SIG_DFL);
    if (!from_fault) ::raise(signal);
}
// The context lives outside the (small) alternate stack.
CrashContext g_crash_context;

void read_crash_pointers(const void* machine, CrashContext& context) {
    const auto* uc = static_cast<const ucontext_t*>(machine);
    if (!uc) return;
#if defined(__x86_64__)
    context.pc = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    context.sp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    context.fp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RBP]);
#elif defined(__aarch64__)
    context.pc = static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
    context.sp = static_cast<std::uintptr_t>(uc->uc_mcontext.sp);
    context.fp = static_cast<std::uintptr_t>(uc->uc_mcontext.regs[29]);
#else
    (void)uc;
#endif
}

// backtrace() from inside the handler starts with the handler's own frames and the signal
// trampoline; the stack of interest starts at the faulting instruction.
void capture_crash_frames(CrashContext& context) {
    void* raw[CrashContext::kMaxFrames];
    const int n = ::backtrace(raw, CrashContext::kMaxFrames);
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i) {
        if (reinterpret_cast<std::uintptr_t>(raw[i]) == context.pc) first = i;
    }
    int count = 0;
    if (first < 0) {
        // Not found (a raised signal has no faulting instruction of its own): keep what lies
        // beyond this file's frames, behind the context's own pointer.
        if (context.pc) context.frames[count++] = reinterpret_cast<void*>(context.pc);
        first = n < 2 ? n : 2;
    }
    for (int i = first; i < n && count < CrashContext::kMaxFrames; ++i) context.frames[count++] = raw[i];
    context.frame_count = count;
}

void on_crash_signal(int signal, siginfo_t* info, void* machine) {
    // A second fault while reporting (here or on another thread) ends the process at once.
    const bool from_fault = info && info->si_code > 0 && signal != SIGABRT && signal != SIGTRAP;
    if (g_crash_reports_running.fetch_add(1) != 0) {
        pass_crash_signal_on(signal, from_fault);
        return;
    }
    // A crashed process still ends when asked to: a toolkit's handler for these only queues a quit
    // that no loop will read now.
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigset_t ending;
    sigemptyset(&ending);
    for (const int request : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(request, &plain, nullptr);
        sigaddset(&ending, request);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);

    CrashContext& context = g_crash_context;
    context.signal = signal;
    context.code = info ? info->si_code : 0;
    context.fault_address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    context.thread_id = static_cast<unsigned long>(::syscall(SYS_gettid));
    context.machine_context = machine;
    read_crash_pointers(machine, context);
    capture_crash_frames(context);

    if (CrashHandler handler = g_crash_handler.load()) handler(context);

    // The handler that was there before (a sanitizer's, or the default action) ends the
    // process: a real fault meets it again when its instruction runs again.
    pass_crash_signal_on(signal, from_fault);
}

thread_local bool t_crash_stack_ready = false;

void install_handlers() {
    // backtrace() loads the unwinder on first use; do it now, not inside a signal handler.
    void* warm[4];
    (void)::backtrace(warm, 4);
    prepare_thread_crash_stack();
    struct sigaction action = {};
    action.sa_sigaction = on_crash_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof kFaultSignals / sizeof kFaultSignals[0]; ++i)
        ::sigaction(kFaultSignals[i], &action, &g_previous_crash_actions[i]);
}

}  // namespace

CrashHandler set_crash_handler(CrashHandler handler) {
    CrashHandler previous = g_crash_handler.exchange(handler);
    if (!g_crash_handlers_installed.exchange(true)) install_handlers();
    return previous;
}

CrashHandler current_crash_handler() { return g_crash_handler.load(); }

bool prepare_thread_crash_stack() {
    if (t_crash_stack_ready) return true;
    stack_t current = {};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_sp) {
        t_crash_stack_ready = true;  // the thread has one already (a sanitizer's, say)
        return true;
    }
    // Large enough for the handler's formatting and the symbol lookups it makes; kept for the
    // thread's life, as a fault may come at any time.
    const std::size_t size = 256 * 1024;
    void* memory = std::malloc(size);
    if (!memory) return false;
    stack_t stack = {};
    stack.ss_sp = memory;
    stack.ss_size = size;
    if (::sigaltstack(&stack, nullptr) != 0) {
        std::free(memory);
        return false;
    }
    t_crash_stack_ready = true;
    return true;
}

const char* signal_name(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "signal";
    }
}

std::size_t format_registers(const CrashContext& context, char* out, std::size_t capacity) {
    SignalText text(out, capacity);
    const auto* uc = static_cast<const ucontext_t*>(context.machine_context);
    if (!uc) return 0;
#if defined(__x86_64__)
    const auto& g = uc->uc_mcontext.gregs;
    struct Named {
        const char* name;
        int index;
    };
    static const Named rows[][8] = {
        {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI}, {"RDI", REG_RDI}},
        {{"R8", REG_R8},
         {"R9", REG_R9},
         {"R10", REG_R10},
         {"R11", REG_R11},
         {"R12", REG_R12},
         {"R13", REG_R13},
         {"R14", REG_R14},
         {"R15", REG_R15}},
    };
    for (const auto& row : rows) {
        bool first = true;
        for (const Named& r : row) {
            if (!r.name) break;
            if (!first) text.character(' ');
            first = false;
            text.text(r.name).character(':').hex(static_cast<std::uint64_t>(g[r.index]), 16);
        }
        text.text("\r\n");
    }
    text.text("RIP:").hex(static_cast<std::uint64_t>(g[REG_RIP]), 16);
    text.text(" RSP:").hex(static_cast<std::uint64_t>(g[REG_RSP]), 16);
    text.text("  RBP:").hex(static_cast<std::uint64_t>(g[REG_RBP]), 16).text("\r\n");
    const auto segments = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    text.text("CS:").hex(segments & 0xFFFF, 4).text(" GS:").hex((segments >> 16) & 0xFFFF, 4);
    text.text(" FS:").hex((segments >> 32) & 0xFFFF, 4).text("\r\n");
    text.text("Flags:").hex(static_cast<std::uint64_t>(g[REG_EFL]), 8).text("\r\n");
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        text.character('X').decimal(static_cast<std::uint64_t>(i)).character(':');
        text.hex(uc->uc_mcontext.regs[i], 16).text(i % 4 == 3 || i == 30 ? "\r\n" : " ");
    }
    text.text("PC:").hex(uc->uc_mcontext.pc, 16).text(" SP:").hex(uc->uc_mcontext.sp, 16);
    text.text("\r\nFlags:").hex(uc->uc_mcontext.pstate, 8).text("\r\n");
#endif
    return text.size();
}

}  // namespace platform::crash
