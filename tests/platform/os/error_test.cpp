// The last error is per thread and has a text.
#include "platform/os/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace platform::os {
namespace {

TEST(LastError, IsPerThreadAndHasText) {
    set_last_error(ENOENT);
    int other = -1;
    std::thread([&] { other = last_error(); }).join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(last_error(), ENOENT);

    errno = EACCES;
    EXPECT_EQ(capture_errno(), EACCES);
    EXPECT_EQ(last_error(), EACCES);

    EXPECT_EQ(error_text(ENOENT), "No such file or directory");
    EXPECT_FALSE(error_text(999999).empty());
    EXPECT_FALSE(error_text(0).empty());
}

}  // namespace
}  // namespace platform::os
