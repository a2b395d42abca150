// Static text and static mark-up text in the property form: look from holders, fitting, placing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../fixed_font.h"
#include "kestrel/gui/skin/property_mode.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/gui/text/static_text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// Checks static text and mark-up text whose look comes from property holders. The fixture turns
// the property mode on, and set_property writes values under a node that a control then reads when
// it is constructed with that node's name. ThinFonts stands in for a font loader with glyphs one
// pixel wide, so text widths equal character counts. The font it returns is its own member, so the
// loader has to live as long as the markup uses that font.
class ThinFonts : public TextMarkup::FontLoader {
public:
    Brio::Font* load_font(const std::string& name) override { return name == "thin" ? &thin : nullptr; }
    kestrel_test::FixedFont thin{1, 10, 8};
};

class StaticTexts : public ::testing::Test {
protected:
    void SetUp() override { use_property_holders = true; }
    // The flag is global, so it is put back for the tests that run afterwards.
    void TearDown() override { use_property_holders = false; }
    static void set_property(const std::string& node, const std::string& name, const std::string& value) {
        KestrelPropertyHolder holder(node, kLangPropertyManagerId);
        // Read first with the value as default, because own_property is dereferenced below without
        // a null check. The explicit set_value then covers a name that already holds another
        // value, such as h_align going from right to justify.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    sunvale_test::PropertyDocuments registry_;
};

TEST_F(StaticTexts, StaticTextTakesItsLookFromItsHolderAndFitsItsText) {
    set_property("ui/label", "dimensions", "100; 40");
    set_property("ui/label", "font", "not a font");
    set_property("ui/label", "color", "1; 2; 3");
    StaticText label("ui/label");
    TextSpot& spot = *label.text_spot();
    EXPECT_EQ(spot.font(), nullptr) << "a name that is no skin font leaves no font";
    EXPECT_EQ(spot.color(), Brio::Color(1, 2, 3, 255));
    EXPECT_EQ(spot.dimensions(), (TextSpot::Dimensions{100, 40}));
    EXPECT_EQ(label.dimensions(), (Control::Dimensions{100, 40}));

    kestrel_test::FixedFont font;
    spot.set_font(&font);
    spot.set_text(u"abcdefghij klmnop qrstuvwxyz");
    // The words are 80, 48 and 80 pixels wide. Any two with a space need 17 x 8 = 136, more than
    // 100, so each takes its own line.
    EXPECT_EQ(spot.line_count(), 3);
    // All 28 characters need 224 pixels, which fits in 300.
    label.set_dimensions({300, 40});
    EXPECT_EQ(spot.line_count(), 1) << "resizing re-wraps";
    label.set_dimensions({100, 40});
    // Shrinks to the widest line, 80 pixels, and to three lines of 10.
    label.fit_to_text();
    EXPECT_EQ(label.dimensions(), (Control::Dimensions{80, 30}));

    Brio::MemoryImage target;
    target.Create(4, 4);
    Brio::Graphics g(&target);
    spot.hide();
    label.draw_at(g, 0, 0);
    EXPECT_TRUE(font.calls.empty()) << "a hidden spot draws nothing";
    spot.set_visible(true);
    label.draw_at(g, 0, 0);
    // One font call for each wrapped line.
    EXPECT_EQ(font.calls.size(), 3u);
}

TEST_F(StaticTexts, MarkupIsPlacedByItsAlignments) {
    auto fonts = std::make_shared<ThinFonts>();
    set_property("ui/markup", "dimensions", "300; 40");
    set_property("ui/markup", "font", "thin");
    {
        // Built before max_width is set, to see the default, and scoped so that it is gone before
        // the properties change.
        StaticTextMarkup defaults("ui/markup", fonts, nullptr, kLangPropertyManagerId);
        EXPECT_EQ(defaults.markup().max_width(), 50) << "no max_width wraps at 50";
        EXPECT_TRUE(defaults.is_solid());
    }
    set_property("ui/markup", "max_width", "-1");
    set_property("ui/markup", "rect_alignment_hor", "center");
    StaticTextMarkup markup("ui/markup", fonts, nullptr, kLangPropertyManagerId);
    EXPECT_EQ(markup.dimensions(), (Control::Dimensions{300, 40}));
    EXPECT_EQ(markup.markup().font(), &fonts->thin);
    // One unbroken run 101 pixels wide, centred in 300: (300 - 101) / 2 = 99.5, cut to 99. The
    // default wrap at 50 would not allow such a line.
    markup.set_text(std::u16string(101, u'a'));
    EXPECT_EQ(markup.markup().position().x, 99);

    // Written after construction, so the live markup has to follow the change of its property.
    set_property("ui/markup", "h_align", "right");
    EXPECT_EQ(markup.markup().h_align(), 2);
    set_property("ui/markup", "h_align", "justify");
    EXPECT_EQ(markup.markup().h_align(), 2) << "an unknown value changes nothing";

    set_property("ui/markup", "rect_alignment_ver", "bottom");
    // Five lines of 10 make 50 pixels, so bottom alignment in a height of 40 gives y = -10.
    markup.set_text(u"a\nb\nc\nd\ne");
    EXPECT_EQ(markup.markup().position().y, 40 - 50) << "taller than the control: above its top";
    markup.fit_to_text();
    EXPECT_EQ(markup.dimensions(), (Control::Dimensions{1, 50}));

    // Without a font loader a "font" property leaves the default font.
    StaticTextMarkup plain("ui/markup", nullptr, nullptr, kLangPropertyManagerId);
    EXPECT_EQ(plain.markup().font(), nullptr);
}

}  // namespace
}  // namespace quill::kestrel
