// Text spots: the skin text rendered into a box with font and colour, drawn with the spot's
// opacity, hit on letters only, with placeholders and designer changes.
#include "game_base/dialogs/dialog_page_text_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"

namespace quill::kestrel_game::gui {
namespace {

constexpr char kTextNode[] = "root/d/page_1/text";

class DialogPageTextSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        set_property(kTextNode, "position", "10; 5");
        set_property(kTextNode, "dimensions", "40; 20");
        set_property(kTextNode, "text_key", "root/texts/@hello");
        set_property(kTextNode, "font", "fixed", kestrel::kLangPropertyManagerId);
        set_property(kTextNode, "color", "255; 255; 255", kestrel::kLangPropertyManagerId);
        set_text("root/texts/@hello", u"ab cd");
    }
    std::unique_ptr<DialogPageTextSpot> make() {
        return std::make_unique<DialogPageTextSpot>(resources_, &owner_, kTextNode, kestrel::kCommonPropertyManagerId,
                                                    false);
    }
    // The spot drawn on a black 60 x 30 canvas.
    void draw(DialogPageTextSpot& spot) {
        fill_canvas(canvas_, 60, 30, 0xFF000000u);
        Brio::Graphics g(&canvas_);
        spot.draw(g);
    }
    Brio::MemoryImage canvas_;
};

TEST_F(DialogPageTextSpotTest, TheTextIsCentredInItsBoxAndHitOnItsLettersOnly) {
    const auto spot = make();
    spot->set_alpha(1.0f);
    draw(*spot);
    // "ab cd" is 20 x 10 in the 40 x 20 box at (10, 5): letters from (20, 10).
    EXPECT_EQ(pixel_of(canvas_, 20, 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixel_of(canvas_, 19, 10), 0xFF000000u);
    EXPECT_EQ(pixel_of(canvas_, 29, 10), 0xFF000000u) << "the space";
    EXPECT_EQ(pixel_of(canvas_, 39, 19), 0xFFFFFFFFu);
    EXPECT_TRUE(spot->contains(Point(20, 10)));
    EXPECT_FALSE(spot->contains(Point(29, 10))) << "between the words";
    EXPECT_FALSE(spot->contains(Point(5, 5)));

    spot->set_alpha(0.0f);
    draw(*spot);
    EXPECT_EQ(pixel_of(canvas_, 20, 10), 0xFF000000u) << "nothing at opacity 0";
    spot->set_alpha(1.5f);
    draw(*spot);
    EXPECT_EQ(pixel_of(canvas_, 20, 10), 0xFFFFFFFFu) << "above 1 draws like 1";
}

TEST_F(DialogPageTextSpotTest, ADesignerColourAndPlaceholdersRenderAgainAtTheNextDraw) {
    set_text("root/texts/@hello", u"%n%-%n%");
    const auto spot = make();
    spot->set_alpha(1.0f);
    auto names = std::make_shared<kestrel::PlaceholderMap>();
    (*names)[u"%n%"] = u"xy";
    spot->set_placeholders(names);
    draw(*spot);
    // "xy-xy" is 20 wide as well: both keys were replaced.
    EXPECT_EQ(pixel_of(canvas_, 20, 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixel_of(canvas_, 39, 10), 0xFFFFFFFFu);

    set_property(kTextNode, "color", "255; 0; 0", kestrel::kLangPropertyManagerId);
    draw(*spot);
    EXPECT_EQ(pixel_of(canvas_, 20, 10), 0xFFFF0000u);
    EXPECT_EQ(spot->position(), Point(10, 5));
}

TEST_F(DialogPageTextSpotTest, AnEmptyOrHugeBoxShowsNothingAndIsNeverHit) {
    // A box of 10^10 pixels would need 40 GB: the document cannot ask for that.
    for (const char* box : {"0; 0", "40; 0", "100000; 100000"}) {
        set_property(kTextNode, "dimensions", box);
        const auto spot = make();
        spot->set_alpha(1.0f);
        draw(*spot);
        EXPECT_FALSE(spot->image()) << box;
        EXPECT_FALSE(spot->contains(Point(20, 10))) << box;
    }
}

}  // namespace
}  // namespace quill::kestrel_game::gui
