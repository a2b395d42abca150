// Balloon spots: layout between the least and greatest widths inside the frame, placement of the
// pointer on the anchor, the flips of point_at, hit tests by pixel, and the editor's font loader.
#include "game_base/dialogs/dialog_page_baloon_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"
#include "game_base/dialogs/dialog_page_baloon_spot_font_loader.h"

namespace quill::kestrel_game::gui {
namespace {

using dialog_test::solid_picture;

constexpr char kBaloonNode[] = "root/d/page_1/baloon";
constexpr char kFrameNode[] = "root/common/tooltips/baloon";

class DialogPageBaloonSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // An 8 x 8 grey frame with borders of 2 and a transparent top-left pixel; paddings of 3.
        auto frame = solid_picture(8, 8, 0xFFC0C0C0u);
        // Gives the pixel hit test a corner that lies inside the balloon's box and yet must not
        // count.
        frame->GetBits()[0] = 0u;
        resources_->images["frame"] = frame;
        set_frame(kFrameNode, "frame", "2", "3");
        set_property(kBaloonNode, "tooltip_base", kFrameNode);
        set_property(kBaloonNode, "text_key", "root/texts/@say");
        set_property(kBaloonNode, "min_width", "30");
        set_property(kBaloonNode, "max_width", "100");
        set_property(kBaloonNode, "position", "100; 100");
        // Position and dimensions form the anchor, not the balloon's own box: 10 x 10 at (100,
        // 100) has its centre at (105, 105).
        set_property(kBaloonNode, "dimensions", "10; 10");
        set_property(kBaloonNode, "pointer_offset", "5; 40");
        // The font is a property of the language document, while the others stand in the common
        // one.
        set_property(kBaloonNode, "font", "fixed", kestrel::kLangPropertyManagerId);
        set_text("root/texts/@say", u"hi");
    }
    std::unique_ptr<DialogPageBaloonSpot> make() {
        return std::make_unique<DialogPageBaloonSpot>(resources_, &owner_, kBaloonNode,
                                                      kestrel::kCommonPropertyManagerId, false);
    }
};

TEST_F(DialogPageBaloonSpotTest, AShortTextWidensToTheLeastWidthAndThePointerTipSitsOnTheAnchorCentre) {
    const auto spot = make();
    const auto image = spot->rendered_image();
    ASSERT_TRUE(image);
    // The width is 30 + 3 + 3 = 36. The height is one line of 10 and the same paddings, 16.
    EXPECT_EQ(spot->balloon_size(), (DialogPageBaloonSpot::Dimensions{36, 16})) << "30 wide text, paddings of 3";
    EXPECT_EQ(spot->text_offset(), Point(3, 3));
    // The numbers fit letters 4 pixels wide: "hi" takes 8, (30 - 8) / 2 leaves 11 in front, and
    // the padding of 3 makes 14. Column 13 is thus still background.
    EXPECT_EQ(pixel_of(*image, 14, 3), 0xFF000000u) << "\"hi\" centred in the 30 pixels";
    EXPECT_TRUE(kestrel_test::near_pixel(pixel_of(*image, 13, 3), 0xFFC0C0C0u)) << "the frame's grey";
    // The anchor's centre (105, 105) less the pointer offset.
    EXPECT_EQ(spot->position(), Point(100, 65));

    set_property(kBaloonNode, "flip_horizontal", "true");
    // Called for the layout it brings up to date; the position is read after it.
    spot->rendered_image();
    // Flipped, the tip lies 5 from the right edge, at 31 of 36, so the left edge moves to 105 - 31
    // = 74.
    EXPECT_EQ(spot->position(), Point(105 - 36 + 5, 65));

    set_text("root/texts/@say", u"aaaaaaaaaa bbbbbbbbbb cccccccccc");
    set_property(kBaloonNode, "color", "0; 0; 255", kestrel::kLangPropertyManagerId);
    ASSERT_NE(spot->rendered_image(), image) << "a new colour renders again";
    // All 32 characters would need 128 pixels. Two words and a blank take 21 * 4 = 84, with
    // paddings 90, and the third word goes to a second line: 20 + 6 = 26.
    EXPECT_EQ(spot->balloon_size(), (DialogPageBaloonSpot::Dimensions{90, 26})) << "wrapped within 100";
}

TEST_F(DialogPageBaloonSpotTest, WithoutAFrameNodeItDrawsNothingAndIsNeverHit) {
    set_property(kBaloonNode, "tooltip_base", "");
    const auto spot = make();
    // Full opacity, so that an empty result comes from the lack of a frame and not from the alpha.
    spot->set_alpha(1.0f);
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 4, 4, 0u);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    EXPECT_FALSE(spot->rendered_image());
    EXPECT_FALSE(spot->contains(spot->position()));
}

TEST_F(DialogPageBaloonSpotTest, HitsOnlyOpaquePixelsOfTheBalloon) {
    const auto spot = make();
    const Point at = spot->position();
    EXPECT_FALSE(spot->contains(at)) << "the frame's transparent corner";
    EXPECT_TRUE(spot->contains(Point(at.x + 1, at.y + 1)));
    // The last pixel of a balloon of 36 x 16; one column further is outside.
    EXPECT_TRUE(spot->contains(Point(at.x + 35, at.y + 15)));
    EXPECT_FALSE(spot->contains(Point(at.x + 36, at.y + 15)));
}

TEST_F(DialogPageBaloonSpotTest, PointingNearAnEdgeFlipsTheBalloonAwayFromIt) {
    const auto spot = make();
    struct Case {
        Point target;
        bool flipped;
    };
    // The pointer's tip less its offset must keep the balloon's width on the screen's side.
    const Case cases[] = {
        {Point(1010, 400), true},  // 1005 + 36 > 1024
        {Point(500, 400), true},   // in the middle: as it was
        {Point(20, 400), false},   // 15 - 36 < 0
        {Point(500, 400), false},
    };
    // The order of the cases matters, because a flip is kept until the other side runs out of
    // room. The point (500, 400) comes twice and expects the flip left by the case before it:
    // first true, then false.
    for (const Case& c : cases) {
        spot->point_at(c.target);
        EXPECT_EQ(spot->flip_horizontal(), c.flipped) << c.target.x;
        EXPECT_FALSE(spot->flip_vertical());
        // point_at settles the flip; the layout is brought up to date here before the position is
        // read.
        spot->rendered_image();
        // Works back from the balloon's corner to the tip: 31 from the left when flipped, 5
        // otherwise, and 40 down in both cases.
        const Point tip(spot->position().x + (c.flipped ? 36 - 5 : 5), spot->position().y + 40);
        EXPECT_EQ(tip, c.target) << "the pointer's tip on the point";
    }
    spot->point_at(Point(500, 800));
    EXPECT_TRUE(spot->flip_vertical()) << "760 + 16 > 768";
    // Starts from the vertical flip the line above left behind. Here the flipped balloon would
    // leave the top of the screen, so the flip is taken back.
    spot->point_at(Point(500, 30));
    EXPECT_FALSE(spot->flip_vertical()) << "-10 - 16 < 0";
}

TEST_F(DialogPageBaloonSpotTest, TheEditorsFontLoaderRendersTheBalloonAgainWhateverItLoads) {
    const auto spot = make();
    DialogPageBaloonSpotFontLoader loader(resources_, spot.get());
    // "fixed" comes twice because loading the same font again must render anew as well, and
    // "unknown" because a failed load must do so too.
    for (const char* name : {"fixed", "fixed", "unknown"}) {
        const auto before = spot->rendered_image();
        Brio::Font* font = loader.load_font(name);
        // An unknown name gives a null pointer, so a caller has to check the result.
        EXPECT_EQ(font, std::string(name) == "fixed" ? &resources_->font : nullptr) << name;
        EXPECT_NE(spot->rendered_image(), before) << name;
    }
}

}  // namespace
}  // namespace quill::kestrel_game::gui
