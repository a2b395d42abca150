// System information, debug output, the leak report and the dormant live tuning.
#include "framework/services/diagnostics.h"

#include <gtest/gtest.h>

#include "framework/services/leak_report.h"
#include "framework/services/mod_values.h"
#include "platform/os/debug_output.h"
#include "support/scratch_folder.h"

namespace Brio {
namespace {

TEST(Diagnostics, SystemInfoTextFromUnameAndProc) {
    const std::string cpu = "processor\t: 0\nmodel name\t: Test CPU @ 3.00GHz\nflags\t: fpu\n";
    // The kB figure is divided by 1024: 16384000 / 1024 = 16000 MB. MemFree must not be picked up
    // in its place.
    const std::string mem = "MemTotal:       16384000 kB\nMemFree:  1 kB\n";
    EXPECT_EQ(BuildSystemInfoText("6.1.0", "#1 SMP", "x86_64", cpu, mem),
              "Linux Ver: 6.1.0 #1 SMP x86_64\r\nCPU: Test CPU @ 3.00GHz\r\nMemory: 16000 MB\r\n");
    // With no processor or memory text, those lines are left out and not printed empty.
    EXPECT_EQ(BuildSystemInfoText("6.1.0", "#1", "aarch64", "", ""), "Linux Ver: 6.1.0 #1 aarch64\r\n");
    // The rest depends on the machine, so only the start is checked.
    EXPECT_EQ(GetSystemInfoText().rfind("Linux Ver: ", 0), 0u);
}

class DiagnosticsOutput : public sunvale_test::ScratchFolderTest {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to restore the old one before the
        // fixture is destroyed.
        previous_ = platform::os::set_debug_sink([this](const std::string& text) { output += text; });
    }
    void TearDown() override { platform::os::set_debug_sink(previous_); }
    std::string output;
    platform::os::DebugSink previous_;
};

TEST_F(DiagnosticsOutput, DebugPrintFormatsWideText) {
    // The format is wide, yet %s takes a narrow string.
    DebugPrint(u"%d apples and %s\n", 3, "pears");
    EXPECT_EQ(output, "3 apples and pears\n");
}

TEST_F(DiagnosticsOutput, LeakReportListsEachAllocationAndTheTotal) {
    int a = 0, b = 0;
    // The addresses serve only as keys. The sizes are made up and unrelated to the ints.
    TrackAllocation(&a, 1, "farm.cpp", 10);
    TrackAllocation(&b, 2050, "barn.cpp", 20);
    const std::string path = at("mem_leaks.txt");
    WriteLeakReport(path);
    // Tracking outlasts the test, so entries left here would show up in later reports with
    // addresses of dead locals.
    UntrackAllocation(&a);
    UntrackAllocation(&b);

    const std::string report = sunvale_test::file_bytes(path);
    EXPECT_EQ(report.rfind("Memory Leak Report for ", 0), 0u);
    // One byte gets the singular, and the total of 1 + 2050 = 2051 bytes is shown as 2KB.
    EXPECT_NE(report.find("\nfarm.cpp(10) : Leak 1 byte\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nbarn.cpp(20) : Leak 2050 bytes\n"), std::string::npos) << report;
    EXPECT_NE(report.find("-----------------------------------------------------------\n"
                          "Total Unfreed: 2051 bytes (2KB)\n\n"),
              std::string::npos)
        << report;
    EXPECT_NE(output.find("Leak 1 byte\n"), std::string::npos);
    // Tracking and writing work when called directly, even though the report is not enabled.
    EXPECT_FALSE(IsLeakReportEnabled());
}

TEST_F(DiagnosticsOutput, ReparseWithoutTunablesWarnsWithNone) {
    // Relies on no tunable value being registered in this program, so there is no file to parse
    // and the result is false.
    EXPECT_FALSE(ReparseModValues());
    EXPECT_NE(output.find("MODVAL WARNING!"), std::string::npos) << output;
    EXPECT_NE(output.find("WARNING: No file changes detected.  Files parsed: \r\n  none"), std::string::npos) << output;
}

}  // namespace
}  // namespace Brio
