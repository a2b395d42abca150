// The scrollable panel: bars that follow the content's size, their placement, the wheel, held
// arrows, thumb drags and content that changes size or is replaced.
#include "kestrel/gui/panels/scrollable_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;
using Dimensions = Control::Dimensions;

// A 100 by 100 panel at (0, 0) with the drawn faces, in a window.
class PanelBench : public ::testing::Test {
protected:
    // No update is made here, so the bars are not laid out yet: each test sizes the content first
    // and then calls on_update.
    void SetUp() override {
        panel_.set_dimensions({100, 100});
        panel_.make_default_images();
        panel_.set_content(&content_);
        window_.AddWidget(panel_.impl());
    }
    // The panel belongs to the fixture and not to the window, so it is taken out before the
    // members are destroyed.
    void TearDown() override { window_.RemoveWidget(panel_.impl()); }
    // Sets the window position on the input the event was built from, then delivers. Buttons are
    // thus found by where they lie, which needs a layout done beforehand.
    void send(const events::Event& event, int x, int y) {
        input_.set_position(Point(x, y));
        deliver_event(window_, event);
    }
    // True when the panel took the event, which it can do without scrolling.
    bool wheel(int delta, int x, int y) {
        const WheelEvent event(input_, delta);
        send(event, x, y);
        return event.handler() == &panel_;
    }

    // Declared before the panel, so it is destroyed after the panel that shows it.
    Control content_;
    ScrollablePanel panel_;
    Brio::WidgetContainer window_;
    Input input_;
};

TEST_F(PanelBench, ABarShowsOnlyWhileTheContentOverflows) {
    struct Case {
        Dimensions content;
        bool horizontal, vertical;
    };
    // Content exactly as large as the panel needs no bar; one pixel more does. Overflow is
    // measured against the whole panel: at 101x100 the horizontal bar covers 16 pixels of the
    // height, yet no vertical bar appears. The cases share one panel, so bars also have to
    // disappear again.
    for (const Case& c : {Case{{100, 100}, false, false}, Case{{101, 100}, true, false}, Case{{100, 101}, false, true},
                          Case{{40, 40}, false, false}, Case{{300, 300}, true, true}}) {
        content_.set_dimensions(c.content);
        panel_.on_update(0);
        EXPECT_EQ(panel_.is_bar_shown(0), c.horizontal) << c.content.width << "x" << c.content.height;
        EXPECT_EQ(panel_.is_bar_shown(1), c.vertical) << c.content.width << "x" << c.content.height;
    }
}

TEST_F(PanelBench, BarsAppearingTogetherLeaveTheCornerFree) {
    // With both bars shown each ends 16 pixels early, so the far buttons start at 100 - 16 - 16 =
    // 68 instead of 84. The square from (84, 84) stays empty.
    content_.set_dimensions({300, 300});
    panel_.on_update(0);
    EXPECT_EQ(panel_.button(ScrollablePanel::left).position(), Point(0, 84));
    EXPECT_EQ(panel_.button(ScrollablePanel::right).position(), Point(68, 84));
    EXPECT_EQ(panel_.button(ScrollablePanel::up).position(), Point(84, 0));
    EXPECT_EQ(panel_.button(ScrollablePanel::down).position(), Point(84, 68));
    EXPECT_EQ(panel_.button(ScrollablePanel::horizontal_thumb).position(), Point(16, 84));
    EXPECT_EQ(panel_.button(ScrollablePanel::vertical_thumb).position(), Point(84, 16));
}

TEST_F(PanelBench, TheWheelScrollsOnlyWithAVerticalBar) {
    content_.set_dimensions({300, 100});
    panel_.on_update(0);
    EXPECT_FALSE(wheel(-120, 50, 50)) << "a horizontal bar alone ignores the wheel";

    content_.set_dimensions({100, 300});
    panel_.on_update(0);
    ASSERT_TRUE(panel_.is_bar_shown(1));
    // Two notches of 120 move 20 pixels each towards the end.
    EXPECT_TRUE(wheel(-240, 50, 50));
    EXPECT_EQ(content_.position().y, -40);
    EXPECT_TRUE(wheel(60, 50, 50));
    EXPECT_EQ(content_.position().y, -40) << "60 / 120 is no step";
    EXPECT_FALSE(wheel(120, 150, 50)) << "outside the panel";
    // A hundred notches ask for 2000 pixels; the content stops at 100 - 300 = -200, as no
    // horizontal bar takes height from the view.
    EXPECT_TRUE(wheel(-12000, 50, 50));
    EXPECT_EQ(content_.position().y, -200) << "clamped at the end";
    EXPECT_EQ(panel_.button(ScrollablePanel::vertical_thumb).position().y, 68);
}

TEST_F(PanelBench, AHeldArrowRepeatsAndTheThumbDragsToTheEnd) {
    content_.set_dimensions({100, 300});
    panel_.on_update(0);
    // With the vertical bar alone the down button covers y 84 to 99, so this point lies inside it.
    send(SelectPressEvent(input_), 92, 92);
    ASSERT_TRUE(panel_.button(ScrollablePanel::down).is_selected());
    // A zero update is enough for the first step of 20 pixels. After 0.5 s held, and after each
    // further 0.1 s, the content moves 40 more.
    panel_.on_update(0);
    EXPECT_EQ(content_.position().y, -20);
    panel_.on_update(0.5f);
    EXPECT_EQ(content_.position().y, -60);
    panel_.on_update(0.1f);
    EXPECT_EQ(content_.position().y, -100);
    send(SelectReleaseEvent(input_), 92, 92);
    // Long enough for another repeat if the release had not ended it.
    panel_.on_update(0.1f);
    EXPECT_EQ(content_.position().y, -100);

    // The thumb sits at 16 + 52 / 2 = 42; grab it 4 pixels in and drag past the end.
    ASSERT_EQ(panel_.button(ScrollablePanel::vertical_thumb).position().y, 42);
    send(SelectPressEvent(input_), 90, 46);
    // The thumb is limited to 68, its last place above the down button. Dragging above the panel
    // afterwards brings it back to 16 and the content to 0.
    send(PositionEvent(input_, {0, 0}), 90, 400);
    EXPECT_EQ(panel_.button(ScrollablePanel::vertical_thumb).position().y, 68);
    EXPECT_EQ(content_.position().y, -200) << "-(content - view)";
    send(PositionEvent(input_, {0, 0}), 90, -50);
    EXPECT_EQ(content_.position().y, 0);
    // The release comes outside the panel and must still end the drag, or the next move would
    // scroll to the end again.
    send(SelectReleaseEvent(input_), 90, -50);
    send(PositionEvent(input_, {0, 0}), 90, 400);
    EXPECT_EQ(content_.position().y, 0) << "the drag ended";
}

TEST_F(PanelBench, ShrinkingContentIsPulledBack) {
    content_.set_dimensions({300, 300});
    panel_.on_update(0);
    // With the flag set, the -20 counts for more than 20 pixels, and the content runs into its
    // limit. Both bars are shown, so the visible part is 84 and the limit is 84 - 300 = -216.
    panel_.scroll_by(-20, -20, true);
    EXPECT_EQ(content_.position(), Point(-216, -216)) << "clamped to the visible size beside the bars";
    content_.set_dimensions({150, 150});
    // The content still overflows and keeps both bars, but when it is pulled back the panel's full
    // 100 counts, not the 84 beside the bars: 100 - 150 = -50.
    panel_.on_update(0);
    EXPECT_EQ(content_.position(), Point(-50, -50)) << "far edges meet the panel's";
    // Content smaller than the panel returns to the origin on both axes and both bars go.
    content_.set_dimensions({90, 90});
    panel_.on_update(0);
    EXPECT_EQ(content_.position(), Point(0, 0));
    EXPECT_FALSE(panel_.is_bar_shown(0));
    EXPECT_FALSE(panel_.is_bar_shown(1));
}

TEST_F(PanelBench, ATrackWithoutRoomLeavesTheContentAtItsStart) {
    // 48 high: the up button, the thumb and the down button fill the bar.
    panel_.set_dimensions({100, 48});
    // The width fits, so there is no horizontal bar and the vertical one has the full 48 pixels.
    // The thumb's travel is 48 - 3 * 16 = 0, and the drag below must not divide by it.
    content_.set_dimensions({100, 300});
    panel_.on_update(0);
    ASSERT_EQ(panel_.button(ScrollablePanel::vertical_thumb).position().y, 16);
    send(SelectPressEvent(input_), 90, 20);
    send(PositionEvent(input_, {0, 0}), 90, 30);
    EXPECT_EQ(content_.position().y, 0);
}

TEST(ScrollablePanel, ContentIsReplacedAndOutlivesThePanel) {
    // Both controls are declared outside the panel's scope, so their parent can be examined after
    // the panel is gone.
    Control first, second;
    // A position other than the origin, so that the reset made by set_content can be seen.
    first.set_position(Point(5, 5));
    {
        ScrollablePanel panel;
        panel.on_update(0);
        EXPECT_FALSE(panel.is_bar_shown(0)) << "no content, nothing happens";
        panel.set_content(&first);
        EXPECT_EQ(first.parent(), &panel);
        EXPECT_EQ(first.position(), Point(0, 0));
        // Replacing the content lets go of the old one by clearing its parent; it is not
        // destroyed.
        panel.set_content(&second);
        EXPECT_EQ(first.parent(), nullptr);
        EXPECT_EQ(second.parent(), &panel);
        // Later children lie on top. Content set after the bars exist must therefore go in below
        // them, and the vertical thumb has to remain the last child.
        EXPECT_EQ(Control::from_widget(panel.impl()->children.back()), &panel.button(ScrollablePanel::vertical_thumb))
            << "the bars lie above the content";
    }
    // The panel's destructor detached the content. A parent left in place here would point to a
    // destroyed panel.
    EXPECT_EQ(second.parent(), nullptr);
}

}  // namespace
}  // namespace quill::kestrel
