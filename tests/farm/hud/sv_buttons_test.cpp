// The farm's string and universal spot buttons: layout from a node, captions, state sounds and
// clicks, the unbound form, double clicks, spot lists and their kinds, check buttons, extra spots
// and a button without spots.
#include "farm/hud/sv_string_button.h"

#include <vector>

#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "game_base/gui/image_button_spot.h"
#include "hud_fixtures.h"
#include "kestrel/gui/control_clicker.h"

namespace {

using hud_test::HudTest;
using hud_test::kNormal;
using sun_vale::SVStringButton;
using sun_vale::SVUniversalSpotButton;

// Each test completes these nodes with its own settings before building a button from them.
constexpr char kOkNode[] = "root/hud_test/ok";
constexpr char kToolNode[] = "root/hud_test/tool";
const char* const kCommonId = quill::kestrel::kCommonPropertyManagerId;

class SVButtonsTest : public HudTest {
protected:
    SVButtonsTest() {
        // The image has to be known before a button is built, since a button without given
        // dimensions takes its size from it.
        resources_.add_image("data/buttons/back", farm_test::plain_image(60, 20, 0xFF2040A0u));
        set(kOkNode, "position", "10; 5");
        set(kOkNode + std::string("/back"), "normal_image", "data/buttons/back");
        set(kOkNode + std::string("/back"), "selected_image", "data/buttons/back");
        set(kOkNode + std::string("/text"), "normal_font", "fixed", quill::kestrel::kLangPropertyManagerId);
        // The clicker works through this root, so it must be large enough to contain the buttons
        // and also the points beside them.
        root_.set_dimensions({1024, 768});
    }
    quill::kestrel::Control root_;
};

TEST_F(SVButtonsTest, AStringButtonIsLaidOutFromItsNodeAndClicksOnAReleaseInside) {
    set(kOkNode, "sounds_path", "sounds/ok_%state%");
    SVStringButton button(&root_, kOkNode, kCommonId, u"OK");
    EXPECT_EQ(button.parent(), &root_);
    EXPECT_EQ(button.position(), SVStringButton::Point(10, 5));
    EXPECT_EQ(button.dimensions(), SVStringButton::Dimensions(60, 20)) << "sized to the back spot";
    EXPECT_EQ(button.caption()->markup(kNormal).text(), u"OK");
    // The pattern is kept with its placeholder; the state's name is put in when a sound is played,
    // as the press below shows.
    EXPECT_EQ(button.sound(), "sounds/ok_%state%");

    std::vector<std::string> sounds;
    int clicks = 0;
    button.set_sound_handler([&](const std::string& sound) { sounds.push_back(sound); });
    button.set_click_handler([&] { ++clicks; });
    kestrel_test::ControlClicker clicker(root_);
    // The button covers x from 10 to 69 and y from 5 to 24 in the root. The press at 20 is on it
    // and the release at 200 is not, and a click needs both.
    clicker.press(20, 10);
    clicker.release(200, 10);
    EXPECT_EQ(clicks, 0) << "released outside";
    clicker.press(20, 10);
    EXPECT_EQ(sounds.back(), "sounds/ok_selected");
    // One pixel away from the press: the release has to be on the button, not on the same point.
    clicker.release(21, 11);
    EXPECT_EQ(clicks, 1);

    set(kOkNode, "sounds_path", "sounds/other_%state%");
    EXPECT_EQ(button.sound(), "sounds/ok_%state%") << "the pattern is read once";
}

TEST_F(SVButtonsTest, TheUnboundFormAndTheTextKeyForm) {
    // The last argument asks for the unbound form, so the node's 10; 5 is ignored while the size
    // still comes from the back spot.
    SVStringButton unbound(&root_, kOkNode, kCommonId, u"OK", true);
    EXPECT_EQ(unbound.position(), SVStringButton::Point(0, 0)) << "no position binding";
    EXPECT_EQ(unbound.dimensions(), SVStringButton::Dimensions(60, 20));
    // This test sets no "sounds_path", so the button falls back to its default pattern.
    EXPECT_EQ(unbound.sound(), "data/sounds/buttons/simple_button_%state%");

    set(kOkNode + std::string("/text"), "text_key", "root/hud_test/@from_node");
    SVStringButton from_node(&root_, kOkNode, kCommonId, std::string());
    // These keys have no text of their own here, so the caption shows the key itself and tells
    // which key was used.
    EXPECT_EQ(from_node.caption()->markup(kNormal).text(), u"root/hud_test/@from_node");
    // The node's "text_key" is still set, so the two keys compete and the one passed in has to be
    // preferred.
    SVStringButton given(&root_, kOkNode, kCommonId, std::string("root/hud_test/@given"), false, -1, true);
    EXPECT_EQ(given.caption()->markup(kNormal).text(), u"root/hud_test/@given") << "the caller's key wins";
}

TEST_F(SVButtonsTest, ADoubleClickCallsItsHandlerOnlyOnTheButton) {
    SVStringButton button(&root_, kOkNode, kCommonId, u"OK");
    kestrel_test::ControlClicker window(root_);
    // Without a handler the call must simply return. The count below starts after it.
    button.on_select_double_click(5, 5);  // no handler: nothing
    int double_clicks = 0;
    button.set_double_click_handler([&] { ++double_clicks; });
    button.on_select_double_click(5, 5);
    // The coordinates are the button's own: 5 counts as on it although it stands at 10 in the
    // root. Its width is 60, so 70 is past the right edge.
    button.on_select_double_click(70, 5);
    EXPECT_EQ(double_clicks, 1);
}

class UniversalButtonTest : public SVButtonsTest {
protected:
    // The image gets deep level 2, the text 1 and the animation none, so the order of drawing
    // differs from the order in which a test lists them.
    UniversalButtonTest() {
        add_animation("data/buttons/glow.a3d", hud_test::quad_animation(0, 0, 30, 30, 0xFFFFFF00u));
        const std::string spots = kToolNode + std::string("/spots");
        set(spots + "/image", "normal_image", "data/buttons/back");
        set(spots + "/image", "deep_level", "2");
        set(spots + "/text", "deep_level", "1");
        set(spots + "/a3d_2", "normal_image", "data/buttons/glow.a3d");
        set(kToolNode + std::string("/spots_checked/text"), "text_key", "root/hud_test/@checked");
    }
    // The kinds of the shown spots, in drawing order once sorted.
    static std::vector<std::string> kinds(SVUniversalSpotButton& button) {
        // The list is put in order during an update, so one of zero seconds comes first. Without
        // it the kinds could be returned in the order they were added.
        button.on_update(0);
        std::vector<std::string> out;
        for (const auto& entry : button.spot_entries()) {
            auto* spot = entry.spot.get();
            // The casts are tried in turn and the first match names the kind. A spot of another
            // class becomes "other", which makes a comparison fail visibly.
            out.push_back(dynamic_cast<quill::kestrel_game::gui::ImageButtonSpot*>(spot) ? "image"
                          : dynamic_cast<sun_vale::SVTextButtonSpot*>(spot)              ? "text"
                          : dynamic_cast<sun_vale::SVA3DButtonSpot*>(spot)               ? "a3d"
                                                                                         : "other");
        }
        return out;
    }
};

TEST_F(UniversalButtonTest, MakesTheListedSpotsOfEachKind) {
    set(kToolNode, "spots", " image; text ;a3d_2; picture ");
    // The list holds stray spaces and a name of no known kind, and both must be tolerated. "a3d_2"
    // shows that a name may carry a suffix after its kind and still reads the node of its full
    // name.
    SVUniversalSpotButton button(&root_, kToolNode, kCommonId, true);
    EXPECT_EQ(kinds(button), (std::vector<std::string>{"a3d", "text", "image"})) << "by deep level, unknown skipped";
    // The second entry is the text because kinds() has just sorted the list; before that call the
    // position would not be certain.
    auto* text = dynamic_cast<sun_vale::SVTextButtonSpot*>(std::next(button.spot_entries().begin())->spot.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->markup(kNormal).text(), u"root/hud_test/tool/spots/text/@label")
        << "without \"text_key\" the node's own label";
    // The back image is 60 x 20 and the glow 30 x 30, so the fitted size takes its width from one
    // and its height from the other.
    EXPECT_EQ(button.dimensions(), SVUniversalSpotButton::Dimensions(60, 30)) << "fitted to its spots";
}

TEST_F(UniversalButtonTest, ACheckButtonSwapsItsSpotsOnThePress) {
    set(kToolNode, "spots", "image");
    set(kToolNode, "spots_checked", "text");
    set(kToolNode, "check_button", "true");
    set(kToolNode, "dimensions", "60; 20");
    SVUniversalSpotButton button(&root_, kToolNode, kCommonId);
    // It has no loader and so no animation, but it still counts as a spot in the list, which is
    // all this test needs.
    auto extra = sun_vale::make_a3d_button_spot(kToolNode + std::string("/extra"), kCommonId, nullptr);
    button.add_spot(extra);
    // The extra has no deep level set and comes before the image, although it was added after it.
    EXPECT_EQ(kinds(button), (std::vector<std::string>{"a3d", "image"})) << "the image's deep level is 2";
    kestrel_test::ControlClicker clicker(root_);
    clicker.press(5, 5);
    EXPECT_TRUE(button.is_checked()) << "turned over on the press, before the release";
    EXPECT_EQ(kinds(button), (std::vector<std::string>{"text"})) << "the unchecked extra is not shown";
    set(kToolNode, "check_button", "false");
    // The flag is now false on a button already built, so it has to be read at the press and not
    // just at construction.
    button.on_selected();
    EXPECT_TRUE(button.is_checked()) << "a plain button's press changes nothing";
    button.set_checked(false);
    // The extra is back beside the image: it was kept with the unchecked spots while the checked
    // ones were shown.
    EXPECT_EQ(kinds(button), (std::vector<std::string>{"a3d", "image"}));
}

TEST_F(UniversalButtonTest, WithoutSpotsItNeverHitsAndKeepsItsSize) {
    set(kToolNode, "dimensions", "40; 40");
    // Fitting is asked for, but the node lists no spots, so the 40; 40 set above has to stay.
    SVUniversalSpotButton button(&root_, kToolNode, kCommonId, true);
    EXPECT_TRUE(button.spot_entries().empty());
    EXPECT_EQ(button.dimensions(), SVUniversalSpotButton::Dimensions(40, 40)) << "no extent to fit to";
    EXPECT_EQ(button.spots_size(), SVUniversalSpotButton::Dimensions(0, 0));
    // The point lies inside the 40 x 40 box. The spots decide what is hit, and there are none.
    EXPECT_FALSE(button.hit_test({5, 5}));
}

}  // namespace
