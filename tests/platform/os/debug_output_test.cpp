// Debugger output: lines to stderr, or to a sink that tests replace and reset.
#include "platform/os/debug_output.h"

#include "platform/os/thread.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::os {
namespace {

// Follows text from debug_output to its destination: stderr while no sink is set, otherwise the
// sink given last to set_debug_sink, whichever thread writes. The sink outlives a test body, so
// the fixture removes it afterwards; the lambdas here hold references to locals that are gone by
// then.
class DebugOutputTest : public ::testing::Test {
protected:
    void TearDown() override { set_debug_sink(nullptr); }
};

TEST_F(DebugOutputTest, WritesALineToStderrWithoutASink) {
    ::testing::internal::CaptureStderr();
    debug_output("DESTROYED HWND: 1\r\n");
    debug_output("no line end");
    debug_output("");
    // On stderr "\r\n" comes out as one "\n", text without a line end gets one, and empty text
    // still gives a blank line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "DESTROYED HWND: 1\nno line end\n\n");
}

TEST_F(DebugOutputTest, SinkReceivesTheTextAndCanBeReplacedAndReset) {
    std::vector<std::string> first, second;
    EXPECT_FALSE(set_debug_sink([&](const std::string& text) { first.push_back(text); }));
    debug_output("one\r\n");
    const DebugSink previous = set_debug_sink([&](const std::string& text) { second.push_back(text); });
    ASSERT_TRUE(previous);
    debug_output("two");
    Thread other;
    ASSERT_TRUE(other.start([] { debug_output("from a thread"); }));
    other.join();
    // A sink gets the text as passed, with "\r\n" kept.
    EXPECT_EQ(first, std::vector<std::string>{"one\r\n"});
    EXPECT_EQ(second, (std::vector<std::string>{"two", "from a thread"}));

    // A sink may write debug output itself (it then goes to the sink it installed).
    set_debug_sink([&](const std::string& text) {
        // Without stepping aside first, the sink would call itself without end.
        const DebugSink mine = set_debug_sink(nullptr);
        debug_output("nested " + text);
        set_debug_sink(mine);
    });
    ::testing::internal::CaptureStderr();
    debug_output("x");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nested x\n");

    set_debug_sink(nullptr);
    ::testing::internal::CaptureStderr();
    debug_output("back");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "back\n");
}

}  // namespace
}  // namespace platform::os
