// The ordered waits for a worker: they end with the work, and one that runs out names what it
// waited for instead of hanging.
#include "platform/os/worker_pace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform::os {
namespace {

class WorkerPace : public ::testing::Test {
protected:
    ~WorkerPace() override {
        set_worker_wait_limit_ms(120000);
        set_worker_wait_failure(nullptr);
        set_worker_pause_ms(0);
    }
};

TEST_F(WorkerPace, AWaitEndsWithTheWorkersWork) {
    set_worker_pause_ms(2);
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        for (int pass = 0; pass < 5; ++pass) pause_worker_pass();
        done = true;
    });
    EXPECT_TRUE(wait_until_worker_done("five slowed passes", [&done] { return done.load(); }));
    worker.join();
    EXPECT_EQ(worker_pause_ms(), 2u);
}

TEST_F(WorkerPace, AWaitThatRunsOutNamesWhatItWaitedFor) {
    set_worker_wait_limit_ms(30);
    std::string reported;
    set_worker_wait_failure([&reported](const std::string& message) { reported = message; });
    int asked = 0;
    EXPECT_FALSE(wait_for_worker("the decoding of \"clip\"", [&asked](std::uint32_t) {
        ++asked;
        return false;
    }));
    EXPECT_GE(asked, 1);
    EXPECT_EQ(reported.rfind("The scenario waited 0.0", 0), 0u) << reported;
    EXPECT_NE(reported.find("for the decoding of \"clip\", which did not end"), std::string::npos) << reported;
}

// A handler may throw instead (a test's way to stop at the failure); the wait then ends with it.
TEST_F(WorkerPace, AFailureHandlerThatThrowsEndsTheWait) {
    set_worker_wait_limit_ms(0);
    set_worker_wait_failure([](const std::string& message) { throw std::runtime_error(message); });
    EXPECT_THROW(wait_until_worker_done("nothing", [] { return false; }), std::runtime_error);
}

}  // namespace
}  // namespace platform::os
