// Without a display a message box must answer its default button at once and log its text.
#include "platform/window/message_box.h"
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
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(message_box(nullptr, "Body \xC6", "Caption", c.style), c.answer);
        std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("Caption"), std::string::npos);
        EXPECT_NE(logged.find("Body \xD0\x96"), std::string::npos) << logged;  // UTF-8 on the terminal
        EXPECT_EQ(default_answer(c.style), c.answer);
    }
}

}  // namespace
}  // namespace platform::window
