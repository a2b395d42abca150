// The core library's crash filter: the call stack in the log and the dump file, also from a
// real fault in a child process.
#include "quill/crash_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/child_test_process.h"
#include "support/scratch_folder.h"

namespace quill {
namespace {

// Feeds made-up crash contexts to the call stack writer and the dump writer and checks their text,
// then lets a child process crash for real and reads the log and dump it leaves. Parent and child
// meet through the HOME folder: the child writes its dump there under a fixed name, and its log is
// told from the parent's by the process id in the file name.
platform::crash::CrashContext context_with_frames(int count) {
    platform::crash::CrashContext context;
    context.signal = SIGSEGV;
    context.code = 1;
    context.fault_address = 16;
    // An exported function's own address, so a frame resolves to a name with offset 0. The count
    // must not go beyond kMaxFrames.
    for (int i = 0; i < count; ++i) context.frames[i] = reinterpret_cast<void*>(&std::abort);
    context.frame_count = count;
    return context;
}

// Moves on by one character after each hit, so overlapping matches count too.
std::size_t call_stack_count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(CallStack, NamesFramesSkipsNullsAndStopsAt512) {
    auto context = context_with_frames(3);
    context.frames[1] = nullptr;
    // Address 0x10 lies in no loaded module, so the frame has no name and is written as a bare
    // 16-digit number.
    context.frames[2] = reinterpret_cast<void*>(std::uintptr_t{0x10});
    std::ostringstream out;
    CallStack(context).write(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("\nCallStack:\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("abort+0x0();"), std::string::npos) << text;
    EXPECT_NE(text.find("0x0000000000000010();"), std::string::npos) << text;
    // Of three frames the null one is left out, which makes two.
    EXPECT_EQ(call_stack_count_of(text, "();"), 2u);

    auto deep = context_with_frames(platform::crash::CrashContext::kMaxFrames);
    deep.frame_count = platform::crash::CrashContext::kMaxFrames;
    std::ostringstream deep_out;
    CallStack(deep).write(deep_out);
    // A full context is cut at 512 lines.
    EXPECT_EQ(call_stack_count_of(deep_out.str(), "();"), 512u);
}

class MinidumpTest : public sunvale_test::ScratchFolderTest {};

TEST_F(MinidumpTest, SecondDumpKeepsTheFirstAsPrev) {
    const std::string path = at("game.dmp");
    auto first = context_with_frames(1);
    ASSERT_TRUE(write_minidump(first, path.c_str()));
    auto second = context_with_frames(2);
    // A different signal tells the two dumps apart when they are read back.
    second.signal = SIGFPE;
    ASSERT_TRUE(write_minidump(second, path.c_str()));

    const std::string now = sunvale_test::file_bytes(path);
    // The prev mark goes before the extension: game.dmp is kept as game.prev.dmp.
    const std::string before = sunvale_test::file_bytes(at("game.prev.dmp"));
    EXPECT_EQ(now.rfind("Crash dump of ", 0), 0u);
    EXPECT_NE(now.find("Signal: SIGFPE"), std::string::npos);
    // Fault address 16 is written in hex, padded to 16 digits.
    EXPECT_NE(before.find("Signal: SIGSEGV (11), code 1, address 0x0000000000000010"), std::string::npos);
    EXPECT_NE(now.find("\nMemory map:\n"), std::string::npos);
}

// Runs only as the child of the test below: a real fault with the default filter installed.
TEST(CrashDumpChild, FaultsForItsParent) {
    // In an ordinary run the variable is not set and the test is skipped; otherwise the write to
    // address 16 would bring down the whole test program.
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as the crashing process";
    set_minidump_name(std::string(std::getenv("HOME")) + "/child.dmp");
    *reinterpret_cast<volatile int*>(std::uintptr_t{16}) = 1;
}

TEST(CrashDump, AFaultWritesTheCallStackToTheLogAndADump) {
    const std::string home = std::getenv("HOME");
    // A dump left by an earlier run would let the checks below pass without a new one.
    std::filesystem::remove(home + "/child.dmp");
    // The child must not end normally; 0 would mean that the fault did not stop it.
    EXPECT_NE(sunvale_test::run_test_in_child_process("CrashDumpChild.FaultsForItsParent"), 0);

    std::string log;
    const std::string own = "test-" + std::to_string(::getpid()) + ".log";
    for (const auto& entry : std::filesystem::directory_iterator(home)) {
        const std::string name = entry.path().filename().string();
        // The child's process id is not known here, so the logs of all other processes in the
        // folder are joined and searched together.
        if (name.rfind("test-", 0) == 0 && name != own) log += sunvale_test::file_bytes(entry.path().string());
    }
    // Line times would stand between the line breaks and the text, so they are taken out before
    // the search.
    EXPECT_NE(sunvale_test::without_line_times(log).find("\nCallStack:\n\n"), std::string::npos) << log;
    EXPECT_NE(log.find("();"), std::string::npos) << log;

    const std::string dump = sunvale_test::file_bytes(home + "/child.dmp");
    EXPECT_NE(dump.find("Signal: SIGSEGV (11)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("address 0x0000000000000010"), std::string::npos) << dump;
}

}  // namespace
}  // namespace quill
