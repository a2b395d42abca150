// Without a display a message box must answer its default button at once and log its text.
#include "platform/window/message_box.h"
#include "platform/os/debug_output.h"
#include "platform/window/video.h"

#include <gtest/gtest.h>

namespace platform::window {
namespace {

TEST(MessageBox, HeadlessAnswersTheDefaultButtonAndLogsTheText) {
    ASSERT_FALSE(display_available());  // the test main selects the dummy driver
    struct Case {
        unsigned style;
        int answer;
    };
    const Case cases[] = {
        {box_style::Ok | box_style::IconError, box_answer::Ok},
        {box_style::OkCancel, box_answer::Ok},
        {box_style::OkCancel | box_style::DefaultButton2, box_answer::Cancel},
        {box_style::YesNo | box_style::IconQuestion, box_answer::Yes},
        {box_style::YesNo | box_style::DefaultButton2, box_answer::No},
        {box_style::RetryCancel, box_answer::Retry},
        {box_style::AbortRetryIgnore | box_style::DefaultButton2, box_answer::Retry},
        {box_style::YesNoCancel | box_style::DefaultButton3, box_answer::Cancel},
        {box_style::Ok | box_style::DefaultButton3, box_answer::Ok},  // no third button: the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        std::string logged;
        os::DebugSink previous = os::set_debug_sink([&](const std::string& text) { logged += text; });
        int answer = message_box(nullptr, "Body \xC6", "Caption", c.style);
        os::set_debug_sink(previous);
        EXPECT_EQ(answer, c.answer);
        EXPECT_NE(logged.find("Caption"), std::string::npos);
        EXPECT_NE(logged.find("Body \xC6"), std::string::npos) << logged;
        EXPECT_EQ(default_answer(c.style), c.answer);
    }
}

}  // namespace
}  // namespace platform::window
