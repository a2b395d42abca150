// Starting programs: arguments reach them uninterpreted, exit codes, and the joined command line.
#include "platform/os/process.h"

#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "support/scratch_folder.h"

#include <cerrno>

namespace platform::os {
namespace {

using ProcessTest = sunvale_test::ScratchFolderTest;

// Runs small system programs and judges them by their exit codes and by the files they leave in
// the scratch folder. run_program waits and returns the exit code, or -1 when nothing could be
// started, while start_program only tells whether the start worked. The last test checks the
// quoting of the joined command line, including that of the test program itself.
TEST_F(ProcessTest, ArgumentsReachTheProgramUninterpreted) {
    // A shell would split this at the semicolon, run both touch commands and write to "e". Passed
    // as one argument, it makes a single file with this whole name.
    const std::string name = "a;b $(touch pwned) `touch pwned2` | c && d > e *";
    const std::string before = current_folder();
    // touch gets relative names, so the files land in the current folder, which belongs to the
    // whole process and is put back at the end.
    ASSERT_TRUE(set_current_folder(root()));
    EXPECT_EQ(run_program({"touch", name}), 0);
    std::vector<std::string> argv{"touch", "--", "quote'\"s", "new\nline"};
    EXPECT_EQ(run_program(argv), 0);
    EXPECT_TRUE(file_exists(at(name)));
    EXPECT_TRUE(file_exists(at("quote'\"s")));
    EXPECT_TRUE(file_exists(at("new\nline")));
    EXPECT_FALSE(file_exists(at("pwned")));
    EXPECT_FALSE(file_exists(at("pwned2")));
    EXPECT_FALSE(file_exists(at("e")));
    ASSERT_TRUE(set_current_folder(before));
}

TEST_F(ProcessTest, ExitCodesAndFailuresToStart) {
    EXPECT_EQ(run_program({"true"}), 0);
    EXPECT_EQ(run_program({"false"}), 1);
    EXPECT_EQ(run_program({"no-such-program-sunvale"}), -1);
    EXPECT_EQ(last_error(), ENOENT);
    EXPECT_EQ(run_program({}), -1);

    EXPECT_TRUE(start_program({"true"}));
    // A missing program is reported by the start itself, although nobody waits for the program to
    // end.
    EXPECT_FALSE(start_program({"no-such-program-sunvale"}));
    EXPECT_FALSE(shell_open("--help"));  // would be an option of the opener
    EXPECT_EQ(last_error(), EINVAL);
    EXPECT_FALSE(shell_open(""));
}

TEST(CommandLine, JoinsArgumentsAsWindowsHandsThemOver) {
    // The program is quoted even without spaces; other arguments only when empty or holding a
    // space or tab.
    EXPECT_EQ(join_command_line({"/opt/sun vale/sun_vale", "-play", "-demofile=my demo.dmo", "", "a\tb"}),
              "\"/opt/sun vale/sun_vale\" -play \"-demofile=my demo.dmo\" \"\" \"a\tb\"");
    EXPECT_EQ(join_command_line({"game"}), "\"game\"");
    EXPECT_EQ(join_command_line({}), "");

    // This process: the program in quotes first.
    const std::string line = command_line();
    ASSERT_GT(line.size(), 2u);
    ASSERT_EQ(line[0], '"');
    const std::size_t end = line.find('"', 1);
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(line.substr(1, end - 1).find("platform_tests"), std::string::npos) << line;
}

}  // namespace
}  // namespace platform::os
