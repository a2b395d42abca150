// Panel text spots: two-phase binding, the language node, alignment around the anchor and
// designer edits.
#include "game_base/gui/spots_panel_text_spot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel_game::gui {
namespace {

using kestrel::kCommonPropertyManagerId;
using kestrel::kLangPropertyManagerId;

// Every name but "none" gives the 3-pixel font, "" included: a spot without values still shows.
class PanelTextFonts : public BaseFontLoader {
public:
    boost::shared_ptr<Brio::Font> load_font(const std::string& name) override {
        asked.push_back(name);
        if (name == "none") return {};
        // The font is a member of this loader, so the pointer gets a deleter that does nothing;
        // the default one would delete part of another object. The pointer is good only as long as
        // the loader lives.
        return boost::shared_ptr<Brio::Font>(&font, [](Brio::Font*) {});
    }
    kestrel_test::FixedFont font{3, 10, 8};
    std::vector<std::string> asked;
};

constexpr char kPanelTextNode[] = "ui/scores/name";

class SpotsPanelTextSpotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The helpers find their managers through this global pointer and not through the
        // fixture's member, so it is set before they are used.
        kestrel::set_property_managers(&registry);
        registry.disable_saving();
        registry.create_manager(kCommonPropertyManagerId, "");
        registry.create_manager(kLangPropertyManagerId, "");
        const std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
        canvas.SetBits(pixels.data(), kWidth, kHeight, true);
    }
    void TearDown() override {
        // Undoes SetUp from the end: the managers go while the registry is still installed, then
        // the global pointer is cleared. The registry dies with the fixture, and the pointer would
        // otherwise dangle into the next test.
        registry.erase(kLangPropertyManagerId);
        registry.erase(kCommonPropertyManagerId);
        kestrel::set_property_managers(nullptr);
        // Global state too. One test creates the selecters, but this runs after every test, so
        // none carry over.
        properties::destroy_property_selecters();
    }
    // Creates or changes the value, as the designer does.
    static void set_property(const std::string& node, const std::string& name, const std::string& value,
                             const char* manager_id = kCommonPropertyManagerId) {
        kestrel::KestrelPropertyHolder holder(node, manager_id);
        // Creates the property with this value if it is missing. One that exists keeps its old
        // value here, which is why the next line sets it again.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    // Looks without a holder, because get_string() on a holder would create the very property
    // being asked about. A missing node counts as not having it.
    static bool has_property(const std::string& node, const std::string& name, const char* manager_id) {
        const properties::Properties* found = kestrel::manager(manager_id)->find_node(node);
        return found && found->find_property(name);
    }
    // The leftmost and rightmost lit column of the row, or -1.
    std::pair<int, int> lit_columns(int y) {
        int first = -1;
        int last = -1;
        // Walks the whole row and keeps the outer ends, so dark gaps between letters do not show
        // in the result. A pixel is lit when it differs from opaque black, whatever its colour.
        for (int x = 0; x < kWidth; ++x) {
            if (canvas.GetBits()[y * kWidth + x] == 0xFF000000u) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
    // Blackens the canvas before each drawing; otherwise the columns lit by an earlier position
    // would still be found by lit_columns().
    void draw(SpotsPanelTextSpot& spot, const SpotsPanel::Point& offset) {
        const std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
        canvas.SetBits(pixels.data(), kWidth, kHeight, true);
        Brio::Graphics g(&canvas);
        spot.draw(g, offset);
    }

    // Wide enough for the anchor at 200 with the 51-pixel text centred on it, which ends at column
    // 225.
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 40;
    kestrel::PropertyManagers registry;
    boost::shared_ptr<PanelTextFonts> fonts = boost::make_shared<PanelTextFonts>();
    Brio::MemoryImage canvas;
};

TEST_F(SpotsPanelTextSpotTest, ANodeWithoutValuesDrawsWhiteAtTheOffsetAndGetsItsDefaults) {
    const auto spot = SpotsPanelTextSpot::create(u"abc", kPanelTextNode, kCommonPropertyManagerId, fonts);
    EXPECT_EQ(spot->markup().max_width(), 1024);
    EXPECT_EQ(spot->markup().color(), Brio::Color(255, 255, 255, 255));
    EXPECT_EQ(spot->position(), SpotsPanel::Point(0, 0));
    EXPECT_EQ(spot->dimensions(), (SpotsPanel::Dimensions{9, 10}));
    draw(*spot, SpotsPanel::Point(5, 7));
    EXPECT_EQ(canvas.GetBits()[7 * kWidth + 5], 0xFFFFFFFFu) << "white from the offset";
    // Nine columns counted with both ends: 5 + 9 - 1 = 13.
    EXPECT_EQ(lit_columns(7), std::make_pair(5, 13));

    // Binding writes the defaults into the document, so a designer finds them there to edit.
    // Layout values go to the common manager, while colour and font go to the language manager
    // under the same node name.
    for (const char* name : {"position", "h_align", "v_align", "lines_h_align", "line_offset", "max_width"})
        EXPECT_TRUE(has_property(kPanelTextNode, name, kCommonPropertyManagerId)) << name;
    EXPECT_TRUE(has_property(kPanelTextNode, "color", kLangPropertyManagerId));
    EXPECT_TRUE(has_property(kPanelTextNode, "font", kLangPropertyManagerId));
    EXPECT_FALSE(has_property(kPanelTextNode, "text_key", kCommonPropertyManagerId)) << "the text was given";
}

TEST_F(SpotsPanelTextSpotTest, TheAnchorIsThePointTheAlignmentsNameAndFollowsTheDesigner) {
    set_property(kPanelTextNode, "position", "200; 0");
    set_property(kPanelTextNode, "h_align", "center");
    // Seventeen characters of 3 pixels make an odd width, so centring has to round: 51 / 2 gives
    // 25 and the text starts at 200 - 25 = 175.
    const auto spot =
        SpotsPanelTextSpot::create(std::u16string(17, u'x'), kPanelTextNode, kCommonPropertyManagerId, fonts);
    ASSERT_EQ(spot->dimensions().width, 51);
    draw(*spot, SpotsPanel::Point(0, 10));
    EXPECT_EQ(lit_columns(10), std::make_pair(175, 225)) << "51 wide, centred on 200";

    struct Case {
        const char* h_align;
        const char* v_align;
        SpotsPanel::Point corner;
    };
    // The corner is the anchor (200, 0) less a part of the 51 by 10 box: right takes 51 and gives
    // 149, bottom takes 10 and gives -10, center takes 25 and 5. The last pair holds unknown
    // words, which leave the corner on the anchor as left and top do.
    for (const Case& c : {Case{"right", "top", {149, 0}}, Case{"left", "bottom", {200, -10}},
                          Case{"center", "center", {175, -5}}, Case{"middle", "below", {200, 0}}}) {
        set_property(kPanelTextNode, "h_align", c.h_align);
        set_property(kPanelTextNode, "v_align", c.v_align);
        // Asked straight after the edit with no drawing in between, so the position must follow
        // the property by itself.
        EXPECT_EQ(spot->position(), c.corner) << c.h_align << " " << c.v_align;
    }
    // v_align still holds "below" from the last case and acts as top, so row 10 is the first row
    // of the text. Right alignment ends it at column 199, just before the anchor.
    set_property(kPanelTextNode, "h_align", "right");
    draw(*spot, SpotsPanel::Point(0, 10));
    EXPECT_EQ(lit_columns(10), std::make_pair(149, 199)) << "the edit moves the text at the next draw";
}

TEST_F(SpotsPanelTextSpotTest, GivenTextAndColourAreNotReadAndTheLanguageNodeCanBeNamed) {
    set_property(kPanelTextNode, "color", "4; 5; 6", kLangPropertyManagerId);
    // A different colour from the node above, so the colour a spot ends up with tells which
    // language node it read.
    set_property("ui/scores/row_lang", "color", "1; 2; 3", kLangPropertyManagerId);
    set_property("ui/scores/row_lang", "font", "none", kLangPropertyManagerId);

    const auto own = SpotsPanelTextSpot::create(kPanelTextNode, kCommonPropertyManagerId, fonts);
    EXPECT_EQ(own->markup().color(), Brio::Color(4, 5, 6, 255)) << "the language node of the spot's name";
    EXPECT_EQ(own->markup().font(), &fonts->font);
    EXPECT_TRUE(has_property(kPanelTextNode, "text_key", kCommonPropertyManagerId));

    SpotsPanelTextSpot named("ui/scores/other", kCommonPropertyManagerId, fonts);
    // Must come before bind_properties(), which is where the language node is read. The
    // constructor alone binds nothing, and that leaves room for this call.
    named.set_lang_holder_name("ui/scores/row_lang");
    named.bind_properties();
    EXPECT_EQ(named.markup().color(), Brio::Color(1, 2, 3, 255));
    EXPECT_EQ(named.markup().font(), nullptr) << "the loader has no such font";
    EXPECT_FALSE(has_property("ui/scores/other", "color", kLangPropertyManagerId));

    SpotsPanelTextSpot coloured("ui/scores/gold", kCommonPropertyManagerId, fonts);
    // A colour set before binding wins: the property is neither read nor created in the language
    // node.
    coloured.set_color(Brio::Color(200, 180, 0, 255));
    coloured.bind_properties();
    EXPECT_FALSE(has_property("ui/scores/gold", "color", kLangPropertyManagerId));
    EXPECT_EQ(coloured.markup().color(), Brio::Color(200, 180, 0, 255));
}

TEST_F(SpotsPanelTextSpotTest, LineSettingsComeFromTheNode) {
    set_property(kPanelTextNode, "lines_h_align", "right");
    set_property(kPanelTextNode, "line_offset", "4");
    set_property(kPanelTextNode, "max_width", "40");
    // The text holds a backslash and an n, not a line feed, and the markup breaks the line there.
    // The longer line is 4 * 3 = 12 wide, well under max_width, so no other break comes in.
    const auto spot = SpotsPanelTextSpot::create(u"aaaa\\nbb", kPanelTextNode, kCommonPropertyManagerId, fonts);
    EXPECT_EQ(spot->markup().h_align(), 2);
    EXPECT_EQ(spot->markup().line_offset(), 4);
    EXPECT_EQ(spot->markup().max_width(), 40);
    draw(*spot, SpotsPanel::Point(0, 0));
    // One font call for each line. Asserted, because the next checks index into the calls.
    ASSERT_EQ(fonts->font.calls.size(), 2u);
    EXPECT_EQ(fonts->font.calls[0].x, 0);
    // The box is 12 wide and "bb" is 6, so right alignment starts it at 12 - 6 = 6.
    EXPECT_EQ(fonts->font.calls[1].x, 6) << "the short line ends where the long one does";
    // lines_h_align shifts lines inside the box, while h_align and v_align place the box itself.
    // Neither of those is set here.
    EXPECT_EQ(spot->position(), SpotsPanel::Point(0, 0)) << "the box stays";

    set_property(kPanelTextNode, "lines_h_align", "justify");
    EXPECT_EQ(spot->markup().h_align(), 0) << "any other word is left";
}

TEST_F(SpotsPanelTextSpotTest, WithoutAFontLoaderTheTextHasNoFont) {
    set_property(kPanelTextNode, "font", "thin", kLangPropertyManagerId);
    // The font is named twice, in the node and in the text's own tag, and neither can be found
    // without a loader.
    const auto spot = SpotsPanelTextSpot::create(u"#font=(thin)abc", kPanelTextNode, kCommonPropertyManagerId,
                                                 SpotsPanelTextSpot::FontLoaderPtr());
    EXPECT_EQ(spot->markup().font(), nullptr);
    draw(*spot, SpotsPanel::Point(0, 0));
    // Row 5 would run through the 10-pixel letters if they were drawn. Drawing without a font has
    // to pass quietly.
    EXPECT_EQ(lit_columns(5).first, -1);
}

TEST_F(SpotsPanelTextSpotTest, TheDesignerGetsAlignmentChoosers) {
    // Has to exist before the spot is bound, so that there is a place for its choosers. They are
    // looked up by holder name and property name.
    properties::create_property_selecters();
    const auto spot = SpotsPanelTextSpot::create(u"a", kPanelTextNode, kCommonPropertyManagerId, fonts);
    for (const char* name : {"h_align", "v_align", "lines_h_align"}) {
        // The cast gives null both for a missing chooser and for one of another kind; the
        // assertion stops the test before it is used.
        const auto chooser = std::dynamic_pointer_cast<properties::StringsContainerPropertyValueSelecter>(
            properties::selecter(spot->holder().name(), name));
        ASSERT_TRUE(chooser) << name;
        EXPECT_EQ(chooser->count(), 3);
    }
    EXPECT_STREQ(std::dynamic_pointer_cast<properties::StringsContainerPropertyValueSelecter>(
                     properties::selecter(spot->holder().name(), "v_align"))
                     ->item(2),
                 "bottom");
}

}  // namespace
}  // namespace quill::kestrel_game::gui
