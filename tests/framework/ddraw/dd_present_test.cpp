// Presenting a frame through the DirectDraw display: the picture, the software cursor and the tear-free blit.
#include "display_fixture.h"

#include "../graphics/memory_image_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace Brio::test {
namespace {

namespace dd = platform::ddraw;

class PresentTest : public DisplayFixture {
protected:
    // Writes a pattern (differing per seed) into the draw surface the screen image draws into.
    void PaintFrame(uint32_t seed) {
        dd::Surface* s = display_->mDrawSurface.get();
        dd::SurfaceDesc d;
        ASSERT_EQ(s->lock(d, dd::kLockWait), dd::kOk);
        const int32_t bytes = d.format.bit_count / 8;
        for (int32_t y = 0; y < d.height; ++y)
            for (int32_t x = 0; x < d.width; ++x) {
                const uint32_t v = Pattern(seed, x, y);
                std::memcpy(static_cast<uint8_t*>(d.memory) + size_t(y) * size_t(d.pitch) + size_t(x * bytes), &v,
                            size_t(bytes));
            }
        s->unlock();
    }
    static uint32_t Pattern(uint32_t seed, int32_t x, int32_t y) {
        return (uint32_t(x) * 0x0841u + uint32_t(y) * 0x20u + seed * 0x1003u) & 0x7BEFu;
    }
    // True when the primary shows the draw surface everywhere, except inside the cursor square whose
    // top left is at (cx, cy), where it shows the cursor's word.
    ::testing::AssertionResult PrimaryShows(uint32_t seed, int32_t cx, int32_t cy, int32_t size, uint32_t cursor) {
        dd::Surface* primary = display_->mPrimarySurface.get();
        for (int32_t y = 0; y < display_->mHeight; ++y)
            for (int32_t x = 0; x < display_->mWidth; ++x) {
                const bool inCursor = x >= cx && x < cx + size && y >= cy && y < cy + size;
                const uint32_t want = inCursor ? cursor : Pattern(seed, x, y);
                if (primary->pixel(x, y) != want)
                    return ::testing::AssertionFailure()
                           << "at " << x << ", " << y << ": " << std::hex << primary->pixel(x, y) << " wanted " << want;
            }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PresentTest, RedrawShowsTheScreenImageOnBothDepths) {
    for (const dd::PixelFormat& format : {dd::kFormat565, dd::kFormat888}) {
        StartOn(format);
        const std::string depth = std::to_string(format.bit_count);
        // Drawn through the screen image, then the whole draw surface: both reach the window.
        display_->GetScreenImage()->FillRect(Rect(0, 0, 64, 48), Color(255, 0, 0), 0);
        const int before = display_->mDirectDraw->presented_frames();
        ASSERT_TRUE(display_->Redraw()) << depth << " " << display_->mErrorText;
        EXPECT_GT(display_->mDirectDraw->presented_frames(), before) << depth;
        EXPECT_EQ(display_->mPrimarySurface->pixel(63, 47), display_->mDrawSurface->pixel(63, 47)) << depth;
        EXPECT_NE(display_->mPrimarySurface->pixel(63, 47), 0u) << depth;
        PaintFrame(3);
        ASSERT_TRUE(display_->Redraw()) << depth;
        EXPECT_TRUE(PrimaryShows(3, 0, 0, 0, 0)) << depth;
    }
}

TEST_F(PresentTest, SoftwareCursorCrossesTheEdgesLeavingNoCopyOrGap) {
    StartOn(dd::kFormat565);
    auto arrow = MakeFilled(8, 8, 0xFFFF0000);
    ASSERT_TRUE(display_->SetCursorImage(arrow.get()));
    // Setting the drawer already set answers false.
    EXPECT_TRUE(display_->SetCursorImage(nullptr));
    EXPECT_FALSE(display_->SetCursorDrawer(nullptr));
    ASSERT_TRUE(display_->SetCursorImage(arrow.get()));
    PaintFrame(1);
    display_->mCursorRequested = Point(-40, -40);
    ASSERT_TRUE(display_->Redraw());
    ASSERT_TRUE(PrimaryShows(1, 0, 0, 0, 0));

    // Positions by a few pixels, over each edge and corner, and wholly out and back in.
    const Point path[] = {{3, 3},   {1, 2},   {-2, 5},  {-3, -3}, {10, 20}, {13, 21}, {30, 24}, {62, 24}, {66, 25},
                          {63, 46}, {60, 50}, {70, 60}, {32, -2}, {33, 1},  {-20, 8}, {4, 44},  {32, 24}};
    for (const Point& p : path) {
        display_->SetCursorPos(p.mX, p.mY);
        EXPECT_TRUE(PrimaryShows(1, p.mX - 4, p.mY - 4, 8, 0xF800)) << "cursor at " << p.mX << ", " << p.mY;
    }
    // A frame draws the cursor at the requested place and keeps it off the draw surface.
    display_->mCursorRequested = Point(60, 2);
    ASSERT_TRUE(display_->Redraw());
    EXPECT_TRUE(PrimaryShows(1, 56, -2, 8, 0xF800));
    EXPECT_EQ(display_->mDrawSurface->pixel(60, 2), Pattern(1, 60, 2));
    display_->SetCursorPos(58, 4);
    EXPECT_TRUE(PrimaryShows(1, 54, 0, 8, 0xF800));
}

TEST_F(PresentTest, ThreeFailedTearFreePresentsLeaveWaitingAndWholeBlits) {
    host_.settings.waitForVSync = true;
    StartOn(dd::kFormat888);
    auto& env = dd::display_environment();
    int waits = 0, reads = 0;
    env.wait_vertical_blank = [&] { ++waits; };
    // A beam that runs down 100 lines, 10 of them the vertical blank.
    uint32_t beam = 0;
    auto working = [&](uint32_t& line) {
        ++reads;
        beam = (beam + 3) % 100;
        line = beam;
        return beam >= 90 ? dd::kVerticalBlankInProgress : dd::kOk;
    };
    // A beam stuck below the split: the clock runs out.
    auto stuck = [&](uint32_t& line) {
        ++reads;
        clock_ += 30;
        line = 40;
        return dd::kOk;
    };
    auto unreadable = [&](uint32_t&) {
        ++reads;
        return dd::kUnsupported;
    };
    struct Frame {
        std::function<dd::Result(uint32_t&)> beam;
        int retriesAfter;
        bool waited;
        bool read;
    } frames[] = {
        {unreadable, 1, true, true}, {stuck, 2, true, true}, {working, 0, false, true}, {stuck, 1, true, true},
        {unreadable, 2, true, true}, {stuck, 3, true, true}, {working, 3, true, false}, {unreadable, 3, true, false},
    };
    uint32_t seed = 10;
    for (const Frame& f : frames) {
        env.scan_line = f.beam;
        waits = reads = 0;
        PaintFrame(++seed);
        ASSERT_TRUE(display_->Redraw()) << seed;
        EXPECT_EQ(display_->mTearRetries, f.retriesAfter) << seed;
        EXPECT_EQ(waits > 0, f.waited) << seed;
        EXPECT_EQ(reads > 0, f.read) << seed;
        // Halves or whole, the frame is presented complete.
        EXPECT_TRUE(PrimaryShows(seed, 0, 0, 0, 0)) << seed;
    }
}

}  // namespace
}  // namespace Brio::test
