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

// The desktop's per-program count: two hides need two shows. Every call is counted, and the
// counts start again with the video layer. Where the driver makes cursors, a chosen cursor stays
// hidden while the count is below 0.
TEST_F(CursorTest, DisplayCountHidesUntilAsManyShows) {
    auto arrow = Cursor::system(SystemCursor::Arrow);
    if (arrow) set_cursor(arrow.get());
    EXPECT_EQ(show_system_cursor(false), -1);
    EXPECT_EQ(show_system_cursor(false), -2);
    if (arrow) {
        set_cursor(arrow.get());
        EXPECT_FALSE(cursor_shown()) << "choosing a cursor does not show it past the count";
    }
    EXPECT_EQ(show_system_cursor(true), -1);
    if (arrow) {
        EXPECT_FALSE(cursor_shown());
    }
    EXPECT_EQ(show_system_cursor(true), 0);
    if (arrow) {
        EXPECT_TRUE(cursor_shown());
    }
    set_cursor(nullptr);
    EXPECT_EQ(show_system_cursor(true), 1);
    EXPECT_FALSE(cursor_shown()) << "no cursor chosen";
    EXPECT_EQ(cursor_visibility_calls().shows, 3);
    EXPECT_EQ(cursor_visibility_calls().hides, 2);

    quit_video();
    ASSERT_TRUE(init_video());
    EXPECT_EQ(cursor_visibility_calls().shows, 0);
    EXPECT_EQ(show_system_cursor(false), -1) << "a new video layer starts at 0";
}

// Headless, a pointer put beside the window keeps its desktop place, which the window's client
// coordinates then place outside the client area.
TEST_F(CursorTest, GlobalPositionLeavesTheWindow) {
    WindowOptions options;
    options.visible = true;
    options.x = 100;
    options.y = 50;
    auto window = Window::create(options);
    ASSERT_TRUE(window);
    const Point origin = window->position();
    set_cursor_position(*window, 10, 20);
    Point p = global_cursor_position();
    EXPECT_EQ(p.x, origin.x + 10);
    EXPECT_EQ(p.y, origin.y + 20);
    set_cursor_position(*window, -5, 700);
    p = screen_to_client(*window, global_cursor_position());
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, 700);
}

}  // namespace
}  // namespace platform::window
