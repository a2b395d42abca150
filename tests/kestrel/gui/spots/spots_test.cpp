// Spots: the rectangle and its hooks, string spots and image spots (pixels read back).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../fixed_font.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/gui/spots/image_spot.h"
#include "kestrel/gui/text/string_spot.h"

namespace quill::kestrel {
namespace {

// Checks spots from the bare rectangle up to drawn text and images. HookSpot counts the calls a
// BasicSpot makes to its hooks, which shows when a move, a resize or a draw is passed on. The
// string and image tests draw into a memory image through a Graphics and read pixels back. Sizes
// are chosen so that margins, cuts and centring give whole pixel positions that can be worked out
// by hand.
class HookSpot : public BasicSpot {
public:
    void on_draw(Brio::Graphics& /*g*/) override { ++draws; }
    void on_position_changed() override { ++moves; }
    void on_dimensions_changed() override { ++resizes; }
    int draws = 0;
    int moves = 0;
    int resizes = 0;
};

TEST(BasicSpotHooks, TellMovesAlwaysAndResizesOnlyOnChange) {
    HookSpot spot;
    spot.set_dimensions({10, 4});
    spot.set_position({3, 5});
    // Right and bottom are corner plus size: 3 + 10 = 13 and 5 + 4 = 9.
    EXPECT_EQ(spot.rectangle(), BasicSpot::Box(3, 5, 13, 9));
    EXPECT_EQ(spot.moves, 1);
    EXPECT_EQ(spot.resizes, 1);
    spot.set_position({3, 5});
    EXPECT_EQ(spot.moves, 2) << "the current corner still tells";
    spot.set_dimensions({10, 4});
    EXPECT_EQ(spot.resizes, 1);

    // Unlike set_position, set_rectangle compares with the current values first and calls a hook
    // just for the part that differs.
    spot.set_rectangle(BasicSpot::Box(3, 5, 13, 9));
    EXPECT_EQ(spot.moves, 2) << "an unchanged rectangle tells nothing";
    spot.set_rectangle(BasicSpot::Box(4, 6, 14, 10));
    EXPECT_EQ(spot.moves, 3);
    EXPECT_EQ(spot.resizes, 1) << "a pure move keeps the size";
    // The corner stays at (4, 6) and the width grows from 10 to 16, so the resize hook runs
    // without the move hook.
    spot.set_rectangle(BasicSpot::Box(4, 6, 20, 10));
    EXPECT_EQ(spot.moves, 3);
    EXPECT_EQ(spot.resizes, 2);

    Brio::MemoryImage image;
    image.Create(4, 4);
    Brio::Graphics g(&image);
    spot.draw(g);
    spot.hide();
    spot.draw(g);
    EXPECT_EQ(spot.draws, 1) << "a hidden spot is not drawn";
    EXPECT_FALSE(spot.update(1.0f));
}

TEST(StringSpotDrawing, MeasuresCachesAndCutsAtTheSpotWidth) {
    StringSpot spot;
    spot.set_text(u"abcdefghij");  // 80 pixels of text
    EXPECT_EQ(spot.cached_size(), (BasicSpot::Dimensions{0, 0})) << "no font, no size";
    kestrel_test::FixedFont font;
    spot.set_font(&font);
    // The font is 8 pixels a character, so ten characters take 80, and a 10 pixel margin on both
    // sides makes 100.
    EXPECT_EQ(spot.cached_size(), (BasicSpot::Dimensions{100, 10}));
    spot.set_color(Brio::Color(255, 0, 0, 255));
    // Narrower than the 100 pixel text image, so drawing has to cut it. Glyph pixels remain from
    // the margin at 10 up to 49.
    spot.set_rectangle(BasicSpot::Box(0, 0, 50, 10));

    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 120, 12, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    spot.draw(g);
    spot.draw(g);
    EXPECT_EQ(font.calls.size(), 1u) << "the text image is made once";
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 9, 2), 0xFF000000u)
        << "10-kestrel_test::pixel margin";
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 10, 2), 0xFFFF0000u);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 49, 2), 0xFFFF0000u);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 50, 2), 0xFF000000u)
        << "cut at the spot's width";

    // The colour is part of the cached text image, so changing it must drop the cache. Without
    // that, the next draw would still show red.
    spot.set_color(Brio::Color(0, 255, 0, 255));
    spot.draw(g);
    EXPECT_EQ(font.calls.size(), 2u) << "a new colour renders again";
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 10, 2), 0xFF00FF00u);
}

class ImageSpotDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        kestrel_test::fill_image(*source_, 100, 60, Brio::Color(255, 0, 0, 255));
        kestrel_test::fill_image(target_, 120, 80, Brio::Color(0, 0, 0, 255));
        spot_.set_image(source_);
    }
    // The bounding box of the red pixels as (x, y, width, height).
    Brio::Rect red_box() {
        // The minimums start above any coordinate of the 120 x 80 target and the maximums below
        // zero, so the first red pixel sets all four.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = 0; y < target_.GetHeight(); ++y)
            for (int x = 0; x < target_.GetWidth(); ++x)
                if (kestrel_test::near_pixel(kestrel_test::pixel(target_, x, y), 0xFFFF0000u)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // x1 is still -1 when no red pixel was found, and the empty rectangle stands for that.
        if (x1 < 0) return Brio::Rect();
        // The maximums are inclusive, hence the + 1: red from 25 to 74 is 50 pixels wide.
        return Brio::Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }
    // Created with the fixture, because SetUp dereferences it before sharing it with the spot.
    std::shared_ptr<Brio::MemoryImage> source_ = std::make_shared<Brio::MemoryImage>();
    Brio::MemoryImage target_;
    ImageSpot spot_;
};

TEST_F(ImageSpotDrawing, ScaleHalfFillsTheCentredQuarter) {
    spot_.set_rectangle(BasicSpot::Box(0, 0, 100, 60));
    // The 100 x 60 image shrinks to 50 x 30 and is centred in the spot: (100 - 50) / 2 = 25 and
    // (60 - 30) / 2 = 15.
    spot_.set_scale(0.5f);
    Brio::Graphics g(&target_);
    spot_.draw(g);
    const Brio::Rect box = red_box();
    EXPECT_EQ(box.mX, 25);
    EXPECT_EQ(box.mY, 15);
    EXPECT_EQ(box.mWidth, 50);
    EXPECT_EQ(box.mHeight, 30);
}

TEST_F(ImageSpotDrawing, ASmallSpotShowsTheTopLeftPartAndWhiteLeavesTheContext) {
    // The spot is 30 x 20, smaller than the 100 x 60 image. The image is cut to that size, not
    // scaled down.
    spot_.set_rectangle(BasicSpot::Box(10, 5, 40, 25));
    Brio::Graphics g(&target_);
    // An unusual colour, so that a draw which changed the context and did not put it back would
    // show.
    g.SetColor(Brio::Color(1, 2, 3, 4));
    spot_.draw(g);
    const Brio::Rect box = red_box();
    EXPECT_EQ(box.mX, 10);
    EXPECT_EQ(box.mY, 5);
    EXPECT_EQ(box.mWidth, 30);
    EXPECT_EQ(box.mHeight, 20);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 4));
    EXPECT_FALSE(g.GetColorizeImages());

    spot_.set_color(Brio::Color(0, 0, 255, 255));
    spot_.draw(g);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 4)) << "a tint is restored";
    EXPECT_FALSE(g.GetColorizeImages());

    // With no source rectangle set, the whole 100 x 60 image is the source, and clearing a set one
    // returns to that.
    EXPECT_EQ(spot_.source_rectangle().mWidth, 100);
    spot_.set_source_rectangle(Brio::Rect(1, 2, 3, 4));
    EXPECT_EQ(spot_.source_rectangle().mHeight, 4);
    spot_.clear_source_rectangle();
    EXPECT_EQ(spot_.source_rectangle().mHeight, 60);
}

TEST_F(ImageSpotDrawing, CentredAndWithoutAnImage) {
    spot_.set_rectangle(BasicSpot::Box(0, 0, 120, 80));
    // The image keeps its size and the spare room is halved: (120 - 100) / 2 = 10 and (80 - 60) /
    // 2 = 10.
    spot_.set_centered(true);
    Brio::Graphics g(&target_);
    spot_.draw(g);
    EXPECT_EQ(red_box().mX, 10);
    EXPECT_EQ(red_box().mY, 10);

    ImageSpot empty;
    empty.set_rectangle(BasicSpot::Box(0, 0, 10, 10));
    EXPECT_EQ(empty.image_size(), (BasicSpot::Dimensions{0, 0}));
    empty.draw(g);  // nothing, no crash
}

}  // namespace
}  // namespace quill::kestrel
