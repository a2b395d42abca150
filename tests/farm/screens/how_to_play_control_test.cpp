// The how-to-play pages: controls made for texts, images and animations named with numbers,
// unknown kinds, no pages, and the page switch in one update.
#include "farm/screens/how_to_play_control.h"

#include "../hud/hud_fixtures.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/properties/kestrel_property_manager.h"

namespace {

// Writes help pages into a property document, builds the control from them and looks at which
// controls exist and whose children they are. The fixture creates the document before each test
// and erases it after, so a page set in one test is not there in the next. A control's parent
// tells whether it is shown: the help control for the current page, null for the others.
constexpr char kHelpPath[] = "root/screens/how_to_play_screen/how_to_play_control";

class HowToPlayTest : public hud_test::HudTest {
protected:
    HowToPlayTest() { documents_.create_manager("how_to_play", ""); }
    ~HowToPlayTest() override { documents_.erase("how_to_play"); }
    static void set_help(const std::string& node, const std::string& key, const std::string& value) {
        farm_test::set_node_property("how_to_play", kHelpPath + std::string("/") + node, key, value);
    }
    static void set_control(const std::string& key, const std::string& value) {
        farm_test::set_node_property("how_to_play", kHelpPath, key, value);
    }
};

TEST_F(HowToPlayTest, BuildsEveryPageAndShowsOneAtATime) {
    set_control("pages_count", "2");
    // The list mixes good and bad names: the separators and the underscore may vary, but Text3
    // fails by its capital and image_x by having no number.
    set_help("pages/page_1", "spots", "text_1; text2; a3d; Text3; image_x");
    set_help("pages/page_1/text_1", "text_key", "root/help/@first");
    set_help("pages/page_2", "spots", "image");
    sun_vale::HowToPlayControl help(kHelpPath, "how_to_play");
    ASSERT_EQ(help.pages_count(), 2);
    const auto& first = help.pages().at(0).spots;
    ASSERT_EQ(first.size(), 3u) << "two texts and an animation; other kinds make nothing";
    EXPECT_TRUE(dynamic_cast<sun_vale::SVStaticTextMarkup*>(first.at("text_1").get()));
    EXPECT_TRUE(dynamic_cast<sun_vale::SVStaticTextMarkup*>(first.at("text2").get()));
    EXPECT_TRUE(dynamic_cast<sun_vale::AnimationRenderControl*>(first.at("a3d").get()));
    EXPECT_EQ(first.at("a3d")->name(), kHelpPath + std::string("/pages/page_1/a3d"));
    // No string is stored under this key here, so the text reads as the key itself.
    EXPECT_EQ(static_cast<sun_vale::SVStaticTextMarkup*>(first.at("text_1").get())->text(), u"root/help/@first");
    EXPECT_EQ(help.shown_page(), 0) << "the first page at once";
    for (const auto& [name, spot] : first) EXPECT_EQ(spot->parent(), &help) << name;

    help.set_page(0);
    help.on_update(0.01f);
    EXPECT_EQ(first.at("a3d")->parent(), &help) << "the shown page again changes nothing";
    help.set_page(1);
    help.on_update(0.01f);
    // Leaving a page detaches its controls without destroying them; the page still owns them,
    // which keeps the reference taken above valid.
    for (const auto& [name, spot] : first) EXPECT_EQ(spot->parent(), nullptr) << name;
    EXPECT_EQ(help.pages().at(1).spots.at("image")->parent(), &help);
    EXPECT_TRUE(dynamic_cast<quill::kestrel::StaticImage*>(help.pages().at(1).spots.at("image").get()));
}

TEST_F(HowToPlayTest, WithoutPagesNothingIsShown) {
    sun_vale::HowToPlayControl help(kHelpPath, "how_to_play");
    // Asking for a page that does not exist must leave the shown page at -1.
    help.set_page(1);
    help.on_update(0.01f);
    EXPECT_EQ(help.shown_page(), -1);
    EXPECT_TRUE(help.pages().empty());
}

}  // namespace
