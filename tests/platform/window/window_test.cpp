// Windows under the dummy driver: creation, the video layer's start and end, presenting pixels.
#include "platform/window/window.h"
#include "platform/window/cursor.h"
#include "platform/window/desktop.h"
#include "platform/window/message_pump.h"
#include "platform/window/video.h"

#include "support/scoped_variable.h"
#include "window_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform::window {
namespace {

// Starts and stops the video layer by hand in the Video tests, and through the fixture in the
// WindowTest ones, then checks what windows do on it. Pixel tests hand a picture to present and
// read the result back from SDL's own window surface, painting that surface green in between to
// see which parts are written again. The layer counts its users, so each init_video needs its
// quit_video; the last test ends the layer under a living window and starts it again to keep that
// balance.
TEST(Video, StartsAndEndsRepeatedlyAndCountsItsUsers) {
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(init_video()) << video_error();
        // The second start adds a user, so the first quit_video below leaves the layer running and
        // the queue still takes a message.
        ASSERT_TRUE(init_video());
        quit_video();
        EXPECT_TRUE(video_ready());
        EXPECT_TRUE(post_message(nullptr, WM_USER, 0, 0));
        quit_video();
        EXPECT_FALSE(video_ready());
        // The message posted above was never read; it has to be gone once the last user has quit.
        Message m;
        EXPECT_FALSE(peek_message(m));
    }
    quit_video();  // one too many does nothing
    EXPECT_FALSE(video_ready());
    EXPECT_EQ(Window::create(WindowOptions{}), nullptr);
}

TEST(Video, NothingQueuedSurvivesARestart) {
    ASSERT_TRUE(init_video());
    post_message(nullptr, WM_USER, 0, 0);
    quit_video();
    ASSERT_TRUE(init_video());
    Message m;
    EXPECT_FALSE(peek_message(m));
    quit_video();
}

// Without a desktop SDL's own order ends on its offscreen driver, which sets up EGL (Mesa and
// its LLVM compiler) for nothing: the program never draws through GL.
TEST(Video, WithoutADesktopOrANamedDriverTheOffscreenDriverIsPassedOver) {
    // With no driver named and neither an X11 nor a Wayland display to connect to, the choice of
    // driver falls to init_video.
    sunvale_test::ScopedVariable driver("SDL_VIDEODRIVER", std::nullopt);
    sunvale_test::ScopedVariable x11("DISPLAY", std::nullopt);
    sunvale_test::ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    ASSERT_TRUE(init_video()) << video_error();
    ASSERT_NE(SDL_GetCurrentVideoDriver(), nullptr);
    EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_FALSE(display_available());
    quit_video();
}

using WindowTest = testing::VideoFixture;

TEST_F(WindowTest, HasTheClientSizeAndTitleAsked) {
    WindowOptions options;
    options.title = "Sun Vale \xC6";  // windows-1251 Zhe
    options.width = 1024;
    options.height = 768;
    auto window = Window::create(options);
    ASSERT_TRUE(window) << video_error();
    EXPECT_EQ(window->client_size().width, 1024);
    EXPECT_EQ(window->client_size().height, 768);
    // Byte C6 is U+0416 in windows-1251, which UTF-8 writes as D0 96: titles come in as
    // windows-1251 and reach SDL as UTF-8.
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdl_window()), "Sun Vale \xD0\x96");
    // The options did not ask for a visible window, so it stays hidden until show.
    EXPECT_FALSE(window->visible());
    window->show(false);
    EXPECT_TRUE(window->visible());
    const std::uint32_t icon[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    // The last argument is the row length in bytes: two pixels of 4 bytes make 8. A pitch of 4 is
    // shorter than a row and is refused.
    EXPECT_TRUE(window->set_icon(icon, 2, 2, 8));
    EXPECT_FALSE(window->set_icon(icon, 2, 2, 4));
    window->resize(640, 480);
    EXPECT_EQ(window->client_size().width, 640);
}

TEST_F(WindowTest, FullScreenCoversTheDesktopAndComesBack) {
    WindowOptions options;
    options.width = 640;
    options.height = 480;
    options.visible = true;
    auto window = Window::create(options);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->set_mode(WindowMode::FullScreen)) << video_error();
    EXPECT_EQ(window->mode(), WindowMode::FullScreen);
    EXPECT_EQ(window->client_size().width, desktop_size().width);
    EXPECT_EQ(window->client_size().height, desktop_size().height);
    // The size held before full screen has to return, though nobody passes it again.
    ASSERT_TRUE(window->set_mode(WindowMode::Windowed));
    EXPECT_EQ(window->client_size().width, 640);
    EXPECT_EQ(window->client_size().height, 480);
}

TEST_F(WindowTest, MessageOnlyWindowTakesPostsAndTimersButDrawsNothing) {
    WindowOptions options;
    options.message_only = true;
    auto window = Window::create(options);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->message_only());
    std::uint32_t pixel = 0;
    // A valid one-pixel picture with a correct pitch is still refused, so the refusal comes from
    // the kind of window.
    EXPECT_FALSE(window->present(&pixel, 1, 1, 4));
    EXPECT_TRUE(post_message(window.get(), WM_USER, 0, 0));
    Message m;
    ASSERT_TRUE(peek_message(m));
    // The message names the window it was posted to, even one that has no place on the screen.
    EXPECT_EQ(m.window, window.get());
}

TEST_F(WindowTest, PresentShowsThePixelsScaledToTheClientArea) {
    WindowOptions options;
    options.width = 4;
    options.height = 2;
    options.visible = true;
    auto window = Window::create(options);
    ASSERT_TRUE(window);
    // Stretched from 2x1 to 4x2, each source pixel covers a 2x2 block: x 0 and 1 are red, x 2 and
    // 3 are blue, in both rows.
    const std::uint32_t pixels[2] = {0xFFFF0000, 0xFF0000FF};  // red, blue: one row of two
    ASSERT_TRUE(window->present(pixels, 2, 1, 8)) << SDL_GetError();
    SDL_Surface* shown = SDL_GetWindowSurface(window->sdl_window());
    ASSERT_TRUE(shown);
    auto at = [&](int x, int y) {
        // Reads one pixel as 4 bytes, with pitch counting bytes and not pixels. SDL_GetRGB undoes
        // the surface's own channel order, so the result is 0xRRGGBB whatever the format.
        Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, shown->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    };
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(1, 1), 0xFF0000u);
    EXPECT_EQ(at(2, 0), 0x0000FFu);
    EXPECT_EQ(at(3, 1), 0x0000FFu);
    EXPECT_FALSE(window->present(pixels, 2, 1, 4));  // pitch shorter than a row

    // The picture already shown is not handed over again (a stain on the surface stays), a
    // changed one is, and so is the same one once the display may have lost it.
    auto stain = [&] { SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 255, 0)); };
    stain();
    ASSERT_TRUE(window->present(pixels, 2, 1, 8));
    EXPECT_EQ(at(0, 0), 0x00FF00u) << "the same picture again";
    // Just the second pixel differs, yet the stain at (0, 0) must go as well: on a window this
    // small the part written again reaches beyond the changed pixel.
    const std::uint32_t changed[2] = {0xFFFF0000, 0xFFFFFFFF};
    ASSERT_TRUE(window->present(changed, 2, 1, 8));
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(3, 1), 0xFFFFFFu);
    stain();
    // The next picture equals the last one, so without this call present would skip it and the
    // stain would stay.
    window->forget_shown_picture();
    ASSERT_TRUE(window->present(changed, 2, 1, 8));
    EXPECT_EQ(at(3, 1), 0xFFFFFFu) << "handed over again once forgotten";
}

// A picture that differs from the one shown in a few tiles hands over only those: the rest of the
// surface is not written again (a stain there stays), and the changed pixel shows.
TEST_F(WindowTest, PresentHandsOverOnlyTheChangedParts) {
    WindowOptions options;
    options.width = 256;
    options.height = 64;
    options.visible = true;
    auto window = Window::create(options);
    ASSERT_TRUE(window);
    // The picture is as large as the client area, so picture and surface coordinates are the same
    // and no scaling blurs which tile a pixel falls in.
    std::vector<std::uint32_t> pixels(256 * 64, 0xFF204060u);
    ASSERT_TRUE(window->present(pixels.data(), 256, 64, 256 * 4)) << SDL_GetError();
    SDL_Surface* shown = SDL_GetWindowSurface(window->sdl_window());
    ASSERT_TRUE(shown);
    auto at = [&](int x, int y) {
        Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, shown->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    };
    // Taken after the first present, so the difference checked below belongs to the second one
    // alone.
    const std::uint64_t changes = window->picture_changes();
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 255, 0));
    // Rows lie one after another: 40 * 256 + 200 is the pixel at x 200, y 40.
    pixels[std::size_t(40 * 256 + 200)] = 0xFFFFFFFFu;
    ASSERT_TRUE(window->present(pixels.data(), 256, 64, 256 * 4));
    EXPECT_EQ(window->picture_changes(), changes + 1);
    EXPECT_EQ(at(200, 40), 0xFFFFFFu);
    EXPECT_EQ(at(201, 40), 0x204060u) << "the changed pixel's tile is copied whole";
    EXPECT_EQ(at(10, 10), 0x00FF00u) << "an unchanged tile is not written";
    // Same column as the change but 30 rows higher, so this shows that tiles are bounded in height
    // as well as in width.
    EXPECT_EQ(at(200, 10), 0x00FF00u) << "nor is the band above the change";
}

TEST_F(WindowTest, WindowOutlivingTheVideoLayerIsDetachedNotDangling) {
    auto window = Window::create(WindowOptions{});
    ASSERT_TRUE(window);
    // Held across the end of the layer so that its release, like the window's, is tried after SDL
    // has shut down.
    auto cursor = Cursor::system(SystemCursor::Arrow);
    // Undoes the one start made by SetUp, so the count reaches zero and the layer really ends
    // while the window object lives on.
    quit_video();
    EXPECT_EQ(window->sdl_window(), nullptr);
    // On a detached window this must do nothing: there is no SDL window left to show.
    window->show();
    EXPECT_FALSE(window->visible());
    cursor.reset();
    window.reset();
    ASSERT_TRUE(init_video());  // for TearDown
}

}  // namespace
}  // namespace platform::window
