// The scroll bar over a content it only knows through its callback: held step buttons, the
// wheel, dragging the thumb, keeping the content in range and the drawn faces.
#include "kestrel/gui/panels/scroll_bar_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;
using Dimensions = Control::Dimensions;

// A content of `size` seen through `view`, hit anywhere inside (0, 0) .. (100, 100).
class TallContent : public ScrollBarControl::ScrollCallback {
public:
    // The position is the content's origin relative to the view, so it is zero at the start and
    // goes negative as the content scrolls.
    Point content_position() const override { return position; }
    Dimensions content_size() const override { return size; }
    Dimensions view_size() const override { return view; }
    // Stores whatever it is given without clamping, so a position out of range in a test would
    // come from the bar.
    void set_content_position(const Point& p) override { position = p; }
    // The upper bounds are excluded: x 100 already belongs to the bar beside the content.
    bool contains(const Point& p) const override { return p.x >= 0 && p.x < 100 && p.y >= 0 && p.y < 100; }
    Point position;
    // A content of 300 in a view of 100 leaves an excess of 200, so y runs from 0 to -200.
    Dimensions size{100, 300};
    Dimensions view{100, 100};
};

// A vertical bar 16 by 100 at (100, 0) beside the content, with the drawn faces, laid out.
class BarBench : public ::testing::Test {
protected:
    // The update with zero time lays out the buttons and the thumb without advancing any repeat,
    // so tests can press them right away.
    void SetUp() override {
        bar_.set_position(Point(100, 0));
        bar_.set_dimensions({16, 100});
        bar_.make_default_images();
        bar_.set_scroll_callback(&content_);
        window_.AddWidget(bar_.impl());
        bar_.on_update(0);
    }
    // The bar is a member of the fixture, so it is taken out of the window before either of them
    // is destroyed.
    void TearDown() override { window_.RemoveWidget(bar_.impl()); }
    // The events are built on input_ before this runs; the position is put into that shared input
    // just ahead of delivery. Coordinates are those of the window, so the bar's own x is 100 less.
    void send(const events::Event& event, int x, int y) {
        input_.set_position(Point(x, y));
        deliver_event(window_, event);
    }
    void press(int x, int y) { send(SelectPressEvent(input_), x, y); }
    void release(int x, int y) { send(SelectReleaseEvent(input_), x, y); }
    void move(int x, int y) { send(PositionEvent(input_, {0, 0}), x, y); }
    // The event is kept in a local so that its handler can be read after delivery. The result
    // tells whether the bar took the event, not whether anything scrolled.
    int wheel(int delta, int x, int y) {
        const WheelEvent event(input_, delta);
        send(event, x, y);
        return event.handler() == &bar_;
    }

    // Declared before the bar that points to it, so it is destroyed after the bar.
    TallContent content_;
    ScrollBarControl bar_{ScrollBarControl::vertical};
    Brio::WidgetContainer window_;
    Input input_;
};

// Positions are relative to the bar. The faces are 16 pixels long, so the increase button starts
// at 100 - 16 = 84, and the smallest bar holds two buttons and a thumb, 3 * 16 = 48.
TEST_F(BarBench, LaidOutOnTheFirstUpdate) {
    EXPECT_EQ(bar_.decrease_button().position(), Point(0, 0));
    EXPECT_EQ(bar_.increase_button().position(), Point(0, 84));
    EXPECT_EQ(bar_.thumb().position(), Point(0, 16));
    EXPECT_EQ(bar_.minimum_size(), (Dimensions{16, 48}));
}

TEST_F(BarBench, AHeldStepButtonRepeatsUntilTheStart) {
    content_.position = Point(0, -200);
    press(108, 8);
    ASSERT_TRUE(bar_.decrease_button().is_selected());
    struct Step {
        float seconds;
        int y;
    };
    // The first update after the press steps 20 pixels at once, even with zero time. The next move
    // comes when 0.5 s have gathered, here as two halves of 0.25, and from then on one comes per
    // 0.1 s, each of 40 pixels. The last move would go from -20 to 20 and is cut at 0.
    const std::vector<Step> steps = {{0.0f, -180}, {0.25f, -180}, {0.25f, -140}, {0.05f, -140}, {0.05f, -100},
                                     {0.1f, -60},  {0.1f, -20},   {0.1f, 0},     {0.1f, 0}};
    for (size_t i = 0; i < steps.size(); ++i) {
        bar_.on_update(steps[i].seconds);
        EXPECT_EQ(content_.position.y, steps[i].y) << "update " << i;
    }
    EXPECT_EQ(bar_.thumb().position().y, 16) << "the thumb followed to the start";

    // The release must stop the repeat, otherwise the update of 0.1 s below would move the content
    // again.
    release(108, 8);
    content_.position = Point(0, -100);
    bar_.on_update(0.1f);
    EXPECT_EQ(content_.position.y, -100) << "nothing held, nothing repeats";
    press(108, 92);
    bar_.on_update(0);
    EXPECT_EQ(content_.position.y, -120) << "the increase button steps towards the end at once";
}

TEST_F(BarBench, TheWheelScrollsWholeNotches) {
    content_.position = Point(0, -100);
    // A notch is 120 and moves 20 pixels; negative turns go towards the end. Two notches take -100
    // to -140.
    EXPECT_TRUE(wheel(-240, 50, 50));
    EXPECT_EQ(content_.position.y, -140);
    // Half a notch divides to zero steps, but the bar still takes the event.
    EXPECT_TRUE(wheel(60, 50, 50));
    EXPECT_EQ(content_.position.y, -140) << "60 / 120 is no step";
    EXPECT_TRUE(wheel(120, 108, 50)) << "over the bar itself";
    EXPECT_EQ(content_.position.y, -120);
    EXPECT_FALSE(wheel(120, 150, 50)) << "neither over the content nor the bar";
    EXPECT_EQ(content_.position.y, -120);
    // Ten notches would move 200 pixels, from -120 to -320, which is beyond the end at -200.
    EXPECT_TRUE(wheel(-1200, 50, 50));
    EXPECT_EQ(content_.position.y, -200) << "clamped at the end";
}

TEST_F(BarBench, DraggingTheThumbToTheEndShowsTheContentsEnd) {
    // The thumb starts at 16, so it is grabbed 4 pixels in, and that distance is kept through the
    // drag.
    press(108, 20);
    EXPECT_TRUE(bar_.dragging());
    // Far past the bar the thumb stops against the increase button, at 100 - 16 - 16 = 68. Its
    // travel is therefore 68 - 16 = 52 pixels.
    move(108, 500);
    EXPECT_EQ(bar_.thumb().position().y, 68);
    EXPECT_EQ(content_.position.y, -200) << "-(content - view)";
    // The thumb goes to 46 - 4 = 42, which is 26 of its 52 pixels of travel, so the content shows
    // half of its excess of 200.
    move(108, 46);
    EXPECT_EQ(bar_.thumb().position().y, 42);
    EXPECT_EQ(content_.position.y, -100);
    // A release far outside the bar still ends the drag, and the move after it changes nothing.
    release(300, 300);
    EXPECT_FALSE(bar_.dragging());
    move(108, 20);
    EXPECT_EQ(content_.position.y, -100);
}

// Covers the two quantities that can be zero when thumb and content positions are converted into
// each other: the thumb's travel, 48 - 3 * 16 here, and the content's excess over the view in the
// second half.
TEST_F(BarBench, NoRoomOrNoExcessLeavesTheContentAtItsStart) {
    // A track exactly as long as the thumb: nothing to divide by.
    bar_.set_dimensions({16, 48});
    press(108, 20);
    move(108, 30);
    EXPECT_EQ(content_.position.y, 0);
    release(108, 30);

    bar_.set_dimensions({16, 100});
    content_.size = Dimensions{100, 100};
    // Recomputes the thumb directly, without an update. With no excess it belongs at the start of
    // the track.
    bar_.update_thumb();
    EXPECT_EQ(bar_.thumb().position().y, 16);
    press(108, 20);
    move(108, 60);
    EXPECT_EQ(content_.position.y, 0) << "content that fits stays";
}

TEST_F(BarBench, ScrollToAndShrinkingContentStayInRange) {
    // Offsets given here count forwards from the content's start, the opposite sign of the stored
    // position: 150 is stored as -150.
    bar_.scroll_to(-50);
    EXPECT_EQ(content_.position.y, 0) << "a negative offset scrolls to the start";
    bar_.scroll_to(500);
    EXPECT_EQ(content_.position.y, -200);
    EXPECT_EQ(bar_.thumb().position().y, 68);
    bar_.scroll_to(150);
    EXPECT_EQ(content_.position.y, -150);
    // At offset 150 the view of 100 ends at 250 of the content; that end itself no longer counts
    // as before it.
    EXPECT_TRUE(bar_.is_before_view_end(249));
    EXPECT_FALSE(bar_.is_before_view_end(250));

    // The content shrinks while scrolled to -150. The next update pulls it to 100 - 200 = -100,
    // the furthest position that leaves no gap at the end.
    content_.size = Dimensions{100, 200};
    bar_.on_update(0);
    EXPECT_EQ(content_.position.y, -100) << "the far edge meets the view's";
    content_.size = Dimensions{100, 80};
    bar_.on_update(0);
    EXPECT_EQ(content_.position.y, 0) << "content that fits goes back to the start";
}

// Goes through the held button, the wheel and a direct scroll. The content starts away from 0 so
// that a move either way would show. The wheel event is not taken either, even at a point inside
// the content.
TEST_F(BarBench, WithoutACallbackNothingScrolls) {
    bar_.set_scroll_callback(nullptr);
    content_.position = Point(0, -100);
    press(108, 8);
    bar_.on_update(1);
    EXPECT_FALSE(wheel(-120, 50, 50));
    bar_.scroll_to(10);
    EXPECT_EQ(content_.position.y, -100);
}

TEST(ScrollFaces, ArrowsAndEdgesAreDrawnAsDescribed) {
    const uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu, face = 0xFFD4D0C8u, grey = 0xFF808080u, dark = 0xFF404040u;
    struct Pixel {
        int orientation, button, state, x, y;
        uint32_t color;
    };
    // Each row is orientation, button, state, x, y and colour; orientation 1 is the vertical bar
    // and button 0 the decreasing one. The upward arrow has its tip at (7, 6) and reaches x 4 in
    // row 9, with plain face next to both. State 2 draws the arrow one pixel further right and
    // down, black at (8, 7) instead of (7, 6), inside a grey frame. State 3 keeps the arrow in
    // place but has no edges.
    const std::vector<Pixel> pixels = {
        {1, 0, 0, 7, 6, black},  {1, 0, 0, 4, 9, black},  {1, 0, 0, 3, 9, face},   {1, 0, 0, 7, 5, face},
        {1, 1, 0, 7, 9, black},  {1, 1, 0, 10, 6, black}, {0, 0, 1, 5, 7, black},  {0, 0, 1, 8, 4, black},
        {0, 1, 0, 9, 7, black},  {0, 1, 0, 6, 10, black}, {1, 0, 0, 1, 1, white},  {1, 0, 0, 14, 14, grey},
        {1, 0, 0, 15, 15, dark}, {1, 0, 0, 0, 0, face},   {1, 0, 2, 8, 7, black},  {1, 0, 2, 7, 6, face},
        {1, 0, 2, 0, 0, grey},   {1, 0, 2, 15, 0, grey},  {1, 0, 2, 15, 15, grey}, {1, 0, 2, 1, 1, face},
        {1, 0, 3, 1, 1, face},   {1, 0, 3, 15, 15, face}, {1, 0, 3, 7, 6, black}};
    for (const Pixel& p : pixels) {
        const auto image = make_scroll_arrow_image(p.orientation, p.button, p.state);
        ASSERT_EQ(image->GetWidth(), 16);
        // Pixels are stored row by row, so the index is y * 16 + x.
        EXPECT_EQ(image->GetBits()[p.y * 16 + p.x], p.color)
            << p.orientation << " " << p.button << " " << p.state << " at " << p.x << "," << p.y;
    }
    // The thumb shares the light edge at (1, 1), but its middle is plain face without an arrow.
    const auto thumb = make_scroll_thumb_image();
    EXPECT_EQ(thumb->GetBits()[1 * 16 + 1], white);
    EXPECT_EQ(thumb->GetBits()[7 * 16 + 7], face);
}

}  // namespace
}  // namespace quill::kestrel
