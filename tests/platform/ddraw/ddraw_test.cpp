// The DirectDraw stand-in: surface formats, locks, blits with colour key and stretch, flips, the window.
#include "platform/ddraw/device.h"
#include "platform/ddraw/display_environment.h"
#include "platform/ddraw/surface.h"

#include "../window/window_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace platform::ddraw {
namespace {

// Fixture for the tests that need a device. It ties one device to the SDL window from
// WindowFixture and resets the process-wide display environment on both sides of a test, so a hook
// or format set by one test does not reach the next.
class DDrawTest : public window::testing::WindowFixture {
protected:
    void SetUp() override {
        reset_display_environment();
        WindowFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the check here
        // stops the device from being built on a window that may not exist.
        if (HasFatalFailure()) return;
        ASSERT_EQ(direct_draw_create_ex(device_), kOk);
        ASSERT_EQ(device_->set_cooperative_level(window_.get(), kCoopNormal), kOk);
    }
    void TearDown() override {
        // The device goes before the base fixture takes down the window it was given. Resetting an
        // already empty pointer is harmless, so a test may drop the device itself.
        device_.reset();
        reset_display_environment();
        WindowFixture::TearDown();
    }

    // Returns a value, so it can't use ASSERT, which needs a void function. A failed creation is
    // recorded and may yield null.
    std::shared_ptr<Surface> Offscreen(int w, int h, const PixelFormat& format) {
        SurfaceDesc desc;
        desc.flags = kDescCaps | kDescWidth | kDescHeight | kDescPixelFormat;
        desc.caps = kCapsOffscreenPlain | kCapsSystemMemory;
        desc.width = w;
        desc.height = h;
        desc.format = format;
        std::shared_ptr<Surface> s;
        EXPECT_EQ(device_->create_surface(desc, s), kOk);
        return s;
    }

    // Writes one raw pixel through a lock, so the surface must not be locked by the caller. Rows
    // are stepped by the pitch and columns by the pixel size: with 2-byte pixels, x = 5, y = 7
    // lands at 7 * pitch + 10. The copy takes the first bytes of v, which are its low bits on a
    // little-endian machine.
    static void Put(Surface& s, int x, int y, std::uint32_t v) {
        SurfaceDesc d;
        ASSERT_EQ(s.lock(d, kLockWait), kOk);
        auto* row = static_cast<std::uint8_t*>(d.memory) + y * d.pitch;
        std::memcpy(row + x * (d.format.bit_count / 8), &v, d.format.bit_count / 8);
        ASSERT_EQ(s.unlock(), kOk);
    }

    std::shared_ptr<Device> device_;
};

// Runs the same checks for each format with a width of 10, so the pitch must exceed 20 bytes for
// the 2-byte formats and 40 for the 4-byte one.
TEST_F(DDrawTest, LocksGivePitchMasksAndOneLockAtATime) {
    struct Case {
        PixelFormat format;
        int bytes;
    } cases[] = {{kFormat565, 2}, {kFormat555, 2}, {kFormat888, 4}};
    for (const Case& c : cases) {
        auto s = Offscreen(10, 3, c.format);
        ASSERT_TRUE(s);
        // A new surface is black.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 10; ++x) EXPECT_EQ(s->pixel(x, y), 0u);
        SurfaceDesc d;
        ASSERT_EQ(s->lock(d, kLockWait), kOk);
        EXPECT_EQ(d.width, 10);
        EXPECT_EQ(d.height, 3);
        EXPECT_EQ(d.format, c.format);
        // A narrow surface's rows are wider than its pixels: code must step by the pitch.
        EXPECT_GT(d.pitch, 10 * c.bytes);
        EXPECT_NE(d.memory, nullptr);
        SurfaceDesc again;
        // The wait flag does not make a second lock or a blit wait here: while the first lock is
        // held, both return busy at once. After one unlock the surface is free, so another unlock
        // is an error.
        EXPECT_EQ(s->lock(again, kLockWait), kSurfaceBusy);
        EXPECT_EQ(s->blt(nullptr, s.get(), nullptr, kBltWait, nullptr), kSurfaceBusy);
        EXPECT_EQ(s->unlock(), kOk);
        EXPECT_EQ(s->unlock(), kNotLocked);
    }
}

TEST_F(DDrawTest, BlitsCopyStretchAndKeyOutTheColourKey) {
    auto src = Offscreen(2, 1, kFormat565);
    auto dst = Offscreen(4, 2, kFormat565);
    Put(*src, 0, 0, 0xF800);
    Put(*src, 1, 0, 0x001F);

    // Right and bottom edges are exclusive: this is 2 by 1 pixels, the size of the source, so the
    // copy is unscaled and starts at column 1.
    RectL to{1, 0, 3, 1};
    ASSERT_EQ(dst->blt(&to, src.get(), nullptr, kBltWait, nullptr), kOk);
    EXPECT_EQ(dst->pixel(1, 0), 0xF800u);
    EXPECT_EQ(dst->pixel(2, 0), 0x001Fu);

    // Stretched by nearest pixel: each source column twice, each row twice.
    RectL all{0, 0, 4, 2};
    ASSERT_EQ(dst->blt(&all, src.get(), nullptr, kBltWait, nullptr), kOk);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(dst->pixel(0, y), 0xF800u);
        EXPECT_EQ(dst->pixel(1, y), 0xF800u);
        EXPECT_EQ(dst->pixel(2, y), 0x001Fu);
        EXPECT_EQ(dst->pixel(3, y), 0x001Fu);
    }

    // The key leaves those pixels as they were; without a key the flag is refused.
    EXPECT_EQ(dst->blt(&to, src.get(), nullptr, kBltKeySrc, nullptr), kNoColorKey);
    // The target still holds red from the stretch, the same value as the key. Green is put there
    // first so that a skipped pixel can be told from a copied one.
    Put(*dst, 1, 0, 0x07E0);
    src->set_color_key(0xF800);
    ASSERT_EQ(dst->blt(&to, src.get(), nullptr, kBltKeySrc | kBltWait, nullptr), kOk);
    EXPECT_EQ(dst->pixel(1, 0), 0x07E0u);
    EXPECT_EQ(dst->pixel(2, 0), 0x001Fu);
}

TEST_F(DDrawTest, RectanglesOutsideAreRefusedUnlessAClipperCutsThem) {
    auto src = Offscreen(4, 4, kFormat888);
    auto dst = Offscreen(4, 4, kFormat888);
    Put(*src, 0, 0, 0x123456);
    // Without a clipper a rectangle must lie within its surface and have an area. The cases are a
    // target starting at -2, a source 5 wide on a 4-wide surface, and a target of zero width. A
    // blit between different pixel formats is refused as well.
    RectL outside{-2, -2, 2, 2}, from{0, 0, 4, 4};
    EXPECT_EQ(dst->blt(&outside, src.get(), &from, kBltWait, nullptr), kInvalidRect);
    RectL past{0, 0, 5, 4};
    EXPECT_EQ(dst->blt(&from, src.get(), &past, kBltWait, nullptr), kInvalidRect);
    RectL empty{1, 1, 1, 2};
    EXPECT_EQ(dst->blt(&empty, src.get(), nullptr, kBltWait, nullptr), kInvalidRect);
    auto other = Offscreen(4, 4, kFormat565);
    EXPECT_EQ(dst->blt(nullptr, other.get(), nullptr, kBltWait, nullptr), kInvalidPixelFormat);

    std::shared_ptr<Clipper> clipper;
    ASSERT_EQ(device_->create_clipper(clipper), kOk);
    clipper->set_window(window_.get());
    dst->set_clipper(clipper);
    // Half of this target lies past the 4 by 4 surface. The clipper cuts it to columns and rows 2
    // and 3 without scaling, so target (2, 2) takes source (0, 0) and target (3, 3) takes the
    // black source (1, 1).
    RectL shifted{2, 2, 6, 6};
    ASSERT_EQ(dst->blt(&shifted, src.get(), &from, kBltWait, nullptr), kOk);
    EXPECT_EQ(dst->pixel(2, 2), 0x123456u);
    EXPECT_EQ(dst->pixel(3, 3), 0u);
}

TEST_F(DDrawTest, LostSurfacesAndADeadDeviceRefuseWork) {
    auto s = Offscreen(2, 2, kFormat565);
    SurfaceDesc d;
    s->set_lost(true);
    EXPECT_EQ(s->lock(d, kLockWait), kSurfaceLost);
    EXPECT_EQ(s->restore(), kOk);
    EXPECT_EQ(s->lock(d, kLockWait), kOk);
    // Releasing the lock first means the next refusal comes from the missing device and not from a
    // busy surface.
    s->unlock();
    // The test still owns the surface after the device is gone. It then reports itself lost, and
    // unlike before, restore can't bring it back.
    device_.reset();
    EXPECT_EQ(s->lock(d, kLockWait), kSurfaceLost);
    EXPECT_EQ(s->restore(), kSurfaceLost);
}

TEST_F(DDrawTest, WindowedPrimaryIsTheClientAreaAndShowsWhatIsBlittedToIt) {
    reset_display_environment();
    // Set after the device was created, yet the primary takes this format, so the desktop format
    // is not fixed at device creation.
    display_environment().desktop_format = kFormat565;
    SurfaceDesc desc;
    // No size or format is given: the primary takes its size from the window's 320 by 240 client
    // area. Only one may exist while the first is held.
    desc.flags = kDescCaps;
    desc.caps = kCapsPrimary;
    std::shared_ptr<Surface> primary, second;
    ASSERT_EQ(device_->create_surface(desc, primary), kOk);
    EXPECT_EQ(device_->create_surface(desc, second), kPrimaryExists);
    EXPECT_EQ(primary->width(), 320);
    EXPECT_EQ(primary->height(), 240);
    EXPECT_EQ(primary->format(), kFormat565);

    auto frame = Offscreen(320, 240, kFormat565);
    Put(*frame, 5, 7, 0xF800);
    const int before = device_->presented_frames();
    ASSERT_EQ(primary->blt(nullptr, frame.get(), nullptr, kBltWait, nullptr), kOk);
    // A blit to the windowed primary presents at once, with no flip. The count is compared with
    // its earlier value because frames may already have been shown.
    EXPECT_EQ(device_->presented_frames(), before + 1);
    SDL_Surface* shown = SDL_GetWindowSurface(window_->sdl_window());
    ASSERT_TRUE(shown);
    SDL_LockSurface(shown);
    const auto* rowp = static_cast<const std::uint8_t*>(shown->pixels) + 7 * shown->pitch;
    std::uint32_t red = 0;
    // The window surface is read as 4 bytes per pixel. The mask drops the top byte, and full red
    // in five bits, 0xF800, must widen to 0xFF0000.
    std::memcpy(&red, rowp + 5 * 4, 4);
    SDL_UnlockSurface(shown);
    EXPECT_EQ(red & 0xFFFFFF, 0xFF0000u);
}

TEST_F(DDrawTest, FullScreenTakesTheModeFlipsAndRefusesDepthsTheDisplayLacks) {
    // A mode change needs exclusive access first, so the same call that succeeds below is refused
    // here.
    ASSERT_EQ(device_->set_display_mode(640, 480, 16), kNoExclusiveMode);
    ASSERT_EQ(device_->set_cooperative_level(window_.get(), kCoopExclusive | kCoopFullScreen), kOk);
    EXPECT_EQ(window_->mode(), window::WindowMode::FullScreen);
    EXPECT_EQ(device_->set_display_mode(640, 480, 24), kInvalidMode);
    ASSERT_EQ(device_->set_display_mode(640, 480, 16), kOk);
    SurfaceDesc desc;
    desc.flags = kDescCaps | kDescBackBufferCount;
    desc.caps = kCapsPrimary | kCapsFlip | kCapsComplex;
    desc.back_buffer_count = 1;
    std::shared_ptr<Surface> primary, back;
    ASSERT_EQ(device_->create_surface(desc, primary), kOk);
    EXPECT_EQ(primary->width(), 640);
    EXPECT_EQ(primary->format(), kFormat565);
    ASSERT_EQ(primary->get_attached_surface(kCapsBackBuffer, back), kOk);
    Put(*back, 0, 0, 0x07E0);
    // Flip exchanges the contents: the green pixel drawn on the back buffer moves to the primary,
    // and the back buffer receives the primary's black.
    ASSERT_EQ(primary->flip(), kOk);
    EXPECT_EQ(primary->pixel(0, 0), 0x07E0u);
    EXPECT_EQ(back->pixel(0, 0), 0u);

    // Back to the desktop: the window leaves full screen and the mode is forgotten.
    primary.reset();
    back.reset();
    ASSERT_EQ(device_->set_cooperative_level(window_.get(), kCoopNormal), kOk);
    EXPECT_EQ(window_->mode(), window::WindowMode::Windowed);
    EXPECT_EQ(device_->display_format(), kFormat888);
}

TEST_F(DDrawTest, RefreshScanLineAndVerticalBlankComeFromTheEnvironment) {
    display_environment().refresh_rate = 75;
    std::uint32_t hz = 0;
    ASSERT_EQ(device_->get_monitor_frequency(hz), kOk);
    EXPECT_EQ(hz, 75u);
    // A rate of zero stands for an unknown one and gives an error instead of 0 Hz.
    display_environment().refresh_rate = 0;
    EXPECT_EQ(device_->get_monitor_frequency(hz), kUnsupported);

    std::uint32_t line = 99;
    EXPECT_EQ(device_->get_scan_line(line), kUnsupported);
    display_environment().scan_line = [](std::uint32_t& l) {
        l = 123;
        return kOk;
    };
    ASSERT_EQ(device_->get_scan_line(line), kOk);
    EXPECT_EQ(line, 123u);
    int waits = 0;
    // The hook holds a reference to a local, so it must not run after the test body ends; TearDown
    // resets the environment.
    display_environment().wait_vertical_blank = [&] { ++waits; };
    EXPECT_EQ(device_->wait_for_vertical_blank(kWaitBlankBegin), kOk);
    EXPECT_EQ(waits, 1);
}

TEST(DDrawResults, EveryCodeHasAText) {
    // Result codes run downwards from 0 to kNoWindow, so a code added below kNoWindow needs this
    // bound moved.
    for (Result r = 0; r >= kNoWindow; --r) EXPECT_FALSE(std::string(result_text(r)).empty());
    EXPECT_STREQ(result_text(kSurfaceLost), "The surface memory was lost and must be restored.");
    EXPECT_STREQ(result_text(-1000), "Unknown display error.");
}

}  // namespace
}  // namespace platform::ddraw
