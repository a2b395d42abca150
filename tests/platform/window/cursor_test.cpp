// Cursor shapes, showing and hiding, and the position in client coordinates.
#include "platform/window/cursor.h"
#include "window_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform::window {
namespace {

using CursorTest = testing::VideoFixture;

TEST_F(CursorTest, PositionIsInClientCoordinates) {
    WindowOptions options;
    options.visible = true;
    auto window = Window::create(options);
    ASSERT_TRUE(window);
    set_cursor_position(*window, 30, 40);
    Point p = cursor_position(*window);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
}

TEST_F(CursorTest, ShownAndHidden) {
    set_cursor(nullptr);
    EXPECT_FALSE(cursor_shown());
    std::vector<std::uint8_t> and_mask(32 * 4, 0xFF), xor_mask(32 * 4, 0x00);
    and_mask[0] = 0x7F;  // one black pixel at the hot spot
    EXPECT_EQ(Cursor::monochrome(and_mask.data(), xor_mask.data(), 30, 32, 0, 0), nullptr);
    auto custom = Cursor::monochrome(and_mask.data(), xor_mask.data(), 32, 32, 0, 0);
    if (!custom) GTEST_SKIP() << "this video driver makes no cursors: " << SDL_GetError();
    set_cursor(custom.get());
    EXPECT_TRUE(cursor_shown());
}

}  // namespace
}  // namespace platform::window
