// Test processes of the layers above the platform write the default log into their private home
// folder, not beside the test program where every parallel test process would share one file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <string>

#include "quill/file.h"
#include "quill/log/log_stream.h"

namespace {

class LogInHome : public ::testing::Environment {
public:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        if (!home) return;
        const std::string path = std::string(home) + "/test-" + std::to_string(getpid()) + ".log";
        quill::default_log_stream()->buffer()->set_file(path.c_str(), quill::kModeOut | quill::kModeTrunc);
    }
};

// Its SetUp runs when the tests start, after main has made the private home.
::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new LogInHome);

}  // namespace
