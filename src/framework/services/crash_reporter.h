// The framework's crash reporter: a plain-text report of a fault, written to "crash.txt" and
// the log, shown in a message box, and sent to a report server when one is set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/crash/crash_handler.h"

namespace Brio {

class CrashReporter {
public:
    // Takes faults over from the core library's filter, which comes back at Uninstall. A
    // static object installs it for the whole life of the process.
    static void Install();
    static void Uninstall();
    static bool IsInstalled();

    // The filter: notice to the application, report, "crash.txt", the box (left on the screen by
    // a process of its own, so the fault can end this one at once); then the fault goes on and
    // ends the process.
    static void Filter(const platform::crash::CrashContext& context);

    // The report of a fault, and the title "Exception at %04X:%08X" that goes with it.
    static std::string BuildReport(const platform::crash::CrashContext& context, std::string* errorTitle);

    // Sends the stored report to the submit host and waits for the answer; the transfer's
    // result (see HTTPTransfer). Offers a retry on failure while `askRetry`.
    static int32_t SubmitReport(bool askRetry);

    // Asks the application for the demo that goes with the report (see mDemoFileName).
    static void TakeDemoFromApplication();

    // Settings.
    static bool mShowWindow;
    static bool mAllowSubmit;
    // "host[:port]" of the report server; while empty nothing is ever sent.
    static std::string mSubmitHost;
    static std::u16string mCrashMessage;
    static std::u16string mSubmitMessage;
    static std::u16string mConnectionFailedMessage;

    // The report being handled.
    static std::string mErrorTitle;
    static std::string mErrorText;
    static std::string mUserText;
    // The demo file sent with the report; empty when none goes.
    static std::string mDemoFileName;
};

// Windows-style exception codes for a fault's signal, and the table's name of a code (null
// when the table has none).
uint32_t CrashExceptionCode(int signal, int code, std::uintptr_t faultAddress, std::uintptr_t stackPointer);
const char* CrashExceptionName(uint32_t code);

// The report's first line: "Exception: <name> (code 0x<code>) at address <pc> in thread <id>"
// or "Unknown exception: ..." for a code outside the table; ends with "\r\n".
std::string CrashFirstLine(uint32_t code, std::uintptr_t address, unsigned long threadId);

// What the crash box says, in lines of at most kCrashBoxColumns characters so that the box fits
// a small screen: the message, the report's first lines (the exception, module and address) and
// where the whole report went.
constexpr std::size_t kCrashBoxColumns = 96;
std::string CrashBoxText(const std::string& message, const std::string& report, const std::string& reportPath,
                         const std::string& logPath);

// The frame-pointer walk used when the unwinder gives nothing: one line per frame, reading the
// saved frame pointer and return address only where both can be read.
std::string FramePointerWalk(std::uintptr_t pc, std::uintptr_t frame, int maxFrames = 512);

// The whole HTTP request that uploads a report as a multipart form to "/grande_error.php".
std::string BuildReportRequest(const std::string& host, const std::string& product, const std::string& version,
                               const std::string& userText, const std::string& errorTitle, const std::string& errorText,
                               const std::map<std::string, std::string>& extraFields, const std::string* demoFile);

}  // namespace Brio
