// The crash report: its first line, the walks, the upload request, and a real fault in a child.
#include "framework/services/crash_reporter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/host/image_host.h"
#include "framework/services/http_transfer.h"
#include "platform/window/instance_lock.h"
#include "support/child_test_process.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace Brio {
namespace {

TEST(CrashReporter, FirstLineNamesTheExceptionByValue) {
    // The code prints in lower-case hex, the address is padded to eight digits, and the thread
    // number is upper-case hex without padding.
    EXPECT_EQ(CrashFirstLine(0xC0000005, 0x401234, 0x1f),
              "Exception: Access Violation (code 0xc0000005) at address 00401234 in thread 1F\r\n");
    // Zero is a code with a name of its own, so it does not fall into the unknown wording that the
    // next case gets.
    EXPECT_EQ(CrashFirstLine(0, 0x10, 2), "Exception: Wait 0 (code 0x0) at address 00000010 in thread 2\r\n");
    EXPECT_EQ(CrashFirstLine(0xE06D7363, 0x10, 2),
              "Unknown exception: (code 0xe06d7363) at address 00000010 in thread 2\r\n");
    // Callers have to check for null before they print the name, since a code outside the table
    // has none.
    EXPECT_EQ(CrashExceptionName(0xFFFFFFFF), nullptr);
}

TEST(CrashReporter, SignalsBecomeExceptionCodes) {
    struct Case {
        int signal, code;
        // The fault address and the stack pointer are compared with each other, so their distance
        // matters and not the values alone.
        std::uintptr_t fault, sp;
        uint32_t expected;
    };
    // The first two rows differ only in the fault address. 0x7ffeff00 lies 0x100 bytes below the
    // stack pointer 0x7fff0000 and gives 0xC00000FD, while 0x10 is nowhere near it and stays an
    // access violation.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0x10, 0x7fff0000, 0xC0000005},
        {SIGSEGV, SEGV_MAPERR, 0x7ffeff00, 0x7fff0000, 0xC00000FD},
        {SIGFPE, FPE_INTDIV, 0, 0, 0xC0000094},
        {SIGFPE, FPE_FLTOVF, 0, 0, 0xC0000091},
        {SIGILL, ILL_ILLOPC, 0, 0, 0xC000001D},
        {SIGBUS, BUS_ADRALN, 0, 0, 0x80000002},
        {SIGTRAP, TRAP_BRKPT, 0, 0, 0x80000003},
        {SIGABRT, 0, 0, 0, 0x40000015},
    };
    for (const Case& c : cases) {
        // The signal and its code are added to a failure because the loop otherwise gives no hint
        // of which row failed.
        EXPECT_EQ(CrashExceptionCode(c.signal, c.code, c.fault, c.sp), c.expected) << c.signal << " " << c.code;
    }
}

TEST(CrashReporter, FramePointerWalkStopsAtWhatItCannotRead) {
    // Two frames on the stack: the first links to the second, whose link points nowhere.
    std::uintptr_t frames[4] = {};
    frames[0] = reinterpret_cast<std::uintptr_t>(&frames[2]);
    frames[1] = 0x1234;
    frames[2] = 16;  // below: not a frame above this one
    frames[3] = 0x5678;
    // The given program counter makes the first line. Following frames[0] makes a second line with
    // the return address 0x1234.
    const std::string walk = FramePointerWalk(0x1000, reinterpret_cast<std::uintptr_t>(&frames[0]));
    EXPECT_EQ(walk.find("0000000000001000  "), 0u) << walk;
    EXPECT_NE(walk.find("\r\n0000000000001234  "), std::string::npos) << walk;
    // The link 16 is lower than the frame that holds it, so the walk ends before the return
    // address next to it is printed. Insisting that links go upward also keeps a looping chain
    // from running on without end.
    EXPECT_EQ(walk.find("5678"), std::string::npos) << walk;

    // A frame pointer that cannot be read ends the walk after the first line, without a fault.
    const std::string bad = FramePointerWalk(0x1000, 8);
    EXPECT_EQ(bad, "0000000000001000  0000000000000008  0000:00000000 \r\n");
}

TEST(CrashReporter, RequestIsAMultipartFormWhoseLengthCountsTheBody) {
    // The explicit length keeps the zero byte and the M. Built from the bare literal, the string
    // would stop after the D, and a request that cuts the demo at a zero byte would pass
    // unnoticed.
    const std::string demo = std::string("D\0M", 3);
    const std::string request = BuildReportRequest("reports.example:8080", "Sun Vale", "1.0", "it froze",
                                                   "Exception at 0001:00000010", "trace", {{"os", "linux"}}, &demo);
    const std::string boundary = "---------------------------7d3e1f30eec";
    // The caller's own fields come first, then the fixed ones in this order, with the demo last. A
    // delimiter is the boundary with two more dashes in front, and the closing one has two more
    // behind as well. The whole text is compared, so moving a field in the builder breaks this
    // test.
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"os\"\r\n\r\nlinux\r\n"
                             "--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"prod\"\r\n\r\nSun Vale\r\n"
                             "--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\n1.0\r\n"
                             "--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"usertext\"\r\n\r\nit froze\r\n"
                             "--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"errortitle\"\r\n\r\nException at "
                             "0001:00000010\r\n"
                             "--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"errortext\"\r\n\r\ntrace\r\n"
                             "--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"kestrel.dmo\"\r\n"
                             "Content-Type: application/octet-stream\r\n\r\n" +
                             demo +
                             "\r\n"
                             "--" +
                             boundary + "--\r\n";
    // The length covers the body alone, from the first delimiter to the last line break, and not
    // the blank line that ends the headers.
    const std::string expected =
        "POST /grande_error.php HTTP/1.1\r\n"
        "Content-Type: multipart/form-data; boundary=" +
        boundary +
        "\r\n"
        "User-Agent: Mozilla/4.0 (compatible; kestrel)\r\n"
        "Host: reports.example:8080\r\n"
        "Content-Length: " +
        std::to_string(body.size()) +
        "\r\n"
        "Connection: close\r\n\r\n" +
        body;
    EXPECT_EQ(request, expected);
}

TEST(CrashReporter, SubmitsTheStoredReportToTheHost) {
    sunvale_test::LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    // The report is held in static members, so what is set here stays for later tests in the same
    // process until it is cleared.
    CrashReporter::mSubmitHost = server.address();
    CrashReporter::mErrorTitle = "Exception at 0001:00000010";
    CrashReporter::mErrorText = "report";
    // More text than is sent: 10000 characters go in and the request carries the first 8191, as
    // the expected request below spells out.
    CrashReporter::mUserText = std::string(10000, 'u');
    EXPECT_EQ(CrashReporter::SubmitReport(false), HTTPTransfer::kResultDone);
    // The two empty strings are the product and the version, which still get their form fields.
    // The null demo pointer leaves the demo part out altogether.
    const std::string expected = BuildReportRequest(server.address(), "", "", std::string(8191, 'u'),
                                                    CrashReporter::mErrorTitle, "report", {}, nullptr);
    EXPECT_EQ(server.request(), expected);

    // With no host there is nowhere to send to, and the result must not be the one for a finished
    // transfer. Clearing the user text also matters to the later demo test, which expects that
    // field to be empty.
    CrashReporter::mSubmitHost.clear();
    CrashReporter::mUserText.clear();
    EXPECT_NE(CrashReporter::SubmitReport(false), HTTPTransfer::kResultDone);
}

// Counts what would have gone to the clipboard.
class ClipboardWatchHost : public ImageHost {
public:
    // Keeps the text in a list in place of copying it, so a test can prove that nothing was sent.
    void CopyToClipboard(const std::string& text) override { copied.push_back(text); }
    std::string GetCrashReportInfo() override { return "Game state: farm"; }
    // Hands back the path of a demo file. It is empty unless a test sets it.
    std::string FinishDemoForCrashReport() override { return demo; }
    std::vector<std::string> copied;
    std::string demo;
};

TEST(CrashReporter, TheReportLeavesThePlayersClipboardAlone) {
    // The process host is a global pointer, and the host below lives on this stack. The old one
    // has to be put back before the function ends, or the pointer would outlive its object.
    ImageHost* before = ImageHost::GetProcessHost();
    ClipboardWatchHost host;
    ImageHost::SetProcessHost(&host);
    platform::crash::CrashContext context;
    context.signal = SIGSEGV;
    const std::string report = CrashReporter::BuildReport(context, nullptr);
    ImageHost::SetProcessHost(before);
    // The line break in the search text checks that the host's own information starts on a fresh
    // line.
    EXPECT_NE(report.find("\r\nGame state: farm"), std::string::npos);
    EXPECT_TRUE(host.copied.empty());
}

TEST(CrashReporter, TheApplicationsDemoGoesWithTheReport) {
    sunvale_test::ScratchFolder folder;
    // The length of 8 is given because the header ends in zero bytes, which a plain literal would
    // lose. The demo must arrive byte for byte.
    const std::string demo = std::string("\x78\xEF\xBE\x42\x02\0\0\0", 8) + "recorded run";
    ImageHost* before = ImageHost::GetProcessHost();
    ClipboardWatchHost host;
    host.demo = folder.put("run.dmo", demo);
    ImageHost::SetProcessHost(&host);
    // Has to run while the host is still installed, because the host supplies the file name. The
    // name is stored, so the submission further down works after the host has been replaced.
    CrashReporter::TakeDemoFromApplication();
    ImageHost::SetProcessHost(before);
    EXPECT_EQ(CrashReporter::mDemoFileName, host.demo);

    sunvale_test::LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    CrashReporter::mSubmitHost = server.address();
    CrashReporter::mErrorTitle = "Exception at 0001:00000010";
    CrashReporter::mErrorText = "report";
    EXPECT_EQ(CrashReporter::SubmitReport(false), HTTPTransfer::kResultDone);
    EXPECT_EQ(server.request(),
              BuildReportRequest(server.address(), "", "", "", CrashReporter::mErrorTitle, "report", {}, &demo));
    // Without this, a later submission in the same process would go to a closed server and try to
    // attach this demo.
    CrashReporter::mSubmitHost.clear();
    CrashReporter::mDemoFileName.clear();
}

TEST(CrashReporter, ReplacesTheCoreFilterWhileInstalled) {
    // The test relies on the reporter being installed before it starts, and leaves it so at the
    // end.
    EXPECT_TRUE(CrashReporter::IsInstalled());
    EXPECT_EQ(platform::crash::current_crash_handler(), &CrashReporter::Filter);
    CrashReporter::Uninstall();
    // Removing the reporter does not leave the process without a handler: a different one, not
    // null, is in force afterwards.
    EXPECT_NE(platform::crash::current_crash_handler(), &CrashReporter::Filter);
    EXPECT_NE(platform::crash::current_crash_handler(), nullptr);
    // Put back for the tests that follow, among them the one whose child process must crash with
    // the reporter in place.
    CrashReporter::Install();
    EXPECT_EQ(platform::crash::current_crash_handler(), &CrashReporter::Filter);
}

TEST(CrashReporter, TheBoxSaysWhatAndWhereInLinesThatFitASmallScreen) {
    std::string report =
        "Exception: Access Violation (code 0xc0000005) at address 555E770E0B41 in thread 6D04\r\n"
        "Module: sun_vale\r\nLogical Address: 0002:002A68A1\r\n\r\n";
    // Forty long stack lines would overflow any small box, so they show whether the text really
    // leaves the stack out.
    for (int frame = 0; frame < 40; ++frame)
        report +=
            "0000555E770E0B41 sun_vale::Farm::Farm(sun_vale::Game&, std::__cxx11::basic_string<char, "
            "std::char_traits<char>, std::allocator<char> > const&)+348\r\n";
    const std::string folder = "/home/a player with a long name/.local/state/sunvale/and/some/more/folders/below";
    const std::string text =
        CrashBoxText("An unexpected error has occurred!", report, folder + "/crash.txt", folder + "/sun_vale.log");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The report's \r\n pairs have become single \n here.
    EXPECT_EQ(text.rfind("An unexpected error has occurred!\n\nException: Access Violation (code 0xc0000005) at", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\nModule: sun_vale\nLogical Address: 0002:002A68A1\n\nThe whole report was written to\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Farm::Farm"), std::string::npos) << "the stack stays in the report";
    std::size_t lines = 0;
    // Takes one line per round. The last line has no break after it, so its end is set to the end
    // of the text, and the next start then lies past the size and stops the loop.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1, ++lines) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        EXPECT_LE(end - start, kCrashBoxColumns) << text.substr(start, end - start);
    }
    EXPECT_LE(lines, 16u) << text;
    // A long path may be broken in the middle, so the breaks are taken out before searching. That
    // is why "crash.txt" and "and" touch in the expected text: only a line break stood between
    // them.
    std::string joined;
    for (char c : text) {
        if (c != '\n') joined += c;
    }
    EXPECT_NE(joined.find(folder + "/crash.txtand to the log," + folder + "/sun_vale.log"), std::string::npos)
        << "the paths survive the wrapping whole: " << text;
}

// Runs only as the child of the test below: it holds the program's lock when it faults.
TEST(CrashReporterChild, FaultsForItsParent) {
    // In an ordinary run of the whole suite the variable is unset, and the test must skip or it
    // would bring the suite down.
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as the crashing process";
    platform::window::InstanceLock lock("CrashReporterTestMutex");
    // The lock must really be held, or the parent's check that it comes free would prove nothing.
    // The write to address 16 then faults, and volatile keeps the compiler from dropping it.
    ASSERT_TRUE(lock.held());
    *reinterpret_cast<volatile int*>(std::uintptr_t{16}) = 1;
}

TEST(CrashReporter, AFaultWritesCrashTxtWithTheLogAndTheLog) {
    // The environment must define XDG_STATE_HOME and HOME, because the result of getenv goes
    // straight into a std::string, which cannot be built from null.
    const std::string written = std::string(std::getenv("XDG_STATE_HOME")) + "/sunvale/crash.txt";
    // Removes a report left by an earlier run, so that the one read below can only come from this
    // child.
    std::filesystem::remove(written);
    const std::string errors = std::string(std::getenv("HOME")) + "/crash_child_errors.txt";
    EXPECT_NE(sunvale_test::run_test_in_child_process("CrashReporterChild.FaultsForItsParent", errors), 0);

    // Without a display the box is said on the error output, short, naming where the report is.
    const std::string said = sunvale_test::file_bytes(errors);
    EXPECT_NE(said.find("[message box] Fatal Error!: An unexpected error has occurred!\n\nException: Access "
                        "Violation (code 0xc0000005)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("crash.txt"), std::string::npos) << said;
    EXPECT_EQ(said.find("RIP:"), std::string::npos) << "the registers stay in the report: " << said;
    // Takes the lock under the name the child used, which works only if it was released when the
    // child died.
    platform::window::InstanceLock again("CrashReporterTestMutex");
    EXPECT_TRUE(again.held()) << "nothing of the crashed process holds the lock";

    EXPECT_FALSE(std::filesystem::exists("crash.txt")) << "never in the folder the program runs in";
    const std::string report = sunvale_test::file_bytes(written);
    EXPECT_EQ(report.rfind("Exception: Access Violation (code 0xc0000005) at address ", 0), 0u) << report;
    // The module is the test program itself, since the faulting write is in its own code.
    EXPECT_NE(report.find("\r\nModule: framework_tests\r\nLogical Address: 0"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nRIP:0"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nLinux Ver: "), std::string::npos) << report;
    EXPECT_EQ(report.back(), '\n');

    std::string log;
    const std::string home = std::getenv("HOME");
    // The logs carry process ids in their names and the child's id is not known here. So the logs
    // of other processes are read together and only this process's own is left out.
    const std::string own = "test-" + std::to_string(::getpid()) + ".log";
    for (const auto& entry : std::filesystem::directory_iterator(home)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("test-", 0) == 0 && name != own) log += sunvale_test::file_bytes(entry.path().string());
    }
    // Times are taken off the lines first, because the search text runs across a line break and
    // has none in it.
    EXPECT_NE(sunvale_test::without_line_times(log).find("Crash report:\nException: Access Violation"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace Brio
