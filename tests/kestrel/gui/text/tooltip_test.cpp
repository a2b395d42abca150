// Tooltips: sizing from border and padding, flips, the nine-piece frame read back pixel by pixel,
// text tooltips wrapping at a third of the window, and their click action.
#include "kestrel/gui/text/tooltip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../fixed_font.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// A third of this width is 341 in whole pixels, which is not a multiple of the character width, so
// the wrap has to round down.
class WideHost : public Brio::ImageHost {
public:
    int32_t GetAppWidth() const override { return 1024; }
};

class Tooltips : public ::testing::Test {
protected:
    // The process host is a global pointer to an object local to a test, so it is cleared before
    // another test can use it.
    void TearDown() override { Brio::ImageHost::SetProcessHost(nullptr); }
    static void set_common(const std::string& node, const std::string& name, const std::string& value) {
        KestrelPropertyHolder holder(node, kCommonPropertyManagerId);
        // The result is dropped; the call comes first because the next line uses the property
        // without checking for null.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    // Content of a fixed size with no text or font, so a tooltip's size depends on border and
    // padding alone.
    static std::shared_ptr<Control> box(int width, int height) {
        auto content = std::make_shared<Control>();
        content->set_dimensions({width, height});
        return content;
    }
    sunvale_test::PropertyDocuments registry_;
};

TEST_F(Tooltips, SizeFollowsContentPaddingAndNeverTheBorderSums) {
    Tooltip plain("tips/plain", box(30, 20), kCommonPropertyManagerId);
    EXPECT_EQ(plain.dimensions(), (Control::Dimensions{30, 20})) << "no border, no padding";
    EXPECT_EQ(plain.content()->position(), Control::Point(0, 0));

    for (const char* side : {"left", "right"}) set_common("tips/framed/border", side, "10");
    for (const char* side : {"top", "bottom"}) set_common("tips/framed/border", side, "5.6");
    Tooltip framed("tips/framed", box(4, 4), kCommonPropertyManagerId);
    EXPECT_EQ(framed.padding_left(), 10) << "padding defaults to the rounded border";
    EXPECT_EQ(framed.padding_top(), 6);
    // 4 + 10 + 10 wide and 4 + 6 + 6 high: 5.6 is rounded on each side before the sides are added.
    EXPECT_EQ(framed.dimensions(), (Control::Dimensions{24, 16}));
    EXPECT_EQ(framed.content()->position(), Control::Point(10, 6));

    for (const char* side : {"left", "top", "right", "bottom"}) set_common("tips/tight/border", side, "10");
    for (const char* side : {"left", "top", "right", "bottom"}) set_common("tips/tight/padding", side, "0");
    Tooltip tight("tips/tight", box(4, 30), kCommonPropertyManagerId);
    // With zero padding the content alone would give 4 wide, less than the two borders of 10, so
    // the width is raised to 20. The height of 30 is already above that sum and stays.
    EXPECT_EQ(tight.dimensions(), (Control::Dimensions{20, 30})) << "never below the border sum";
    EXPECT_EQ(tight.content_size(), (Control::Dimensions{4, 30})) << "content_size has no minimum";
}

TEST_F(Tooltips, FlipsSwapPaddingsAndEditsFollowTheMirroredSide) {
    set_common("tips/flip/padding", "left", "1");
    // Four different values, so a swap of the wrong pair shows up.
    set_common("tips/flip/padding", "top", "2");
    set_common("tips/flip/padding", "right", "3");
    set_common("tips/flip/padding", "bottom", "4");
    Tooltip tip("tips/flip", box(10, 10), kCommonPropertyManagerId);
    tip.flip_horizontally();
    EXPECT_EQ(tip.padding_left(), 3);
    EXPECT_EQ(tip.padding_right(), 1);
    EXPECT_EQ(tip.content()->position(), Control::Point(3, 2));
    // The property names a side of the image, not of the screen. While flipped, the value for
    // "left" therefore has to land in the right padding, and flipping back brings it to the left.
    set_common("tips/flip/padding", "left", "7");
    EXPECT_EQ(tip.padding_right(), 7) << "the image's left side is on the right now";
    tip.flip_horizontally();
    EXPECT_EQ(tip.padding_left(), 7);
    EXPECT_EQ(tip.padding_right(), 3);
    tip.flip_vertically();
    tip.flip_vertically();
    EXPECT_EQ(tip.padding_top(), 2);
    EXPECT_EQ(tip.padding_bottom(), 4);

    // Anchors: above-left of the point by default, the other sides when flipped.
    EXPECT_EQ(anchor_offset(tip, 5), Control::Point(5 - 20, -16));
    tip.flip_vertically();
    EXPECT_EQ(anchor_offset(tip, 5), Control::Point(5 - 20, 0));
    tip.flip_horizontally();
    // Flipped both ways it starts at the point's height and 5 pixels to its left, so an anchor at
    // (100, 100) puts it at (95, 100).
    EXPECT_EQ(anchor_offset(tip, 5), Control::Point(-5, 0));
    place_at_anchor(tip, Control::Point(100, 100), 5);
    EXPECT_EQ(tip.position(), Control::Point(95, 100));
}

class FramePixels : public Tooltips {
protected:
    void SetUp() override {
        Tooltips::SetUp();
        for (const char* side : {"left", "top", "right", "bottom"}) set_common("tips/frame/border", side, "10");
        // 30 x 30: distinct corners and edges around a grey centre.
        frame_ = std::make_shared<Brio::MemoryImage>();
        kestrel_test::fill_image(*frame_, 30, 30, Brio::Color(64, 64, 64, 255));
        Brio::Graphics g(frame_.get());
        // One 10 by 10 cell for each corner and edge, matching the border of 10. As no two cells
        // share a colour, a probed pixel tells which piece of the image it came from.
        const struct {
            int x, y;
            Brio::Color color;
        } cells[] = {{0, 0, {255, 0, 0, 255}},     {20, 0, {0, 255, 0, 255}},   {0, 20, {0, 0, 255, 255}},
                     {20, 20, {255, 0, 255, 255}}, {10, 0, {255, 255, 0, 255}}, {0, 10, {0, 255, 255, 255}},
                     {20, 10, {128, 0, 0, 255}},   {10, 20, {0, 128, 0, 255}}};
        for (const auto& c : cells) {
            g.SetColor(c.color);
            g.FillRect(c.x, c.y, 10, 10);
        }
    }
    // The frame drawn at 50 x 40 on black.
    Brio::MemoryImage& draw(Tooltip& tip) {
        // Filled again for each draw, so nothing of an earlier tooltip remains. It is 10 pixels
        // larger than the 50 by 40 frame both ways, which leaves room to see drawing past the
        // edge.
        kestrel_test::fill_image(target_, 60, 50, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&target_);
        tip.draw_at(g, 0, 0);
        return target_;
    }
    uint32_t at(int x, int y) { return kestrel_test::pixel(target_, x, y); }
    std::shared_ptr<Brio::MemoryImage> frame_;
    Brio::MemoryImage target_;
};

TEST_F(FramePixels, CornersStayAndEdgesStretchMirroredWhenFlipped) {
    Tooltip tip("tips/frame", box(30, 20), kCommonPropertyManagerId);
    tip.set_image(frame_);
    // The padding defaults to the border, so 30 by 20 of content grows by 20 each way.
    ASSERT_EQ(tip.dimensions(), (Control::Dimensions{50, 40}));
    struct Probe {
        int x, y;
        uint32_t plain, flipped_h, flipped_v;
    };
    // Corners keep their 10 pixels, so (0, 0) and (9, 9) match. The top edge stretches from 10 to
    // 30 and is probed at both ends, 10 and 39. Column 50 is the first outside the frame and has
    // to stay black.
    const Probe probes[] = {
        {0, 0, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},   {9, 9, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},
        {49, 0, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF00FFu},  {0, 39, 0xFF0000FFu, 0xFFFF00FFu, 0xFFFF0000u},
        {49, 39, 0xFFFF00FFu, 0xFF0000FFu, 0xFF00FF00u}, {10, 0, 0xFFFFFF00u, 0xFFFFFF00u, 0xFF008000u},
        {39, 5, 0xFFFFFF00u, 0xFFFFFF00u, 0xFF008000u},  {5, 29, 0xFF00FFFFu, 0xFF800000u, 0xFF00FFFFu},
        {25, 20, 0xFF404040u, 0xFF404040u, 0xFF404040u}, {50, 20, 0xFF000000u, 0xFF000000u, 0xFF000000u},
    };
    draw(tip);
    for (const Probe& p : probes) EXPECT_PRED2(kestrel_test::near_pixel, at(p.x, p.y), p.plain) << p.x << "," << p.y;
    tip.flip_horizontally();
    draw(tip);
    for (const Probe& p : probes)
        EXPECT_PRED2(kestrel_test::near_pixel, at(p.x, p.y), p.flipped_h) << "h " << p.x << "," << p.y;
    // Undoes the horizontal flip first, so the last round shows the vertical one alone.
    tip.flip_horizontally();
    tip.flip_vertically();
    draw(tip);
    for (const Probe& p : probes)
        EXPECT_PRED2(kestrel_test::near_pixel, at(p.x, p.y), p.flipped_v) << "v " << p.x << "," << p.y;
}

TEST_F(FramePixels, ABorderWiderThanItsImageDrawsWithoutFailing) {
    // Left and right borders of 40 are each wider than the 30 pixel image, so the pieces cannot be
    // cut from it as usual. Nothing is read back; the draw just has to return.
    for (const char* side : {"left", "right"}) set_common("tips/wide/border", side, "40");
    Tooltip tip("tips/wide", box(10, 10), kCommonPropertyManagerId);
    tip.set_image(frame_);
    draw(tip);
    Tooltip empty("tips/none", box(10, 10), kCommonPropertyManagerId);
    draw(empty);  // no image: nothing of the frame
    EXPECT_EQ(at(5, 5), 0xFF000000u);
}

TEST_F(FramePixels, TextTooltipMarginsOutliveTheFramesReLayout) {
    for (const char* side : {"left", "top", "right", "bottom"}) set_common("tips/margined/border", side, "10");
    TextTooltip tip("tips/margined", u"m");
    kestrel_test::FixedFont font;
    tip.static_text()->text_spot()->set_font(&font);
    tip.set_image(frame_);
    tip.set_margins(3, 4, 5, 6);
    // Taken once, as the text's own size must not change with the margins; the expected sizes are
    // built on it.
    const Control::Dimensions text = tip.static_text()->dimensions();
    // On each axis: the text, the border of 10 on both sides, and the margin of each side.
    const Control::Dimensions framed{text.width + 10 + 3 + 10 + 5, text.height + 10 + 4 + 10 + 6};
    // The first round checks the layout before anything is drawn, the second after a draw, which
    // is when the frame lays out again and could drop the margins.
    for (int draws = 0; draws < 2; ++draws) {
        EXPECT_EQ(tip.static_text()->position(), Control::Point(13, 14)) << "after " << draws << " draws";
        EXPECT_EQ(tip.dimensions(), framed) << "after " << draws << " draws";
        draw(tip);
    }
    // Margins replace the earlier ones instead of adding to them, so zeros bring back the plain
    // border of 10.
    tip.set_margins(0, 0, 0, 0);
    draw(tip);
    EXPECT_EQ(tip.static_text()->position(), Control::Point(10, 10));
    EXPECT_EQ(tip.dimensions(), (Control::Dimensions{text.width + 20, text.height + 20}));
}

TEST_F(Tooltips, TextTooltipsWrapAtAThirdOfTheWindowAndClickOnlyWithAnAction) {
    WideHost host;
    // Set before the tooltip is made, so the window width is known whenever the tooltip works out
    // its wrapping width.
    Brio::ImageHost::SetProcessHost(&host);
    TextTooltip tip("tips/text", u"short");
    kestrel_test::FixedFont font;
    tip.static_text()->text_spot()->set_font(&font);
    tip.set_text(std::u16string(100, u'a'));
    // 341 / 8 gives 42 characters, or 336 pixels. The 100 characters take lines of 42, 42 and 16,
    // three lines of 10.
    EXPECT_EQ(tip.static_text()->dimensions(), (Control::Dimensions{336, 30})) << "42 characters a line in 341";
    EXPECT_EQ(tip.dimensions(), (Control::Dimensions{336, 30}));
    tip.set_max_width(80);
    EXPECT_EQ(tip.static_text()->dimensions().width, 80);

    Input input;
    input.set_position({5, 5});
    SelectPressEvent press(input);
    // The tooltip claims a press on it even without an action, while on_event reports it as not
    // handled. The two answers are separate.
    EXPECT_TRUE(tip.consumes_event(press));
    EXPECT_FALSE(tip.on_event(press)) << "no action: not handled";
    int clicks = 0;
    tip.set_click_action([&] { ++clicks; });
    EXPECT_TRUE(tip.on_event(press));
    EXPECT_EQ(clicks, 1);
    // The event is not built again: moving the input is enough for the same press to count as
    // outside.
    input.set_position({500, 5});
    EXPECT_FALSE(tip.on_event(press)) << "outside the tooltip";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace quill::kestrel
