// The crash report: fault, module and logical address, stack, registers, system and
// application; "crash.txt", the log, the box, and the optional upload.
#include "framework/services/crash_reporter.h"

#include <cxxabi.h>
#include <signal.h>

#include <cstdlib>
#include <mutex>

#include "framework/host/image_host.h"
#include "framework/services/diagnostics.h"
#include "framework/services/http_transfer.h"
#include "framework/services/text_utils.h"
#include "platform/crash/code_address.h"
#include "platform/crash/signal_text.h"
#include "platform/os/file.h"
#include "platform/os/safe_save.h"
#include "platform/os/special_folders.h"
#include "platform/window/message_box.h"
#include "quill/crash_dump.h"
#include "quill/log/log_stream.h"

namespace Brio {

// Turns a fatal signal into a text report, keeps it on disk and in the log, and then tells the
// player or sends it to a server. A static installer hooks Filter in at program start and unhooks
// it at exit. On a crash Filter calls BuildReport, stores title and text in the static members,
// writes the log and crash.txt, and asks the application for its demo. Only then does it show a
// box, and SubmitReport later reads those same members, so it depends on Filter having filled
// them.
bool CrashReporter::mShowWindow = true;
bool CrashReporter::mAllowSubmit = true;
// Empty by default, which turns sending off: Filter then shows the plain box, and SubmitReport
// returns before it builds a request.
std::string CrashReporter::mSubmitHost;
std::u16string CrashReporter::mCrashMessage = u"An unexpected error has occurred!";
std::u16string CrashReporter::mSubmitMessage =
    u"Please help out by providing as much information as you can about this crash.";
std::u16string CrashReporter::mConnectionFailedMessage = u"Failed to connect to server.";
// Title and text of the latest crash, set by Filter and put into the request by SubmitReport.
std::string CrashReporter::mErrorTitle;
std::string CrashReporter::mErrorText;
std::string CrashReporter::mUserText;
std::string CrashReporter::mDemoFileName;

namespace {

// One code and its display name. The entry with code 0xFFFFFFFF ends the table, so new entries
// must go before it.
struct CrashExceptionEntry {
    uint32_t code;
    const char* name;
};

// Searched in this order, by value; ends at 0xFFFFFFFF.
const CrashExceptionEntry kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
    {0xFFFFFFFF, nullptr},
};

// What Windows raises for abort(); not in the table, so it reads as an unknown exception.
constexpr uint32_t kFatalAppExit = 0x40000015;

// Gives the address as segment and offset within its module, so segment 1 and offset 0x2A40 read
// "0001:00002A40". An address outside any module gives all zeros. The module name is optional, and
// is set to an empty string when no path is known.
std::string crash_logical_address(std::uintptr_t address, std::string* module) {
    platform::crash::CodeAddress where;
    platform::crash::describe_code_address(address, where);
    if (module) *module = where.module_path[0] ? platform::crash::bare_file_name(where.module_path) : "";
    if (!where.in_module) return "0000:00000000";
    return FormatString("%04X:%08llX", where.segment, static_cast<unsigned long long>(where.offset));
}

// Falls back to the raw name when demangling fails, as it does for plain C symbols. The demangler
// allocates its result with malloc, so it is copied into the string first and then freed; freeing
// null does nothing.
std::string crash_demangled(const char* name) {
    int status = -1;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && plain ? plain : name;
    std::free(plain);
    return text;
}

// The unwinder's frames: the symbol and displacement where the module exports one, else the
// logical address and the module.
std::string crash_symbol_walk(const platform::crash::CrashContext& context) {
    std::string text;
    for (int i = 0; i < context.frame_count; ++i) {
        const auto pc = reinterpret_cast<std::uintptr_t>(context.frames[i]);
        // Null frames are skipped without a line. If no frame yields a line the text stays empty,
        // which is what makes BuildReport try the frame pointers instead.
        if (pc == 0) continue;
        platform::crash::CodeAddress where;
        platform::crash::describe_code_address(pc, where);
        if (where.has_symbol) {
            text += FormatString("%016llX %s+%llX\r\n", static_cast<unsigned long long>(pc),
                                 crash_demangled(where.symbol).c_str(),
                                 static_cast<unsigned long long>(where.displacement));
        } else {
            std::string module;
            const std::string logical = crash_logical_address(pc, &module);
            text +=
                FormatString("%016llX %s %s\r\n", static_cast<unsigned long long>(pc), logical.c_str(), module.c_str());
        }
    }
    return text;
}

void write_crash_report_to_log(const std::string& report) {
    quill::LogStream* stream = quill::default_log_stream();
    // Only tries the lock and goes on either way: the thread holding it may never run again after
    // the crash, and waiting would hang the report. Because the mutex is recursive, a thread that
    // crashed while logging can take it again.
    std::unique_lock<std::recursive_mutex> held(stream->buffer()->lock(), std::try_to_lock);
    stream->buffer()->start_record(nullptr, 2, 0);
    std::string text;
    text.reserve(report.size());
    for (char c : report) {
        // The report ends its lines with "\r\n" for the file; the log gets plain "\n".
        if (c != '\r') text += c;
    }
    *stream << "\nCrash report:\n" << text << "\n" << std::flush;
}

// A demo larger than this is not sent.
constexpr int64_t kMaxCrashDemoBytes = 64 << 20;

bool read_crash_demo(const std::string& path, std::string& bytes) {
    platform::os::File file;
    if (!file.open(path, platform::os::FileAccess::read, platform::os::FileCreation::open_existing,
                   platform::os::FileKinds::regular_only))
        return false;
    const int64_t size = file.size();
    // Checked before the resize, so a failed size query or a huge file never turns into an
    // allocation.
    if (size < 0 || size > kMaxCrashDemoBytes) return false;
    bytes.resize(static_cast<size_t>(size));
    // An empty demo counts as read, while a short read counts as failure. On failure the bytes may
    // hold partial data, so the caller has to go by the result.
    return size == 0 || file.read(bytes.data(), bytes.size()) == size;
}

quill::CrashFilter g_previous_filter = nullptr;
bool g_crash_reporter_installed = false;

struct CrashReporterInstaller {
    CrashReporterInstaller() { CrashReporter::Install(); }
    ~CrashReporterInstaller() { CrashReporter::Uninstall(); }
};
// Must stay below the static members of CrashReporter. Statics in one source file are built in
// order of definition and destroyed in reverse, so the strings Filter uses exist before it is
// installed and outlive its removal.
CrashReporterInstaller g_crash_reporter_installer;

}  // namespace

// Maps a POSIX signal and its si_code to the Windows exception code used for the name table.
// Signals without a case of their own, SIGABRT among them, become kFatalAppExit.
uint32_t CrashExceptionCode(int signal, int code, std::uintptr_t faultAddress, std::uintptr_t stackPointer) {
    switch (signal) {
    case SIGSEGV:
        // A fault just below the stack pointer is the stack running out.
        if (stackPointer != 0 && faultAddress + 65536 >= stackPointer && faultAddress <= stackPointer + 4096)
            return 0xC00000FD;
        // With the stack pointer at 0x70000000, faults from 0x6FFF0000 to 0x70001000 count as
        // stack overflow; others, and those with an unknown (zero) stack pointer, end up here.
        return 0xC0000005;
    case SIGBUS: return code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL: return code == ILL_PRVOPC ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTSUB: return 0xC000008C;
        // Also covers FPE_FLTINV, the invalid floating-point operation itself.
        default: return 0xC0000090;
        }
    case SIGTRAP: return code == TRAP_TRACE ? 0x80000004 : 0x80000003;
    default: return kFatalAppExit;
    }
}

// Linear search that gives null for a code not listed. Zero is a real entry, so it can't serve as
// a "no exception" value here.
const char* CrashExceptionName(uint32_t code) {
    for (const CrashExceptionEntry* entry = kExceptionNames; entry->code != 0xFFFFFFFF; ++entry) {
        if (entry->code == code) return entry->name;
    }
    return nullptr;
}

// Code 0xC0000005 at 0x401000 in thread 0x1A gives "Exception: Access Violation (code 0xc0000005)
// at address 00401000 in thread 1A". The 8 digits are a minimum, so 64-bit addresses print in
// full.
std::string CrashFirstLine(uint32_t code, std::uintptr_t address, unsigned long threadId) {
    if (const char* name = CrashExceptionName(code)) {
        return FormatString("Exception: %s (code 0x%x) at address %08llX in thread %lX\r\n", name, code,
                            static_cast<unsigned long long>(address), threadId);
    }
    return FormatString("Unknown exception: (code 0x%x) at address %08llX in thread %lX\r\n", code,
                        static_cast<unsigned long long>(address), threadId);
}

namespace {

// Adds `line` to `text` in pieces of at most kCrashBoxColumns, each cut after the last of the
// `breaks` characters in it (a path is cut after a slash only, its blanks being its own).
void add_crash_box_line(std::string& text, std::string line, const char* breaks = " /") {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    while (line.size() > kCrashBoxColumns) {
        std::size_t cut = line.find_last_of(breaks, kCrashBoxColumns - 1);
        // The break character stays with the piece before it. A break at position 0 is treated
        // like none at all, and the line is then cut at the full width, so a long word or file
        // name still gets split. At a width of 10, "hello big world" would become "hello big" and
        // "world".
        cut = cut == std::string::npos || cut == 0 ? kCrashBoxColumns : cut + 1;
        std::string piece = line.substr(0, cut);
        if (piece.back() == ' ') piece.pop_back();
        text += piece + "\n";
        line.erase(0, cut);
    }
    text += line + "\n";
}

}  // namespace

std::string CrashBoxText(const std::string& message, const std::string& report, const std::string& reportPath,
                         const std::string& logPath) {
    std::string text;
    std::size_t start = 0;
    // Each line of the message is wrapped on its own, so its line breaks survive; the text after
    // the last one is added below the loop.
    for (std::size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1)
        add_crash_box_line(text, message.substr(start, end - start));
    add_crash_box_line(text, message.substr(start));
    text += "\n";
    // The report's head: the exception, its module and its address, up to the first empty line.
    start = 0;
    for (int lines = 0; lines < 3 && start < report.size(); ++lines) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string line = report.substr(start, end - start);
        // Removed before the empty test, because the blank line that ends the head is "\r\n" and
        // would otherwise not look empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        add_crash_box_line(text, line);
        start = end + 1;
    }
    text += "\n";
    text += "The whole report was written to\n";
    add_crash_box_line(text, reportPath, "/");
    if (!logPath.empty()) {
        text += "and to the log,\n";
        add_crash_box_line(text, logPath, "/");
    }
    // Each added line ends with a newline; the last one is dropped so that callers can append
    // their own spacing.
    text.pop_back();
    return text;
}

// Follows the chain of saved frame pointers from the given frame. The line for the current pc is
// written before memory is touched, so even a broken frame pointer yields one line as long as
// maxFrames is above 0.
std::string FramePointerWalk(std::uintptr_t pc, std::uintptr_t frame, int maxFrames) {
    std::string text;
    for (int i = 0; i < maxFrames; ++i) {
        std::string module;
        const std::string logical = crash_logical_address(pc, &module);
        text += FormatString("%016llX  %016llX  %s %s\r\n", static_cast<unsigned long long>(pc),
                             static_cast<unsigned long long>(frame), logical.c_str(), module.c_str());
        // The saved frame pointer, and the return address above it, read only where readable.
        std::uintptr_t saved[2];
        if (frame % sizeof(std::uintptr_t) != 0 ||
            !platform::crash::safe_read(saved, reinterpret_cast<const void*>(frame), sizeof saved))
            break;
        const std::uintptr_t next = saved[0];
        // The stack grows downward, so a caller's frame must lie at a higher address. Insisting on
        // that also keeps a corrupt chain from looping.
        if (next % sizeof(std::uintptr_t) != 0 || next <= frame) break;
        std::uintptr_t probe[2];
        // Probes the next record before moving to it, so a return address is listed only when the
        // frame that goes with it can be read.
        if (!platform::crash::safe_read(probe, reinterpret_cast<const void*>(next), sizeof probe)) break;
        pc = saved[1];
        frame = next;
    }
    return text;
}

// Builds the report without writing or showing it. The exception, module and address lines must
// come first and be followed by an empty line, since CrashBoxText takes its summary from there.
std::string CrashReporter::BuildReport(const platform::crash::CrashContext& context, std::string* errorTitle) {
    const uint32_t code = CrashExceptionCode(context.signal, context.code, context.fault_address, context.sp);
    std::string report = CrashFirstLine(code, context.pc, context.thread_id);
    std::string module;
    const std::string logical = crash_logical_address(context.pc, &module);
    report += "Module: " + module + "\r\n";
    report += "Logical Address: " + logical + "\r\n\r\n";
    if (errorTitle) *errorTitle = "Exception at " + logical;

    std::string stack = crash_symbol_walk(context);
    // Fallback for a context whose frames gave no text; it starts from the registers saved at the
    // fault.
    if (stack.empty()) stack = FramePointerWalk(context.pc, context.fp);
    report += stack + "\r\n";

    char registers[2048];
    report.append(registers, platform::crash::format_registers(context, registers, sizeof registers));
    report += "\r\n";
    report += GetSystemInfoText();
    if (ImageHost* host = ImageHost::GetProcessHost()) {
        const std::string info = host->GetCrashReportInfo();
        if (!info.empty()) report += "\r\n" + info;
        // The report never replaces what the player has on the clipboard.
    }
    return report;
}

// The order matters: the log and crash.txt are written before the demo is asked for and before any
// box opens, so a failure in those later steps still leaves the report behind.
void CrashReporter::Filter(const platform::crash::CrashContext& context) {
    ImageHost* host = ImageHost::GetProcessHost();
    if (host) host->CrashNotice();
    mErrorText = BuildReport(context, &mErrorTitle);
    write_crash_report_to_log(mErrorText);
    const std::string file = mErrorText + "\n";
    // With the log, never into the content the program runs in.
    const std::string path = platform::os::program_file_in(platform::os::SpecialFolder::state, "crash.txt");
    platform::os::save_file(path, file.data(), file.size());
    // Comes before the window check, so the application gets to finish its demo even when no box
    // is shown.
    TakeDemoFromApplication();
    // Without the window nothing is sent from here either, since sending depends on the player's
    // answer.
    if (!mShowWindow) return;

    using namespace platform::window;
    const quill::LogStream* log = quill::built_default_log_stream();
    const std::string message =
        CrashBoxText(WideToNarrow(mCrashMessage), mErrorText, path, log ? log->buffer()->opened_path() : std::string());
    if (mAllowSubmit && !mSubmitHost.empty() && host) {
        // Yes sends the report, No closes: the answer is needed here, so this box is this process's.
        const std::string ask = message + "\n\n" + WideToNarrow(mSubmitMessage) + "\n\nSend Report?";
        if (message_box(nullptr, ask, "Fatal Error!", box_style::YesNo | box_style::IconError) == box_answer::Yes)
            SubmitReport(true);
        return;
    }
    // The window, the lock and the rest go with this process; the box stays for the player.
    message_box_in_new_process(message, "Fatal Error!", box_style::Ok | box_style::IconError);
}

void CrashReporter::TakeDemoFromApplication() {
    ImageHost* host = ImageHost::GetProcessHost();
    // Without a host the name is emptied, so a demo from an earlier call is not sent by mistake.
    mDemoFileName = host ? host->FinishDemoForCrashReport() : std::string();
}

int32_t CrashReporter::SubmitReport(bool askRetry) {
    // No host name means nothing to connect to, so this reports a failed lookup without asking for
    // a retry.
    if (mSubmitHost.empty()) return HTTPTransfer::kResultResolveFailed;
    ImageHost* host = ImageHost::GetProcessHost();
    const std::string product = host ? host->GetProductName() : std::string();
    const std::string version = host ? host->GetProductVersion() : std::string();
    const auto fields = host ? host->GetCrashReportFields() : std::map<std::string, std::string>();
    std::string demo;
    // A demo that is missing, too large or not fully read is left out, and the report goes without
    // it.
    const bool withDemo = !mDemoFileName.empty() && read_crash_demo(mDemoFileName, demo);
    // Built once before the loop, so each retry sends identical bytes. The user's text is cut to
    // its first 8191 bytes.
    const std::string request = BuildReportRequest(mSubmitHost, product, version, mUserText.substr(0, 8191),
                                                   mErrorTitle, mErrorText, fields, withDemo ? &demo : nullptr);
    static HTTPTransfer transfer;
    for (;;) {
        transfer.SendRequest(mSubmitHost, request);
        transfer.WaitForCompletion();
        transfer.UpdateStatus();
        const int32_t result = transfer.GetResult();
        // Success and cancellation end the loop, and so does any failure when the caller doesn't
        // want the player asked.
        if (result == HTTPTransfer::kResultDone || result == HTTPTransfer::kResultCancelled || !askRetry) return result;
        // Clears the failed attempt before the question, so the transfer is reset whether or not
        // the player retries.
        transfer.Reset();
        using namespace platform::window;
        if (message_box(nullptr, WideToNarrow(mConnectionFailedMessage), "Connection Failed",
                        box_style::RetryCancel | box_style::IconError) != box_answer::Retry)
            return result;
    }
}

// Builds a complete HTTP POST with a multipart/form-data body: the application's fields in name
// order, the five fixed fields, then the demo if there is one. A null demoFile omits that part,
// while an empty string still sends an empty one.
std::string BuildReportRequest(const std::string& host, const std::string& product, const std::string& version,
                               const std::string& userText, const std::string& errorTitle, const std::string& errorText,
                               const std::map<std::string, std::string>& extraFields, const std::string* demoFile) {
    const std::string boundary = "---------------------------7d3e1f30eec";
    std::string body;
    for (const auto& [name, value] : extraFields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    // Holds pointers, so the long error text isn't copied just to be looped over.
    const std::pair<const char*, const std::string*> fixed[] = {
        {"prod", &product},          {"version", &version},     {"usertext", &userText},
        {"errortitle", &errorTitle}, {"errortext", &errorText},
    };
    for (const auto& [name, value] : fixed) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + *value + "\r\n";
    }
    if (demoFile) {
        body += "--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"kestrel.dmo\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" +
                *demoFile + "\r\n";
    }
    // The final delimiter has two extra dashes at its end. Each delimiter in the body also starts
    // with two dashes that the boundary in the header doesn't have.
    body += "--" + boundary + "--\r\n";
    // The headers come last because Content-Length needs the finished body, including the closing
    // delimiter.
    return "POST /grande_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + boundary +
           "\r\nUser-Agent: Mozilla/4.0 (compatible; kestrel)\r\nHost: " + host +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void CrashReporter::Install() {
    // A second call must do nothing: it would record Filter as its own predecessor, and Uninstall
    // would then put Filter back.
    if (g_crash_reporter_installed) return;
    g_previous_filter = quill::install_crash_filter(Filter);
    // Installed before the core library's static filter: that one is what Uninstall restores.
    if (!g_previous_filter) g_previous_filter = quill::crash_filter;
    g_crash_reporter_installed = true;
}

void CrashReporter::Uninstall() {
    if (!g_crash_reporter_installed) return;
    // Hands crashes back to the filter saved by Install. Clearing the flag afterwards allows
    // another Install.
    quill::install_crash_filter(g_previous_filter);
    g_crash_reporter_installed = false;
}

bool CrashReporter::IsInstalled() { return g_crash_reporter_installed; }

}  // namespace Brio
