// The desktop's work area and the screen-saver permission.
#include "platform/window/desktop.h"
#include "window_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform::window {
namespace {

using DesktopTest = testing::VideoFixture;

// Checks that the work area is non-empty, with its right and bottom edges inside the desktop size,
// and that the screen-saver permission starts on, follows a request to turn it off, and is on
// again when the test ends.
TEST_F(DesktopTest, WorkAreaLiesInsideTheDesktop) {
    Size desktop = desktop_size();
    Rect area = work_area();
    EXPECT_GT(area.width, 0);
    EXPECT_GT(area.height, 0);
    EXPECT_LE(area.x + area.width, desktop.width);
    EXPECT_LE(area.y + area.height, desktop.height);
}

TEST_F(DesktopTest, ScreenSaverIsAllowedUntilHeldOff) {
    EXPECT_TRUE(screen_saver_allowed());
    allow_screen_saver(false);
    EXPECT_FALSE(screen_saver_allowed());
    allow_screen_saver(true);
    EXPECT_TRUE(screen_saver_allowed());
}

}  // namespace
}  // namespace platform::window
