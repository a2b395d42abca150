// The screen background: the nine pieces of the frame read back, decorations that fit or do not,
// offsets that would divide by zero, small frames and empty style names.
#include "farm/hud/screen_back_ground_control.h"

#include "framework/host/image_host.h"
#include "hud_fixtures.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/control_clicker.h"
#include "kestrel/gui/skin/skin.h"

namespace {

using sun_vale::ScreenBackGroundControl;

// The control is given this path but reads its settings from the child node below, so the tests
// set properties there.
constexpr char kPanelPath[] = "root/back_test/panel";
constexpr char kControlNode[] = "root/back_test/panel/sv_screen_tooltip_control";

// A frame whose nine parts each have their own colour: columns cut at 8 and 24 - 8, rows at 6 and
// 24 - 10, from a 24 x 24 image.
std::shared_ptr<Brio::MemoryImage> nine_colour_frame() {
    auto image = farm_test::plain_image(24, 24, 0);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The cuts give columns 0 to 7, 8 to 15 and 16 to 23, and rows 0 to 5, 6 to 13 and 14
            // to 23, matching the borders of 8, 6, 8 and 10 set by the fixture.
            const int column = x < 8 ? 0 : (x < 16 ? 1 : 2);
            const int row = y < 6 ? 0 : (y < 14 ? 1 : 2);
            // Numbers the parts from 1 to 9, row by row, in the blue channel: the right part of
            // the middle row is (1 * 3 + 2 + 1) * 0x10 = 0x60. The colour of a drawn pixel thus
            // tells which part it came from.
            bits[y * 24 + x] = 0xFF000000u | static_cast<std::uint32_t>((row * 3 + column + 1) * 0x10);
        }
    }
    return image;
}

class ScreenBackGroundTest : public hud_test::HudTest {
protected:
    ScreenBackGroundTest() {
        // The common skin's values, as the common document holds them once the skin is read.
        const std::string style = "root/common/tooltips/frame_test";
        for (const auto& [side, width] : {std::pair{"left", "8"}, {"top", "6"}, {"right", "8"}, {"bottom", "10"}})
            set(style + "/border", side, width);
        set(style + "/padding", "left", "10");
        set(style + "/padding", "right", "10");
        // Created after the borders and paddings are in place. The skin outlives a single control,
        // so the destructor has to destroy it again for the next test.
        quill::kestrel::create_secondary_skin(nullptr);
        resources_.add_image("data/frames/nine", nine_colour_frame());
        resources_.add_image("data/frames/leaf", farm_test::plain_image(10, 4, 0xFF00C000u));
        set("root/common/tooltips/frame_test", "frame_image", "data/frames/nine");
        set(kControlNode, "tooltip", "frame_test");
        set(kControlNode, "dimensions", "300; 200");
        root_.set_dimensions({1024, 768});
    }
    ~ScreenBackGroundTest() override { quill::kestrel::destroy_secondary_skin(); }
    quill::kestrel::Control root_;
};

TEST_F(ScreenBackGroundTest, StretchesTheNinePiecesOfTheFrame) {
    ScreenBackGroundControl back(&root_, kPanelPath);
    ASSERT_TRUE(back.style());
    // Index 1 is the top. The fixture gives paddings for left and right only, so the top takes the
    // border's 6.
    EXPECT_EQ(back.style()->padding[1], 6) << "a padding not given is the border";
    EXPECT_TRUE(back.is_solid());
    kestrel_test::ControlPicture picture(back, 300, 200);
    // The points lie on both sides of the cuts. The borders keep their size, so on 300 by 200 the
    // right column starts at 300 - 8 = 292 and the bottom row at 200 - 10 = 190: (7, 5) is the
    // last corner pixel and (8, 0) the first of the top edge.
    const struct {
        int x, y;
        std::uint32_t colour;
    } cases[] = {{0, 0, 0xFF000010u},     {7, 5, 0xFF000010u},     {8, 0, 0xFF000020u},   {291, 5, 0xFF000020u},
                 {292, 0, 0xFF000030u},   {299, 5, 0xFF000030u},   {0, 6, 0xFF000040u},   {7, 189, 0xFF000040u},
                 {150, 100, 0xFF000050u}, {292, 100, 0xFF000060u}, {0, 190, 0xFF000070u}, {150, 199, 0xFF000080u},
                 {299, 199, 0xFF000090u}};
    for (const auto& c : cases)
        EXPECT_PRED2(kestrel_test::near_pixel, picture.at(c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST_F(ScreenBackGroundTest, DecorationsRunAlongTheEdgesOnlyWhereTheyFit) {
    set(kControlNode, "decoration_image", "data/frames/leaf");
    ScreenBackGroundControl back(&root_, kPanelPath);
    ASSERT_TRUE(back.decoration());
    kestrel_test::ControlPicture wide(back, 300, 200);
    // The leaf is 10 wide and 4 high and starts at the padding of 10, so it covers x from 10 to 19
    // and (12, 1) lies within it.
    EXPECT_PRED2(kestrel_test::near_pixel, wide.at(12, 1), 0xFF00C000u)
        << "the first of the top row, from the left padding";

    set(kControlNode, "dimensions", "25; 200");  // narrower than the paddings and one leaf
    // The paddings and one leaf need 10 + 10 + 10 = 30, and 25 is less, so the row stays empty.
    kestrel_test::ControlPicture narrow(back, 25, 200);
    EXPECT_FALSE(kestrel_test::near_pixel(narrow.at(12, 1), 0xFF00C000u));

    set(kControlNode, "dimensions", "300; 200");
    set(kControlNode, "offset", "-10");  // a step of 0
    // The step from leaf to leaf is its width plus the offset, 10 - 10 = 0. The row is left out
    // and the plain top edge, 0x20, shows at the same point.
    kestrel_test::ControlPicture no_step(back, 300, 200);
    EXPECT_PRED2(kestrel_test::near_pixel, no_step.at(12, 1), 0xFF000020u) << "no decoration, no endless row";
}

TEST_F(ScreenBackGroundTest, SmallFramesAndEmptyNames) {
    resources_.add_image("data/frames/tiny", farm_test::plain_image(12, 12, 0xFF808080u));
    ScreenBackGroundControl back(&root_, kPanelPath);
    set("root/common/tooltips/frame_test", "frame_image", "data/frames/tiny");
    // Read after the frame image has changed, so these are the pieces cut from the 12 by 12
    // picture.
    const auto& pieces = back.style()->pieces;
    EXPECT_FALSE(pieces[ScreenBackGroundControl::Impl::centre]) << "12 - 8 - 8 is no width";
    // The top edge is as high as its border but shares the centre's missing width, so it is absent
    // too. Corners need only the borders, 8 by 6 here, and stay.
    EXPECT_FALSE(pieces[ScreenBackGroundControl::Impl::top]);
    EXPECT_TRUE(pieces[ScreenBackGroundControl::Impl::top_left]);
    kestrel_test::ControlPicture picture(back, 300, 200);  // draws what there is
    EXPECT_PRED2(kestrel_test::near_pixel, picture.at(0, 0), 0xFF808080u);

    // Held to check that the very same style stays, not one built again with equal values.
    const auto style = back.style();
    set(kControlNode, "tooltip", "");
    EXPECT_EQ(back.style(), style) << "an empty style name keeps the style";
    set(kControlNode, "tooltip", "");
    set(kControlNode, "decoration_image", "");
    // The empty name works the other way for decorations: it means none, where an empty style name
    // changes nothing.
    EXPECT_FALSE(back.decoration());
}

}  // namespace
