// The string push button: its size follows the normal label, each setter renders again, and each
// look shows its own colour (pixels read back, within a blit's rounding).
#include "kestrel/gui/buttons/string_push_button.h"

#include <gtest/gtest.h>

#include "../control_clicker.h"
#include "../fixed_font.h"
#include "framework/graphics/image.h"

namespace quill::kestrel {
namespace {

using kestrel_test::ControlClicker;
using kestrel_test::ControlPicture;
using kestrel_test::FixedFont;
using kestrel_test::near_pixel;

constexpr uint32_t kSpbRed = 0xFFFF0000u;
constexpr uint32_t kSpbGreen = 0xFF00FF00u;
constexpr uint32_t kSpbBlue = 0xFF0000FFu;

TEST(StringPushButton, TakesTheNormalLabelsSizeAndRendersOnEverySetter) {
    // From the sizes and the baseline checked below, the arguments act as glyph width, line height
    // and baseline, so "abc" measures 3 * 8 = 24 by 10.
    FixedFont normal(8, 10, 8);
    FixedFont tall(8, 16, 12);
    StringPushButton button(nullptr);
    button.set_dimensions({5, 5});
    button.set_label(u"abc");
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{5, 5})) << "no normal font: nothing rendered";
    EXPECT_EQ(button.current_image(), nullptr);
    EXPECT_EQ(ControlPicture(button, 40, 20).at(1, 1), 0u);

    // The label was stored while there was no font, so setting the font alone must render it and
    // replace the 5 x 5 size.
    button.set_normal_font(&normal);
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{24, 10}));
    button.set_label(u"abcd");
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{32, 10}));
    // The tall font is 16 high with its baseline at 12. If it took part in the layout, the height
    // below would become 16 and the text would be drawn at y 12.
    button.set_active_font(&tall);
    button.set_disabled_font(&tall);
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{32, 10})) << "a taller active font changes nothing";
    // This has to be an ASSERT, because the next line dereferences the image.
    ASSERT_NE(button.current_image(), nullptr);
    EXPECT_EQ(button.current_image()->GetHeight(), 10);
    ASSERT_FALSE(tall.calls.empty());
    EXPECT_EQ(tall.calls.back().y, 8) << "drawn on the normal font's baseline";

    button.set_normal_font(nullptr);
    button.set_label(u"a");
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{32, 10})) << "without a normal font the old size stays";
}

TEST(StringPushButton, EachLookShowsItsColourAndTheHeldLabelShrinks) {
    FixedFont font(8, 10, 8);
    StringPushButton button(nullptr);
    button.set_normal_font(&font);
    button.set_normal_color(Brio::Color(255, 0, 0));
    button.set_active_color(Brio::Color(0, 255, 0));
    button.set_disabled_color(Brio::Color(0, 0, 255));
    button.set_select_scale(0.5f);
    button.set_label(u"ab");
    // The picture is exactly as large as the label, 2 * 8 by 10, so (1, 1) lies in the first
    // glyph.
    EXPECT_PRED2(near_pixel, ControlPicture(button, 16, 10).at(1, 1), kSpbRed);

    // Declared after the button so that it is destroyed first: its destructor takes the button's
    // widget out of the window while the button still exists.
    ControlClicker pointer(button);
    pointer.move(4, 4);
    EXPECT_PRED2(near_pixel, ControlPicture(button, 16, 10).at(1, 1), kSpbGreen) << "hovered";
    pointer.press(4, 4);
    {
        // A ControlPicture draws once, in its constructor, so each look needs a new one. At scale
        // 0.5 the 16 x 10 label becomes 8 x 5 around (8, 5), covering about x 4 to 12, which
        // leaves (1, 1) transparent.
        ControlPicture held(button, 16, 10);
        EXPECT_PRED2(near_pixel, held.at(8, 5), kSpbGreen) << "the active label, scaled about its centre";
        EXPECT_EQ(held.at(1, 1), 0u) << "the corner lies outside the half-size label";
    }
    pointer.release(4, 4);
    EXPECT_PRED2(near_pixel, ControlPicture(button, 16, 10).at(1, 1), kSpbGreen);
    // (40, 40) is outside the 16 x 10 button, so the hover ends and the normal colour returns.
    pointer.move(40, 40);
    EXPECT_PRED2(near_pixel, ControlPicture(button, 16, 10).at(1, 1), kSpbRed);

    button.disable();
    EXPECT_PRED2(near_pixel, ControlPicture(button, 16, 10).at(1, 1), kSpbBlue);
}

}  // namespace
}  // namespace quill::kestrel
