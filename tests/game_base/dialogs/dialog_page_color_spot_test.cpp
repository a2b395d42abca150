// Colour spots: the fill of the box with the spot's opacity, and the hit test of the box.
#include "game_base/dialogs/dialog_page_color_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"

namespace quill::kestrel_game::gui {
namespace {

constexpr char kColorNode[] = "root/d/page_1/color";

class DialogPageColorSpotTest : public dialog_test::DialogTest {
protected:
    std::unique_ptr<DialogPageColorSpot> make() {
        return std::make_unique<DialogPageColorSpot>(resources_, &owner_, kColorNode,
                                                     kestrel::kCommonPropertyManagerId);
    }
};

TEST_F(DialogPageColorSpotTest, TheDefaultDimsWithAlpha150ScaledByTheOpacity) {
    set_property(kColorNode, "position", "2; 3");
    set_property(kColorNode, "dimensions", "4; 5");
    const auto spot = make();
    // With no colour in the node the spot falls back to black at alpha 150, not to an opaque
    // colour.
    EXPECT_EQ(spot->color(), Brio::Color(0, 0, 0, 150));
    Brio::MemoryImage canvas;
    const float opacities[] = {1.0f, 0.5f, 0.0f};
    const std::uint32_t expected[] = {0x96000000u, 0x4B000000u, 0u};  // alpha 150, 75, nothing
    for (int i = 0; i < 3; ++i) {
        spot->set_alpha(opacities[i]);
        // Cleared in each round, or the fill of the round before would mix with the new one and
        // the alphas could not be compared.
        fill_canvas(canvas, 10, 10, 0u);
        Brio::Graphics g(&canvas);
        spot->draw(g);
        EXPECT_EQ(pixel_of(canvas, 2, 3), expected[i]) << opacities[i];
        // The box covers columns 2 to 5, so 2 + 4 = 6 is the first column outside.
        EXPECT_EQ(pixel_of(canvas, 6, 3), 0u) << "right of the box";
    }
    // The last pixel of the box: 2 + 4 - 1 and 3 + 5 - 1. The right and lower edges themselves
    // don't belong to it, as the next line shows.
    EXPECT_TRUE(spot->contains(Point(5, 7)));
    EXPECT_FALSE(spot->contains(Point(6, 7)));

    set_property(kColorNode, "color", "10; 20; 30");
    // A colour of three numbers gets alpha 255; the 150 belongs to the default colour as a whole
    // and is not carried over.
    EXPECT_EQ(spot->color(), Brio::Color(10, 20, 30, 255)) << "three numbers are opaque";
}

TEST_F(DialogPageColorSpotTest, AnEmptyBoxDrawsNothingAndContainsNothing) {
    set_property(kColorNode, "dimensions", "0; 0");
    const auto spot = make();
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 4, 4, 0u);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    // All 16 pixels of the 4 x 4 canvas, since a box without a size must leave no mark at its
    // corner either.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(canvas.GetBits()[i], 0u);
    EXPECT_FALSE(spot->contains(Point(0, 0)));
}

}  // namespace
}  // namespace quill::kestrel_game::gui
