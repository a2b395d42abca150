// The farm's font loaders keep only their last font, text spots built with them, the designer's
// font chooser, and the farm string button's style and choosers.
#include "farm/base/visuals/farm_font_loaders.h"

#include "../../hud/hud_fixtures.h"
#include "farm/base/visuals/farm_str_button.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace {

// Checks which font objects end up in the loaders, text spots and buttons, by comparing addresses
// with the fixture's two fonts. Properties are written first, since the text spot and the button
// read their font names from nodes while they are set up. Font choosers are a separate matter:
// they appear only for objects set up after create_property_selecters has run, so the tests look
// both before and after that call.
class FarmFontsTest : public hud_test::HudTest {};

TEST_F(FarmFontsTest, ALoaderKeepsOnlyTheLastFont) {
    sun_vale::SVTextMarkupFontLoader markup;
    sun_vale::FarmFontLoader spots;
    // Both loaders start without a font, so what they hold later comes from load_font.
    for (auto* kept : {&markup.font(), &spots.font()}) EXPECT_FALSE(*kept);
    EXPECT_EQ(markup.load_font("fixed"), &fixed_);
    EXPECT_EQ(spots.load_font("fixed"), &fixed_);
    EXPECT_EQ(markup.load_font("wide"), &wide_);
    EXPECT_EQ(spots.load_font("wide"), &wide_);
    EXPECT_EQ(spots.font().get(), &wide_);
    EXPECT_EQ(markup.font().get(), &wide_) << "the first font is let go";
}

TEST_F(FarmFontsTest, TextSpotsGetTheFarmsFontsAndTheDesignersChooser) {
    set("root/hud_test/day", "font", "wide", quill::kestrel::kLangPropertyManagerId);
    // Declared before the spot, so the owner outlives it.
    quill::kestrel::Control owner;
    std::optional<quill::kestrel::TextSpotProp> spot;
    sun_vale::init_farm_text_spot(spot, &owner, "root/hud_test/day", "root/hud_test/@day",
                                  quill::kestrel::kLangPropertyManagerId);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->text_spot()->font(), &wide_);
    EXPECT_FALSE(quill::properties::selecter("root/hud_test/day", "font")) << "no designer, no chooser";
    // Empties the optional, which lets the same variable be set up again below.
    sun_vale::destroy_farm_text_spot(spot);
    EXPECT_FALSE(spot);

    quill::properties::create_property_selecters();
    sun_vale::init_farm_text_spot(spot, &owner, "root/hud_test/day", "", quill::kestrel::kLangPropertyManagerId);
    // The cast gives null for a missing chooser and for one of another type, so the assertion
    // covers both.
    auto chooser = std::dynamic_pointer_cast<quill::properties::StringListPropertyValueSelecter>(
        quill::properties::selecter("root/hud_test/day", "font"));
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_STREQ(chooser->item(0), "fixed");
    EXPECT_STREQ(chooser->item(1), "wide");
    // One past the last item answers null, not a repeat or a stale name.
    EXPECT_EQ(chooser->item(2), nullptr);
}

TEST_F(FarmFontsTest, AFarmStringButtonFollowsTheStyleItsNodeNames) {
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    set("root/hud_test/save", "button_style", "root/button_styles/normal", lang);
    set("root/button_styles/normal", "normal_font", "wide", lang);
    quill::kestrel::Control parent;
    // The style is found in two steps: the node's "button_style" names the style node, and that
    // node's "normal_font" names the wide font.
    sun_vale::FarmStrButton button(&parent, "root/hud_test/save", "");
    button.set_label(u"Save");
    EXPECT_EQ(button.text_spot().font(), &wide_) << "an empty style path still reads \"button_style\"";
    EXPECT_FALSE(quill::properties::selecter("root/button_styles/normal", "normal_font"));

    quill::properties::create_property_selecters();
    // Here the style path is passed in directly, and the button's own node has had no properties
    // set by this test.
    sun_vale::FarmStrButton designed(&parent, "root/hud_test/load", "root/button_styles/normal");
    // Two nodes with three font keys each: six choosers are expected, on the shared style as well
    // as on the button's own node.
    for (const char* node : {"root/button_styles/normal", "root/hud_test/load"}) {
        for (const char* key : {"normal_font", "active_font", "disabled_font"})
            EXPECT_TRUE(std::dynamic_pointer_cast<sun_vale::TextSpotPropFarmValueSelecter>(
                quill::properties::selecter(node, key)))
                << node << " " << key;
    }
}

}  // namespace
