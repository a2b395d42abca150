// The property-bound string push button: style binding, fonts by name through a late loader,
// centring in its node's rectangle, and what designer edits move.
#include "game_base/gui/string_push_button_prop.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel_game::gui {
namespace {

using kestrel::Control;
using Point = Control::Point;

// Fixed fonts by name, remembering the names asked for.
class NamedButtonFonts : public StringPushButtonProp::FontLoader {
public:
    // "menu" and "tall" are equally wide and differ in height, so swapping them changes a label
    // from 100 by 10 to 100 by 20 and moves only its vertical centring.
    NamedButtonFonts() {
        fonts["menu"] = std::make_unique<kestrel_test::FixedFont>(10, 10, 8);
        fonts["glow"] = std::make_unique<kestrel_test::FixedFont>();
        fonts["grey"] = std::make_unique<kestrel_test::FixedFont>();
        fonts["tall"] = std::make_unique<kestrel_test::FixedFont>(10, 20, 16);
    }
    Brio::Font* load_font(const std::string& name) override {
        // Noted before the lookup, so names without a font are recorded as well.
        asked.push_back(name);
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second.get();
    }
    // For the tests' comparisons: it leaves no trace in the asked names, and at() throws on an
    // unknown name where load_font() answers null.
    Brio::Font* font(const std::string& name) { return fonts.at(name).get(); }

    // The map owns the fonts and hands out plain pointers, which stay good while the loader lives.
    std::map<std::string, std::unique_ptr<kestrel_test::FixedFont>> fonts;
    std::vector<std::string> asked;
};

class StringPushButtonPropTest : public ::testing::Test {
protected:
    void SetUp() override {
        kestrel::set_skin_file("");
        kestrel::set_skin_strings_file("");
        kestrel::create_skin(nullptr);
        // Ten characters of the 10-pixel menu font: a label 100 wide and 10 high.
        kestrel::skin()->set_string_value("menu_play", u"Play again");
        parent_.set_dimensions({640, 480});
    }
    void TearDown() override { kestrel::destroy_skin(); }
    static void set(const std::string& node_name, const std::string& key, const std::string& value) {
        properties::Properties* node = kestrel::lang_manager()->find_node(node_name);
        if (!node) node = kestrel::lang_manager()->create_node(node_name);
        // An existing property is changed in place, because bound buttons follow that object; this
        // is how the tests play a designer's edit. A missing one is added.
        if (properties::Property* own = node->own_property(key)) own->set_value(value);
        else node->add_property(std::make_shared<properties::Property>(key, value));
    }
    // A play button in a 50 x 30 frame at (200, 0), styled by "root/styles/menu".
    static void styled_play_button() {
        set("root/styles/menu", "normal_font", "menu");
        set("root/styles/menu", "active_font", "glow");
        set("root/styles/menu", "disabled_font", "grey");
        set("root/styles/menu", "normal_color", "10; 20; 30");
        set("root/styles/menu", "sound", "menu_%state%");
        set("root/menu/play", "button_style", "root/styles/menu");
        set("root/menu/play", "text_key", "menu_play");
        set("root/menu/play", "position", "200; 0");
        set("root/menu/play", "dimensions", "50; 30");
    }

    sunvale_test::PropertyDocuments registry_;
    // A fixture member, so it outlives the buttons, which are locals of the test bodies and point
    // to it as their parent.
    Control parent_;
};

TEST_F(StringPushButtonPropTest, FontNamesWaitForTheLoaderThenTheButtonIsCentred) {
    styled_play_button();
    StringPushButtonProp button(&parent_, "root/menu/play", kestrel::kLangPropertyManagerId);
    // The font names are bound already, but there is nothing to turn them into fonts. Label,
    // colours and sound need no loader and are there at once.
    EXPECT_EQ(button.normal_font(), nullptr) << "no loader yet";
    EXPECT_EQ(button.active_font(), nullptr);
    EXPECT_EQ(button.label(), u"Play again");
    EXPECT_EQ(button.normal_color(), Brio::Color(10, 20, 30, 255));
    EXPECT_EQ(button.active_color(), Brio::Color(255, 255, 255, 255)) << "the style's default";
    // The %state% mark stays in the text as written; binding does not replace it.
    EXPECT_EQ(button.sound(), "menu_%state%");
    EXPECT_EQ(button.frame().parent(), &parent_);
    EXPECT_EQ(button.parent(), &parent_);

    auto fonts = boost::make_shared<NamedButtonFonts>();
    button.set_font_loader(fonts);
    // Each name is asked for once, in the order normal, active, disabled. A repeated request would
    // fail this check too.
    EXPECT_EQ(fonts->asked, (std::vector<std::string>{"menu", "glow", "grey"}));
    EXPECT_EQ(button.normal_font(), fonts->font("menu"));
    EXPECT_EQ(button.active_font(), fonts->font("glow"));
    EXPECT_EQ(button.disabled_font(), fonts->font("grey"));
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{100, 10}));
    // x is 200 + (50 - 100) / 2 = 175 and y is 0 + (30 - 10) / 2 = 10. A label wider than its
    // frame sticks out equally on both sides.
    EXPECT_EQ(button.position(), (Point{175, 10})) << "100 wide in 50 at 200";
}

TEST_F(StringPushButtonPropTest, DimensionsAndTheNormalFontRecentreTheOtherFontsDoNot) {
    styled_play_button();
    StringPushButtonProp button(&parent_, "root/menu/play", kestrel::kLangPropertyManagerId);
    // The test keeps no pointer of its own, so the button has to hold the loader: the later change
    // to "tall" still needs it.
    button.set_font_loader(boost::make_shared<NamedButtonFonts>());

    set("root/menu/play", "dimensions", "80; 40");
    EXPECT_EQ(button.frame().dimensions(), (Control::Dimensions{80, 40}));
    // 200 + (80 - 100) / 2 = 190 and 0 + (40 - 10) / 2 = 15.
    EXPECT_EQ(button.position(), (Point{190, 15})) << "re-centred at once";
    set("root/menu/play", "position", "0; 100");
    // The same shifts of -10 and +15, now from the frame's new corner (0, 100).
    EXPECT_EQ(button.position(), (Point{-10, 115}));

    // A place that centring would not give, so the next checks can tell whether the button was
    // centred again.
    button.set_position(Point{1, 2});
    set("root/styles/menu", "active_font", "tall");
    EXPECT_EQ(button.active_font_name(), "tall");
    EXPECT_EQ(button.position(), (Point{1, 2})) << "the active font does not move it";
    set("root/styles/menu", "normal_font", "tall");
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{100, 20}));
    // The label is now 20 high: 100 + (40 - 20) / 2 = 110. The position set by hand is lost.
    EXPECT_EQ(button.position(), (Point{-10, 110})) << "the normal font re-centres";
}

TEST_F(StringPushButtonPropTest, WithoutAStyleTheButtonKeepsItsOwnLookAndNoSound) {
    set("root/menu/quit", "text_key", "menu_play");
    // Declared before the button, so it is destroyed after it; the button gets only a plain
    // pointer.
    kestrel_test::FixedFont own(10, 10, 8);
    StringPushButtonProp button(&parent_, "root/menu/quit", kestrel::kLangPropertyManagerId);
    // Black is the button's own colour. It differs from the white that a style gives for a colour
    // it does not name, so the two defaults cannot be confused.
    EXPECT_EQ(button.normal_color(), Brio::Color(0, 0, 0, 255));
    EXPECT_EQ(button.disabled_color(), Brio::Color(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(button.select_scale(), 0.95f);
    EXPECT_EQ(button.sound(), "");
    EXPECT_EQ(kestrel::lang_manager()->find_node(""), nullptr) << "no nameless style node is made";

    // A font set directly needs no loader, and the label is measured with it at once.
    button.set_normal_font(&own);
    EXPECT_EQ(button.normal_font(), &own);
    EXPECT_EQ(button.dimensions(), (Control::Dimensions{100, 10}));
}

}  // namespace
}  // namespace quill::kestrel_game::gui
