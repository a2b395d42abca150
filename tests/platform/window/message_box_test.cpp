// Without a display a message box must answer its default button at once and log its text.
#include "platform/window/message_box.h"
#include "platform/os/debug_output.h"
#include "platform/window/main_window.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include "window_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

TEST(MessageBox, ABoxLeftBehindIsShownByANewProcessOfTheProgram) {
    // Headless, the new process writes the box to its standard error, which is this one's.
    const std::string written = std::string(std::getenv("HOME")) + "/box_process.txt";
    const int saved = ::dup(2);
    const int file = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, 2);
    ::close(file);
    const int child = start_message_box_process("Line one\nLine two \xC6", "Fatal Error!", box_style::IconError);
    ::dup2(saved, 2);
    ::close(saved);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the box ended the process before its tests could run";
    std::ifstream in(written, std::ios::binary);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(shown, "[message box] Fatal Error!: Line one\nLine two \xD0\x96\n") << "as UTF-8 on the terminal";

    // Without a display no process is needed: the text goes out from here.
    std::string logged;
    os::DebugSink previous = os::set_debug_sink([&](const std::string& text) { logged += text; });
    message_box_in_new_process("Body", "Caption", box_style::Ok);
    os::set_debug_sink(previous);
    EXPECT_EQ(logged, "[message box] Caption: Body\n");
}

using MessageBoxOwner = testing::VideoFixture;

// A box asked for without an owner (as most of the game's are) stands over the main window, which
// is the business of the thread that made it: another thread's box has none.
TEST_F(MessageBoxOwner, ABoxWithoutOwnerTakesTheMainWindowOnItsThread) {
    WindowOptions options;
    const auto main = Window::create(options);
    const auto other = Window::create(options);
    ASSERT_TRUE(main && other) << video_error();
    EXPECT_EQ(message_box_owner(nullptr), nullptr) << "no main window yet";
    set_main_window(main.get());
    EXPECT_EQ(message_box_owner(nullptr), main.get());
    EXPECT_EQ(message_box_owner(other.get()), other.get()) << "the owner given wins";
    Window* from_worker = main.get();
    std::thread([&] { from_worker = message_box_owner(nullptr); }).join();
    EXPECT_EQ(from_worker, nullptr);
    set_main_window(nullptr);
    EXPECT_EQ(message_box_owner(nullptr), nullptr);
}

}  // namespace
}  // namespace platform::window
