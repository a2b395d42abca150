// The dock-like panel: how far the cursor reaches, how fast items grow and shrink, the
// compression of resting items, and its settings from the property node.
#include "kestrel/gui/panels/mac_os_like_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;
using Dimensions = Control::Dimensions;

// A horizontal panel at (0, 0), 64 high, with square controls of the given size centred at the
// given x positions.
struct DockRow {
    // Adds a control for each centre. The panel gets plain pointers, so the controls are held by
    // unique_ptr: the vector may move its elements as it grows, but the controls stay where they
    // are. A control's size sets its first scale as size over the panel's thickness of 64, and the
    // default 64 starts at scale 1. The start scale passed here is the one items rest at.
    DockRow(int width, const std::vector<int>& centres, int size = 64, float start_scale = 0.6f) {
        panel.set_dimensions(Dimensions{width, 64});
        panel.set_start_scale(start_scale);
        for (int centre : centres) {
            controls.push_back(std::make_unique<Control>());
            controls.back()->set_dimensions(Dimensions{size, size});
            controls.back()->set_position(Point(centre - size / 2, 0));
            panel.add_control(controls.back().get());
        }
    }
    // Sends the same move through both entry points, the filter first, and checks their answers
    // each time: 1 from the filter and 0 from the handler. The movement vector stays zero, so the
    // tests rely on the position alone.
    void move_cursor(int x, int y) {
        input.set_position(Point(x, y));
        const PositionEvent moved(input, math::Vector2<int>(0, 0));
        EXPECT_EQ(panel.filter_event(moved).value(), 1);
        EXPECT_EQ(panel.handle_event(moved).value(), 0) << "the panel never takes the event";
    }
    // The margin of 1e-4 absorbs the rounding of the summed steps. A hundred additions of 0.01f
    // end slightly below 1, and without the margin run(1.0f) would make a 101st update.
    void run(float seconds, float step = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) panel.on_update(step);
    }
    // The width comes from the panel's unrounded item rectangle, not from the control, whose
    // dimensions are whole pixels.
    float width(int i) const { return panel.item_rect(controls[i].get()).width; }

    MacOSLikePanel panel;
    std::vector<std::unique_ptr<Control>> controls;
    Input input;
};

// The reach is 3 * 64 + 2 * 5 = 202 pixels, and the target scale falls linearly over it as 1 -
// distance / 202. That gives 1 under the cursor, 0.5 at 101 pixels and 1 / 202 at 201 pixels. An
// item whose target lies below the start scale stays at the start scale.
TEST(DockPanel, TheCursorReachesThreeThicknessesAndTwoGaps) {
    // Centres 0, 101, 201 and 202 pixels from the cursor at x 1000.
    DockRow row(2000, {1000, 1101, 1201, 1202});
    row.move_cursor(1000, 10);
    EXPECT_TRUE(row.panel.hovered());
    row.run(1.0f);
    EXPECT_FLOAT_EQ(row.width(0), 64.0f) << "right under the cursor: the max scale";
    EXPECT_FLOAT_EQ(row.width(1), 64.0f * 0.6f) << "101 away targets 0.5, below the start scale";

    // A tiny start scale shows where the influence ends: 201 pixels is inside, 202 is not.
    DockRow far(2000, {1000, 1201, 1202}, 64, 0.001f);
    // Both outer items begin at scale 1 and shrink. At 1.6 per second that takes about 0.63 s, so
    // 1.5 s lets them settle. The one at 201 pixels stops at 1 / 202, about 0.005, which is still
    // above the start scale of 0.001; the one at 202 goes all the way down.
    far.move_cursor(1000, 10);
    far.run(1.5f);
    EXPECT_NEAR(far.width(1), 64.0f / 202.0f, 1e-4f);
    EXPECT_NEAR(far.width(2), 64.0f * 0.001f, 1e-4f);
}

TEST(DockPanel, ItemsGrowAtTwoAndShrinkAtOnePointSixPerSecond) {
    DockRow row(2000, {1000}, 32);  // a control half as thick as the panel starts at scale 0.5
    row.move_cursor(1000, 10);
    // Growth is 2 per second, so 0.1 s takes the scale from 0.5 to 0.7 and the next 0.1 s to 0.9.
    row.panel.on_update(0.1f);
    EXPECT_NEAR(row.width(0), 64.0f * 0.7f, 1e-3f);
    row.panel.on_update(0.1f);
    EXPECT_NEAR(row.width(0), 64.0f * 0.9f, 1e-3f) << "0.1 from the target: no snap yet";
    // This short step brings the scale to 0.92, which is 0.08 from the target of 1 and so inside
    // the snapping distance.
    row.panel.on_update(0.01f);
    EXPECT_FLOAT_EQ(row.width(0), 64.0f) << "within 0.085 it snaps";
    EXPECT_EQ(row.controls[0]->dimensions(), (Dimensions{64, 64}));

    row.move_cursor(5000, 10);
    EXPECT_FALSE(row.panel.hovered()) << "off the panel";
    // Shrinking runs at 1.6 per second: 1 - 0.16 = 0.84. The remaining 0.24 down to the start
    // scale takes 0.15 s, well inside the half second that follows.
    row.panel.on_update(0.1f);
    EXPECT_NEAR(row.width(0), 64.0f * 0.84f, 1e-3f);
    row.run(0.5f);
    EXPECT_NEAR(row.width(0), 64.0f * 0.6f, 1e-3f) << "back at the start scale";
}

// Five items at scale 0.6 are 38.4 wide each and need 192 pixels, but the four gaps of 5 leave 180
// of the panel's 200. All of them are therefore narrowed by the same factor.
TEST(DockPanel, RestingItemsAreCompressedToFit) {
    DockRow row(200, {0, 0, 0, 0, 0}, 38);
    row.panel.on_update(0.01f);
    // The divisor 194.5 equals 5 * (38.4 + 0.5), half a pixel more per item than the bare widths.
    // The factor is about 0.925 and each item becomes about 35.54 wide.
    const float k = (200.0f - 20.0f) / 194.5f;
    float x = 0;
    for (int i = 0; i < 5; ++i) {
        const MacOSLikePanel::ItemRect r = row.panel.item_rect(row.controls[i].get());
        EXPECT_NEAR(r.width, 64.0f * k * 0.6f, 1e-3f);
        // Item rectangles start at 0 and leave out the centring of the content. That offset is
        // added when the controls are placed, as the position check below shows.
        EXPECT_NEAR(r.x, x, 1e-3f);
        x += r.width + 5.0f;
    }
    EXPECT_NEAR(row.width(0), 35.54f, 0.01f);
    EXPECT_NEAR(row.panel.content_size().width, 5 * 64.0f * k * 0.6f + 20.0f, 1e-3f);
    EXPECT_EQ(row.controls[0]->dimensions(), (Dimensions{36, 36}));
    const float centring = (200.0f - row.panel.content_size().width) / 2;
    // The content is about 197.7 wide, so centring adds about 1.16. The fifth control lands at
    // 1.16 + 4 * 40.54 = 163.3, rounded to 163.
    EXPECT_EQ(row.controls[4]->position().x, std::lround(centring + 4 * (64.0f * k * 0.6f + 5.0f)));
    // The panel is not one of its own items; asking for such a control gives a rectangle of zeros.
    const MacOSLikePanel::ItemRect none = row.panel.item_rect(&row.panel);
    EXPECT_EQ(none.width + none.height + none.x + none.y, 0.0f);
}

// With all three items growing under the cursor there is no resting width to share the excess out
// over. The results are checked after each update because a division by that zero width would show
// up as an infinity or NaN at some point of the growth.
TEST(DockPanel, EveryItemActiveLeavesNothingToCompress) {
    DockRow row(100, {30, 50, 70}, 20);
    row.panel.set_max_scale(4.0f);
    row.move_cursor(50, 10);
    for (int i = 0; i < 30; ++i) {
        row.panel.on_update(0.05f);
        for (const auto& c : row.controls) {
            const MacOSLikePanel::ItemRect r = row.panel.item_rect(c.get());
            ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.width)) << "update " << i;
        }
    }
    // The cursor leaves the panel. Even from the max scale of 4 the way down to 0.6 takes 3.4 /
    // 1.6, about 2.1 s, so 4 s is enough. The check is an upper bound because three resting items
    // with their gaps need 125.2 pixels of the 100 and may be compressed.
    row.move_cursor(-50, 10);
    row.run(4.0f);
    for (int i = 0; i < 3; ++i) EXPECT_LE(row.width(i), 64.0f * 0.6f + 0.5f) << i;
    EXPECT_TRUE(std::isfinite(row.panel.content_offset().x));
}

TEST(DockPanel, ActiveItemsAloneOverfillingTheColumnLeaveTheRestingOnesFinite) {
    // A column 10 thick and 30 long, resting scale 0: the resting item measures nothing, so the
    // active item is all there is to compress.
    MacOSLikePanel panel;
    // Type 1 lays the items out downwards, so the thickness is the width of 10 and the scales
    // apply to that: the max scale of 5 means 50 pixels, more than the column's whole length of
    // 30.
    panel.set_type(1);
    panel.set_dimensions(Dimensions{10, 30});
    panel.set_start_scale(0);
    panel.set_max_scale(5);
    panel.set_scaled_count(1);
    Control near_item, far_item;
    for (Control* c : {&near_item, &far_item}) c->set_dimensions(Dimensions{4, 4});
    far_item.set_position(Point(0, 23));
    panel.add_control(&near_item);
    panel.add_control(&far_item);
    Input input;
    // The cursor is at the centre of the near item and 23 pixels from the centre of the far one,
    // which goes to the resting scale of 0.
    input.set_position(Point(5, 2));
    panel.handle_event(PositionEvent(input, math::Vector2<int>(1, 1)));
    // The near item grows from 4 / 10 = 0.4 to 5, which takes 2.3 s at 2 per second; fifty updates
    // give 2.5 s.
    for (int i = 0; i < 50; ++i) panel.on_update(0.05f);
    EXPECT_FLOAT_EQ(panel.item_rect(&near_item).height, 50.0f);
    const MacOSLikePanel::ItemRect resting = panel.item_rect(&far_item);
    EXPECT_EQ(resting.height, 0.0f);
    // The far item follows the 50 pixels of the active one and a gap of 5, although it has no
    // height itself.
    EXPECT_FLOAT_EQ(resting.y, 55.0f);
    // The content is 55 long in a column of 30. Centring moves it by -12.5, and 55 - 12.5 = 42.5
    // becomes 43.
    EXPECT_EQ(far_item.position(), Point(10, 43)) << "55 less half the overflow of 25, rounded away from zero";
}

TEST(DockPanel, AnEmptyPanelHasNoContent) {
    MacOSLikePanel panel;
    panel.set_dimensions(Dimensions{100, 40});
    panel.set_content_alignment(2);
    panel.on_update(0.1f);
    EXPECT_EQ(panel.content_size(), (math::Dimensions2<float>(0, 0)));
    // Empty content has size 0, so aligning it to the end along the panel puts its offset at the
    // full width of 100.
    EXPECT_EQ(panel.content_offset(), (math::Vector2<float>(100, 40))) << "flipped: the far side across";
}

class DockPanelSettings : public ::testing::Test {
protected:
    // The selecters are global, so they are destroyed here, before the fixture's own registry_
    // member goes.
    void TearDown() override { properties::destroy_property_selecters(); }
    sunvale_test::PropertyDocuments registry_;
};

TEST_F(DockPanelSettings, TheNodeSetsThePanelAndDesignerEditsApplyAtOnce) {
    {
        KestrelPropertyHolder node("menu/dock", kLangPropertyManagerId);
        // These calls are made for their effect: each leaves its default text in the node, where
        // the panel created below finds it. The holder is gone before the panel opens the same
        // node.
        node.get_string("type_panel", "vertical_panel_type");
        node.get_string("content_aligment", "right");
        node.get_string("scaled_count", "2");
        node.get_string("flipped", "false");
    }
    properties::create_property_selecters();
    MacOSLikePanel panel("menu/dock", kLangPropertyManagerId);
    EXPECT_TRUE(panel.is_solid());
    EXPECT_EQ(panel.type(), 1);
    EXPECT_EQ(panel.content_alignment(), 2);
    EXPECT_EQ(panel.scaled_count(), 2);
    EXPECT_FALSE(panel.flipped());
    // The node was given no start scale, so the panel keeps its default.
    EXPECT_FLOAT_EQ(panel.start_scale(), 0.6f);
    EXPECT_TRUE(properties::selecter("menu/dock", "type_panel"));
    EXPECT_TRUE(properties::selecter("menu/dock", "content_aligment"));

    // Editing the panel's own node stands in for a designer's change. The new value shows without
    // an update or a reload in between.
    properties::Properties* node = panel.property_holder()->node();
    node->find_property("control_offset")->set_value("9");
    EXPECT_FLOAT_EQ(panel.control_offset(), 9.0f);
    struct Case {
        const char* property;
        const char* text;
        int type;
        int alignment;
    };
    // The cases run in order on one panel, so each also checks that the other setting kept its
    // last value. An unknown type text falls back to 0; the case before it sets 1 so that the
    // fallback can be seen.
    for (const Case& c : {Case{"content_aligment", "left", 1, 0}, Case{"content_aligment", "middle", 1, 1},
                          Case{"type_panel", "horiziontal_panel_type", 0, 1},
                          Case{"type_panel", "vertical_panel_type", 1, 1}, Case{"type_panel", "sideways", 0, 1}}) {
        node->find_property(c.property)->set_value(c.text);
        EXPECT_EQ(panel.type(), c.type) << c.text;
        EXPECT_EQ(panel.content_alignment(), c.alignment) << c.text;
    }
}

}  // namespace
}  // namespace quill::kestrel
