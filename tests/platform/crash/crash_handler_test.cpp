// The fault handlers in a real crashing child: the crashed process still ends when asked to.
#include "platform/crash/crash_handler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "support/child_test_process.h"

namespace platform::crash {
namespace {

void on_sigterm_queue_a_quit(int) {}

// Asks for the end as a user would while the report is being written, and waits for it; left
// alone it gives up with exit code 3.
void crash_handler_asking_for_the_end(const CrashContext&) {
    ::kill(::getpid(), SIGTERM);
    for (int i = 0; i < 50; ++i) ::usleep(100000);
    ::_exit(3);
}

// Runs only as the child of the test below: SIGTERM only queues a quit (as SDL's handler does),
// then a fault.
TEST(CrashHandlerChild, FaultsWithATerminationHandlerInstalled) {
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as the crashing process";
    struct sigaction queue_a_quit = {};
    queue_a_quit.sa_handler = on_sigterm_queue_a_quit;
    sigemptyset(&queue_a_quit.sa_mask);
    ::sigaction(SIGTERM, &queue_a_quit, nullptr);
    set_crash_handler(crash_handler_asking_for_the_end);
    *reinterpret_cast<volatile int*>(std::uintptr_t{16}) = 1;
}

TEST(CrashHandler, ACrashedProcessEndsWhenAskedTo) {
    const int status =
        sunvale_test::run_test_in_child_process_status("CrashHandlerChild.FaultsWithATerminationHandlerInstalled");
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace platform::crash
