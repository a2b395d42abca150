// The farm's text button spot: placement by alignment, scaled sizes and the cached pictures of
// scaled texts, the hit box's edges, text keys and the designer's copy.
#include "farm/hud/sv_text_button_spot.h"

#include "farm/hud/button_spot_loaders.h"
#include "hud_fixtures.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace {

using hud_test::Animation;
using hud_test::HudTest;
using hud_test::kActive;
using hud_test::kNormal;
using sun_vale::SVTextButtonSpot;
using State = SVTextButtonSpot::State;
using SpotPoint = SVTextButtonSpot::Point;
using SpotSize = SVTextButtonSpot::Dimensions;

// Checks a text button spot whose look comes from the properties of one caption node. The tests
// build a spot, then rewrite the node's alignment, position or scale and read sizes and positions
// back with no update call between, so they depend on the spot following a property change at
// once. Pictures of scaled text are looked for after the spot has been drawn. The last test turns
// from layout to where the text comes from: a literal, a key or the designer's copy.
constexpr char kCaptionNode[] = "root/hud_test/caption";

class SVTextButtonSpotTest : public HudTest {
protected:
    // Both fonts are written to the language document before the spot is built, while the spot
    // itself is given the common one. The active state gets a wider font than the normal state, so
    // sizes differ by state.
    boost::shared_ptr<SVTextButtonSpot> make(const std::u16string& text) {
        set(kCaptionNode, "normal_font", "fixed", quill::kestrel::kLangPropertyManagerId);
        set(kCaptionNode, "active_font", "wide", quill::kestrel::kLangPropertyManagerId);
        return sun_vale::make_text_button_spot(text, kCaptionNode, quill::kestrel::kCommonPropertyManagerId,
                                               boost::make_shared<sun_vale::FarmFontByNameLoader>(), nullptr);
    }
};

TEST_F(SVTextButtonSpotTest, AlignsAboutItsPositionAndHitsInsideItsBox) {
    set(kCaptionNode, "normal_position", "100; 20");
    auto spot = make(u"ABCDE");  // 5 cells of 8: 40 x 10
    EXPECT_EQ(spot->dimensions(kNormal), SpotSize(40, 10));
    EXPECT_EQ(spot->position(kNormal), SpotPoint(100, 20));
    set(kCaptionNode, "h_align", "right");
    // With right alignment x = 100 is the text's right edge: 100 - 40 = 60.
    EXPECT_EQ(spot->position(kNormal), SpotPoint(60, 20));
    set(kCaptionNode, "h_align", "center");
    set(kCaptionNode, "v_align", "bottom");
    // Centre takes half the width, 100 - 20 = 80, and bottom takes the full height, 20 - 10 = 10.
    EXPECT_EQ(spot->position(kNormal), SpotPoint(80, 10));

    // The box is half open: x runs from 80 to 119 and y from 10 to 19, so 80 + 40 = 120 and 10 +
    // 10 = 20 already miss.
    EXPECT_TRUE(spot->inside(SpotPoint(80, 10), kNormal));
    EXPECT_TRUE(spot->inside(SpotPoint(119, 19), kNormal));
    EXPECT_FALSE(spot->inside(SpotPoint(120, 15), kNormal)) << "the right edge is outside";
    EXPECT_FALSE(spot->inside(SpotPoint(100, 20), kNormal)) << "the bottom edge is outside";

    hud_test::SpotPicture picture(*spot, kNormal, 200, 40);
    EXPECT_EQ(picture.at(80, 10), 0xFFFFFFFFu);
    EXPECT_EQ(picture.at(79, 10), 0xFF000000u);
}

TEST_F(SVTextButtonSpotTest, ScalesThroughOneCachedPictureAndNoneAtScaleOne) {
    wide_.set_extra(1);  // "AAAA" measures 41
    set(kCaptionNode, "max_width", "60");
    auto spot = make(u"AAAA A");  // in "wide": "AAAA" and "A" on two lines, 41 x 20
    // All four states are drawn first, so a picture made while drawing would be found by the next
    // loop.
    for (int s = 0; s < 4; ++s) hud_test::SpotPicture{*spot, static_cast<State>(s), 200, 40};
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(spot->cached_image(static_cast<State>(s))) << "no picture at scale 1";
    ASSERT_EQ(spot->markup(kActive).dimensions(), SpotSize(41, 20));

    set(kCaptionNode, "active_scale", "1.5");
    EXPECT_EQ(spot->dimensions(kActive), SpotSize(62, 30)) << "61.5 rounds to 62";
    hud_test::SpotPicture drawn(*spot, kActive, 200, 40);
    ASSERT_TRUE(spot->cached_image(kActive));
    // 41 and not 62: the enlargement happens when the picture is drawn, not when it is made.
    EXPECT_EQ(spot->cached_image(kActive)->GetWidth(), 41) << "the picture is of the unscaled text";
    EXPECT_FALSE(spot->cached_image(kNormal));
    // x = 55 lies beyond the unscaled width of 41, so white here proves the stretch. Stretching
    // may blend pixels, hence the comparison by nearness.
    EXPECT_PRED2(kestrel_test::near_pixel, drawn.at(55, 5), 0xFFFFFFFFu) << "drawn stretched";

    spot->set_text(u"B");
    // The scale is still 1.5, so the missing picture comes from the new text alone.
    EXPECT_FALSE(spot->cached_image(kActive)) << "a new text drops the pictures";
}

TEST_F(SVTextButtonSpotTest, ScaleAloneKeepsThePlacementUntilTheNextLayoutChange) {
    set(kCaptionNode, "h_align", "right");
    set(kCaptionNode, "normal_position", "100; 0");
    auto spot = make(u"ABCDE");
    set(kCaptionNode, "normal_scale", "2");
    EXPECT_EQ(spot->dimensions(kNormal), SpotSize(80, 20)) << "the drawn size follows at once";
    // Still 100 - 40, reckoned with the unscaled width; the position change below makes it 100 -
    // 80 = 20.
    EXPECT_EQ(spot->position(kNormal), SpotPoint(60, 0)) << "the placement waits";
    set(kCaptionNode, "normal_position", "100; 1");
    EXPECT_EQ(spot->position(kNormal), SpotPoint(20, 1));
}

TEST_F(SVTextButtonSpotTest, TextKeysAndTheDesignersCopy) {
    set(kCaptionNode, "text_key", "root/hud_test/@caption");
    SVTextButtonSpot keyed(u"", kCaptionNode, quill::kestrel::kCommonPropertyManagerId, nullptr, false, nullptr, 3);
    EXPECT_EQ(keyed.markup(kNormal).text(), u"root/hud_test/@caption") << "no skin: the key shows as itself";
    keyed.set_text_key("");
    EXPECT_EQ(keyed.markup(kNormal).text(), u"root/hud_test/@caption") << "an empty key changes nothing";
    EXPECT_FALSE(keyed.design_spot()) << "no designer, no copy";

    // The selecters must exist before the spot is built with its design flag set, or there is no
    // designer to make a copy for.
    quill::properties::create_property_selecters();
    SVTextButtonSpot designed(u"Go", kCaptionNode, quill::kestrel::kCommonPropertyManagerId, nullptr, true, nullptr, 3);
    ASSERT_TRUE(designed.design_spot());
    // The 3 passed last to the constructor comes back as the end of the copy's name.
    EXPECT_EQ(designed.design_spot()->text_holder()->name(),
              std::string("for_remove/") + kCaptionNode + "/text_fake_3");
    EXPECT_TRUE(quill::properties::selecter(kCaptionNode, "lines_h_align"));
    designed.set_text(u"Stop");
    EXPECT_FALSE(designed.design_spot()) << "a literal text ends the designer's copy";
    EXPECT_EQ(designed.markup(hud_test::kDisabled).text(), u"Stop");
}

}  // namespace
