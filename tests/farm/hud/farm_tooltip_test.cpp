// The farm tooltip: wrapping at a third of the screen, the layout of frame and margins, the
// instant take-down and the fade of the next showing, and clicks.
#include "farm/hud/farm_tooltip.h"

#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "framework/host/image_host.h"
#include "hud_fixtures.h"
#include "kestrel/gui/control_clicker.h"
#include "kestrel/gui/text/static_text.h"

namespace {

// Checks a tooltip's geometry to the pixel, then its showing and hiding over updates, then its
// clicks. The fixture gives the tooltip's node a frame image, border widths and a fixed font of 8
// x 10 pixel cells, so the expected sizes can be worked out by hand. Each test builds its own
// tooltip from the same parent path, node name and text.
constexpr char kTooltipParent[] = "root/tooltip";
constexpr char kTooltipNode[] = "root/tooltip/veg_name_tooltip";

class FarmTooltipTest : public hud_test::HudTest {
protected:
    FarmTooltipTest() {
        resources_.add_image("data/tooltip/tooltip", farm_test::plain_image(24, 24, 0xFFFFFFE0u));
        set(kTooltipNode + std::string("/border"), "left", "6");
        set(kTooltipNode + std::string("/border"), "top", "4");
        set(kTooltipNode + std::string("/border"), "right", "6");
        set(kTooltipNode + std::string("/border"), "bottom", "8");
        set(kTooltipNode, "font", "fixed", quill::kestrel::kLangPropertyManagerId);
    }
};

TEST_F(FarmTooltipTest, WrapsAtAThirdOfTheScreenInsideItsFrame) {
    Brio::ImageHost host;  // 1024 wide
    sun_vale::FarmTooltip tooltip(kTooltipParent, "veg_name_tooltip", "root/item_names/@carrot");
    EXPECT_EQ(tooltip.text(), u"root/item_names/@carrot");
    std::u16string words;
    for (int i = 0; i < 20; ++i) words += u"AAAA ";  // 40 pixels a word with its space
    tooltip.set_text(words);
    // Eight words take 8 x 40 - 8 = 312 pixels, as the space that ends a line is not counted; nine
    // would need 352, over 1024 / 3 = 341. Twenty words so make three lines of 10.
    EXPECT_EQ(tooltip.static_text()->dimensions(), quill::kestrel::Control::Dimensions(312, 30))
        << "eight words a line fit in 341 pixels, nine do not";
    EXPECT_FALSE(tooltip.is_visible()) << "hidden until shown";

    tooltip.set_width(80);
    tooltip.set_text(u"AAAA AAAA AAAA");  // 10 cells a line: two lines of 8 x 10
    EXPECT_EQ(tooltip.static_text()->position(), quill::kestrel::Control::Point(6, 4));
    const auto text = tooltip.static_text()->dimensions();
    EXPECT_EQ(text.height, 20);
    // The borders add 6 + 6 to the text's width and 4 + 8 to its height: 20 + 12 = 32.
    EXPECT_EQ(tooltip.dimensions(), quill::kestrel::Control::Dimensions(text.width + 12, 32));
    // The order is left, top, right, bottom, and margins add to the borders: the text moves to 6 +
    // 1, 4 + 2, and the whole grows by 1 + 3 and 2 + 4.
    tooltip.set_margins(1, 2, 3, 4);
    EXPECT_EQ(tooltip.static_text()->position(), quill::kestrel::Control::Point(7, 6));
    EXPECT_EQ(tooltip.dimensions(), quill::kestrel::Control::Dimensions(text.width + 16, 38));
}

TEST_F(FarmTooltipTest, GoesAtOnceAndFadesInOnEveryShowing) {
    sun_vale::FarmTooltip tooltip(kTooltipParent, "veg_name_tooltip", "root/item_names/@carrot");
    // The update itself shows the tooltip; no call to show it comes first.
    tooltip.on_update(0.01f);
    EXPECT_TRUE(tooltip.is_visible());
    EXPECT_TRUE(tooltip.effect_running()) << "fading in";
    tooltip.on_hide();
    EXPECT_FALSE(tooltip.is_visible()) << "taken down at once";
    EXPECT_FALSE(tooltip.effect_running());
    tooltip.on_update(0.01f);
    EXPECT_TRUE(tooltip.is_visible());
    EXPECT_TRUE(tooltip.effect_running()) << "a new fade for the next showing";
}

TEST_F(FarmTooltipTest, APressInsideClicksOnlyWithACallback) {
    quill::kestrel::Control root;
    root.set_dimensions({1024, 768});
    auto tooltip = sun_vale::make_farm_tooltip(kTooltipParent, "veg_name_tooltip", "root/item_names/@carrot");
    root.add_child(tooltip.get());
    tooltip->set_visibility_effect(nullptr);
    tooltip->set_visible(true);
    kestrel_test::ControlClicker clicker(root);
    clicker.press(10, 10);  // no callback: nothing to do
    int clicks = 0;
    tooltip->set_on_click([&] { ++clicks; });
    clicker.press(10, 10);
    clicker.press(1000, 700);
    EXPECT_EQ(clicks, 1);
    // The root was given a plain pointer, and the tooltip, declared after it, is destroyed first,
    // so it leaves the tree while both still exist.
    tooltip->detach_from_parent();
}

}  // namespace
