// Profiler: nesting, report layout, thresholds, open sections, reset and threads, on a fake clock.
#include "quill/profile/profiler.h"

#include "quill/profile/cpu_clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "support/scoped_variable.h"
#include "support/scratch_folder.h"

namespace {

uint64_t g_now = 0;
uint64_t FakeTicks() { return g_now; }

// The fake clock only moves when a test moves it, so the profiler's own cost reads as 0.
class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 0;
        quill::set_profile_clock(&FakeTicks, 1000);  // one tick = 1 ms
        quill::forget_profile();
        quill::set_profiler_on(true);
    }
    void TearDown() override {
        quill::set_profiler_on(false);
        quill::forget_profile();
        quill::set_profile_clock(nullptr, 0);
    }
    static std::string Report(float threshold) {
        std::ostringstream out;
        quill::write_profile_report(threshold, out);
        return out.str();
    }
};

}  // namespace

TEST_F(ProfilerTest, NestedSectionsReportInTheLayout) {
    {
        quill::ProfileScope frame("frame");
        g_now += 600;
        {
            quill::ProfileScope draw("draw");
            g_now += 300;
        }
        {
            quill::ProfileScope draw("draw");
            g_now += 100;
        }
    }
    EXPECT_EQ(Report(1),
              "Time lost on profile: 0\n"
              "all: 100.00%[100.00]. time: 1.00\n"
              "  frame: 100.00%[40.00]. time: 1.00. n: 1. average: 1000.00\n"
              "    draw: 40.00%. time: 0.40. n: 2. average: 200.00\n");
    // At threshold 0 the calibration sections of the first opening show, 100 of them.
    EXPECT_NE(Report(0).find("    one_profile_time_measure: 0.00%. time: 0.00. n: 100. average: 0.00\n"),
              std::string::npos);
}

TEST_F(ProfilerTest, ThresholdTopLevelAndAlwaysShown) {
    {
        quill::ProfileScope main("main");
        g_now += 995;
        {
            quill::ProfileScope small("small");
            {
                quill::ProfileScope marked("marked", true);
                g_now += 2;
            }
            g_now += 1;
        }
        {
            quill::ProfileScope hidden("hidden");
            g_now += 1;
        }
        {
            quill::ProfileScope top("top", false, true);
            g_now += 1;
        }
    }
    const std::string report = Report(1);
    EXPECT_NE(report.find("\n  main: "), std::string::npos);
    // "small" is under the threshold: its line is left out, but the path to "marked" is walked.
    EXPECT_EQ(report.find("small"), std::string::npos) << report;
    EXPECT_NE(report.find("\n      marked: 0.20%. time: 0.00. n: 1."), std::string::npos) << report;
    EXPECT_EQ(report.find("hidden"), std::string::npos) << report;
    EXPECT_EQ(report.find("top"), std::string::npos) << report;
    const std::string low = Report(0.05f);
    EXPECT_NE(low.find("\n    small: 0.30%[66.67]. time: 0.00. n: 1. average: 3.00\n"), std::string::npos) << low;
    EXPECT_NE(low.find("\n  top: 0.10%. time: 0.00. n: 1. average: 1.00\n"), std::string::npos) << low;
}

TEST_F(ProfilerTest, OpenSectionsCountAndResetRestartsThem) {
    quill::ProfileScope loop("loop");
    g_now += 250;
    EXPECT_NE(Report(1).find("  loop: 100.00%[0.00]. time: 0.25. n: 1."), std::string::npos);
    g_now += 250;
    EXPECT_NE(Report(1).find("  loop: 100.00%[0.00]. time: 0.50. n: 1."), std::string::npos);

    quill::reset_profile();
    g_now += 100;
    EXPECT_NE(Report(1).find("  loop: 100.00%[0.00]. time: 0.10. n: 1."), std::string::npos);
    loop.close();
}

TEST_F(ProfilerTest, EmptyTotalAndThreadsAndFile) {
    { quill::ProfileScope idle("idle"); }
    EXPECT_EQ(Report(0),
              "Time lost on profile: 0\nall: 0.00%[0.00]. time: 0.00\n"
              "  idle: 0.00%[0.00]. time: 0.00. n: 1. average: 0.00\n"
              "    one_profile_time_measure: 0.00%. time: 0.00. n: 100. average: 0.00\n");

    std::thread worker([] {
        quill::ProfileScope work("work");
        g_now += 40;
    });
    worker.join();
    const std::string report = Report(1);
    EXPECT_NE(report.find("Time lost on profile: 0\nall: 100.00%[100.00]. time: 0.04\n  work: "), std::string::npos)
        << report;

    sunvale_test::ScratchFolder folder;
    sunvale_test::ScopedVariable state("XDG_STATE_HOME", folder.root());
    quill::write_profile_report(1);
    EXPECT_NE(sunvale_test::file_bytes(folder.at("sunvale/profile.log"))
                  .find("  work: 100.00%. time: 0.04. n: 1. average: 40.00"),
              std::string::npos)
        << "with the log, not in the current folder";
}

// Off, sections keep nothing (not even the calibration); a section opened while on is timed to its
// close even when the profiler is switched off before it; sections opened after switching on again
// nest under it.
TEST_F(ProfilerTest, SectionsOpenedWhileOffKeepNothing) {
    quill::set_profiler_on(false);
    {
        quill::ProfileScope unseen("unseen");
        g_now += 100;
    }
    EXPECT_EQ(Report(0), "");  // no thread has a tree yet

    quill::set_profiler_on(true);
    {
        quill::ProfileScope frame("frame");
        quill::set_profiler_on(false);
        {
            quill::ProfileScope skipped("skipped");
            g_now += 300;
        }
        quill::set_profiler_on(true);
        {
            quill::ProfileScope inner("inner");
            g_now += 100;
        }
        quill::set_profiler_on(false);
    }
    const std::string report = Report(1);
    EXPECT_NE(report.find("  frame: 100.00%[25.00]. time: 0.40. n: 1. average: 400.00\n"
                          "    inner: 25.00%. time: 0.10. n: 1."),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("unseen"), std::string::npos) << report;
    EXPECT_EQ(report.find("skipped"), std::string::npos) << report;
}
