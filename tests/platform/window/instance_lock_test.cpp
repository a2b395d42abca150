// One copy per user: the second holder of a name is told, and its broadcast reaches the first.
#include "platform/window/instance_lock.h"
#include "platform/window/message_pump.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include "support/child_test_process.h"
#include "support/scoped_variable.h"
#include "support/scratch_folder.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::window {
namespace {

// Exercises the lock inside one process and between two. Where a second process is needed, a test
// starts another test of this file by name, and the started one skips itself unless
// SUNVALE_TEST_INHERIT_HOME is set, so an ordinary run passes over it. The processes meet under
// XDG_RUNTIME_DIR, in a lock file per name and an entry in messages named by process id. Lock and
// message names are built from this one string, so both sides must build them alike.
constexpr const char* kProduct = "SunValeInstanceTest";

// Lock files and sockets go inside the test's private home.
void private_runtime_folder() {
    // HOME has to be set, because a string cannot be built from a null pointer.
    std::string folder = std::string(std::getenv("HOME")) + "/run";
    // The last argument replaces an inherited value. With HOME=/tmp/h the locks land in
    // /tmp/h/run/sunvale.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

TEST(InstanceLock, SecondHolderOfANameIsTold) {
    private_runtime_folder();
    InstanceLock first(std::string(kProduct) + "Mutex");
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(first.already_existed());
    {
        // Both holders live in the same process here, so the lock has to tell objects apart and
        // not just processes.
        InstanceLock second(std::string(kProduct) + "Mutex");
        EXPECT_TRUE(second.already_existed());
        EXPECT_FALSE(second.held());
        InstanceLock other("Other/../Name");  // separators cannot leave the folder
        EXPECT_TRUE(other.held());
    }
    // The refused holder has been destroyed by now, and its end must not release the lock it never
    // had.
    InstanceLock after(std::string(kProduct) + "Mutex");
    EXPECT_TRUE(after.already_existed());  // the first still holds it
}

TEST(InstanceLock, WithoutARuntimeVariableTheFilesGoToAPrivateTemporaryFolderRemovedAtTheEnd) {
    sunvale_test::ScratchFolder scratch;
    sunvale_test::ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
    sunvale_test::ScopedVariable temporary("TMPDIR", scratch.root());
    {
        // The inner scope ends both locks before the folder is checked for leftovers.
        InstanceLock first(std::string(kProduct) + "Mutex");
        InstanceLock second(std::string(kProduct) + "Mutex");
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(second.already_existed());
        ASSERT_TRUE(init_video());
        register_window_message(std::string("Notify") + kProduct);  // listens for broadcasts
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.root()))
            names.push_back(entry.path().filename().string());
        // Locks and socket share a single folder. The check is fatal because names[0] is read
        // next.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("sunvale-", 0), 0u) << names[0];
        EXPECT_TRUE(std::filesystem::exists(scratch.at(names[0] + "/" + kProduct + "Mutex.lock")));
        EXPECT_TRUE(std::filesystem::exists(scratch.at(names[0] + "/messages/" + std::to_string(getpid()))));
        quit_video();
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.root())) << "no lock, socket or folder left";
    {
        InstanceLock again(std::string(kProduct) + "Mutex");
        EXPECT_TRUE(again.held()) << "the name is free once its holder ended";
    }
}

// A program that ends through exit() runs no destructor of its objects, yet leaves neither its
// lock file nor its socket behind.
TEST(InstanceLock, ACopyEndingThroughExitLeavesNoLockOrSocket) {
    private_runtime_folder();
    const std::string runtime = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/sunvale";
    ASSERT_EQ(sunvale_test::run_test_in_child_process("InstanceLock.CopyEndingThroughExit"), 0);
    EXPECT_FALSE(std::filesystem::exists(runtime + "/" + kProduct + "Exiting.lock"));
    // With an error code, a missing messages folder gives an empty loop instead of an exception.
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(runtime + "/messages", none))
        EXPECT_EQ(entry.path().filename().string(), std::to_string(getpid())) << "another process's socket";
}

TEST(InstanceLock, CopyEndingThroughExit) {
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as the second process";
    const std::string runtime = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/sunvale";
    ASSERT_TRUE(init_video());
    register_window_message(std::string("Notify") + kProduct);  // listens for broadcasts
    // Never destroyed, as an application object that calls exit() is not.
    static InstanceLock* const lock = new InstanceLock(std::string(kProduct) + "Exiting");
    // The exit code tells the parent that both files really existed; otherwise their absence
    // afterwards would prove nothing.
    const bool ready = lock->held() && std::filesystem::exists(runtime + "/" + kProduct + "Exiting.lock") &&
                       std::filesystem::exists(runtime + "/messages/" + std::to_string(getpid()));
    std::exit(ready ? 0 : 3);
}

TEST(InstanceLock, BroadcastOfTheSecondCopyReachesTheFirstCopysWindow) {
    private_runtime_folder();
    ASSERT_TRUE(init_video());
    InstanceLock lock(std::string(kProduct) + "Mutex");
    ASSERT_TRUE(lock.held());
    std::uint32_t notify = register_window_message(std::string("Notify") + kProduct);
    auto window = Window::create(WindowOptions{});
    ASSERT_TRUE(window);
    Message m;
    // Empties the queue, so that the single message counted below can only be the broadcast.
    while (peek_message(m)) {
    }

    ASSERT_EQ(sunvale_test::run_test_in_child_process("InstanceLock.SecondCopy"), 0);

    // The datagram waits in our socket since the child sent it.
    std::vector<Message> got;
    while (peek_message(m)) got.push_back(m);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, notify);
    EXPECT_EQ(got[0].window, window.get());
    EXPECT_EQ(got[0].wparam, 5u);
    // A negative value shows that the sign survives the trip between processes.
    EXPECT_EQ(got[0].lparam, -6);
    window.reset();
    quit_video();
}

TEST(InstanceLock, SecondCopy) {
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as the second process";
    ASSERT_TRUE(init_video());
    InstanceLock lock(std::string(kProduct) + "Mutex");
    EXPECT_TRUE(lock.already_existed());
    // This process registers the name for itself; the parent compares what arrives with its own
    // number.
    std::uint32_t notify = register_window_message(std::string("Notify") + kProduct);
    EXPECT_TRUE(broadcast_message(notify, 5, -6));
    quit_video();
}

}  // namespace
}  // namespace platform::window
