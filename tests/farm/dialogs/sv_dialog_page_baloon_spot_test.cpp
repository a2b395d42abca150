// The game's say-balloon: placement on the person's anchor, the game's placeholders, the
// "next_person" cross-fade and a balloon without a frame.
#include <gtest/gtest.h>

#include <string>

#include "farm/dialogs/dialog_placeholders.h"
#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "farm/dialogs/sv_dialog_page_baloon_spot.h"
#include "farm/rules/game.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "person_dialog_fixtures.h"

namespace {

using person_dialog_test::Dimensions;
using person_dialog_test::Point;
using quill::kestrel_game::logic::Action;
using sun_vale::SVDialogPageBaloonSpot;

// Lies under page_1, and the text belongs to the page rather than the spot: the key is the page's
// "/@text".
constexpr char kBaloonSpot[] = "root/dialogs/talk/page_1/sv_baloon";
// The frame node a balloon uses when its spot sets no tooltip_base, as in all but one of the tests
// below.
constexpr char kFrame[] = "root/common/tooltips/say_baloon";

// The anchor's centre is (100 + 25, 100 + 15) = (125, 115). Unflipped, the pointer offset (10, 40)
// is subtracted, giving (115, 75). Flipped, the tip is measured from the far side of the 200 by
// 120 balloon: x = 125 - 200 + 10 = -65 and y = 115 - 120 + 40 = 35.
TEST(BalloonPoint, ThePointerTipLandsOnTheAnchorCentre) {
    struct Case {
        Point anchor;
        Dimensions anchor_size;
        bool flip_h, flip_v;
        Point expected;
    };
    const Case cases[] = {
        {{100, 100}, {50, 30}, false, false, {115, 75}}, {{100, 100}, {50, 30}, true, false, {-65, 75}},
        {{100, 100}, {50, 30}, false, true, {115, 35}},  {{100, 100}, {50, 30}, true, true, {-65, 35}},
        {{100, 100}, {51, 31}, false, false, {115, 75}},  // halves truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(sun_vale::balloon_point(c.anchor, c.anchor_size, {10, 40}, {200, 120}, c.flip_h, c.flip_v),
                  c.expected)
            << c.flip_h << c.flip_v << c.anchor_size.width;
}

// A 16 x 16 frame picture with borders of 4 and paddings of 6; the text font is 4 pixels a
// character and 10 high.
class SVBaloonSpotTest : public person_dialog_test::PersonDialogTest {
protected:
    SVBaloonSpotTest() {
        resources_->images["frame.png"] = dialog_test::solid_picture(16, 16, 0xFF808080u);
        set(kFrame, "frame_image", "frame.png");
        for (const char* side : {"left", "top", "right", "bottom"}) {
            set(std::string(kFrame) + "/border", side, "4");
            set(std::string(kFrame) + "/padding", side, "6");
        }
        set("root/common/sv_baloon_common", "font", "fixed", quill::kestrel::kLangPropertyManagerId);
        set_text("root/dialogs/talk/page_1/@text", u"Hello");
        // A second page with a text of its own, so that a balloon taking the next page's key
        // instead of the shown one would be noticed.
        set_text("root/dialogs/talk/page_2/@text", u"Bye now");
        // Each person has an anchor node per location. The smith's has neither pointer_offset nor
        // min_width, which the "next_person" tests build on.
        const std::string anchors = "root/common/locations/location_1/baloons_persons/";
        set(anchors + "mayor", "position", "100; 100");
        set(anchors + "mayor", "dimensions", "50; 30");
        set(anchors + "mayor", "pointer_offset", "10; 40");
        set(anchors + "mayor", "min_width", "60");
        set(anchors + "smith", "position", "300; 100");
        set(anchors + "smith", "dimensions", "50; 30");
        set(kBaloonSpot, "person", "mayor");
    }
    // Called after a test has set its own properties. The false turns design mode off; the
    // design-mode test constructs its balloon itself.
    std::unique_ptr<SVDialogPageBaloonSpot> make() {
        return std::make_unique<SVDialogPageBaloonSpot>(resources_, nullptr, kBaloonSpot,
                                                        quill::kestrel::kCommonPropertyManagerId, false, "location_1",
                                                        game_.get());
    }
    // "next_person" with the spot factory's defaults.
    static Action next_person(const std::string& person, float show_delay = 0.0f) {
        // The old balloon's fade out and the new one's fade in are timed separately, each with a
        // delay; with both delays zero they run at the same time.
        Action action("next_person");
        action.set_param("person_name", person);
        action.set_param("hide_time", 0.5f);
        action.set_param("show_time", 0.5f);
        action.set_param("hide_delay", 0.0f);
        action.set_param("show_delay", show_delay);
        action.set_param("hide_alpha", 0.0f);
        action.set_param("show_alpha", 1.0f);
        return action;
    }
};

TEST_F(SVBaloonSpotTest, ThePersonsAnchorPlacesTheBalloonAndTheWidthIsFixedWithoutMaxWidth) {
    const auto balloon = make();
    EXPECT_EQ(balloon->placement_path(), "root/common/locations/location_1/baloons_persons/mayor");
    EXPECT_EQ(balloon->text_key(), "root/dialogs/talk/page_1/@text");
    EXPECT_EQ(balloon->max_width(), 60) << "max_width falls back to min_width";
    ASSERT_TRUE(balloon->balloon_image());
    // "Hello" takes 5 x 4 = 20 pixels, which min_width raises to 60; a padding of 6 on each side
    // makes 72.
    EXPECT_EQ(balloon->balloon_image()->GetWidth(), 60 + 12) << "the text widened to min_width, padded";
    EXPECT_EQ(balloon->position(), Point(115, 75));
    EXPECT_TRUE(balloon->contains(Point(116, 76)));
    EXPECT_FALSE(balloon->contains(Point(114, 76)));

    set("root/common/locations/location_1/baloons_persons/mayor", "flip_horizontal", "true");
    set("root/common/locations/location_1/baloons_persons/mayor", "flip_vertical", "true");
    // The flips were changed after the balloon was made. Asking for the image again picks them up,
    // and the position is compared only afterwards.
    ASSERT_TRUE(balloon->balloon_image());
    const Dimensions size(balloon->balloon_image()->GetWidth(), balloon->balloon_image()->GetHeight());
    // The flipped formula with the real size: a balloon of 72 by 22 would stand at (125 - 72 + 10,
    // 115 - 22 + 40) = (63, 133).
    EXPECT_EQ(balloon->position(), Point(125 - size.width + 10, 115 - size.height + 40));
}

TEST_F(SVBaloonSpotTest, WithoutAPersonTheSpotsOwnNodeIsThePlacement) {
    set(kBaloonSpot, "person", "");
    set(kBaloonSpot, "position", "10; 20");
    set(kBaloonSpot, "dimensions", "20; 10");
    const auto balloon = make();
    EXPECT_EQ(balloon->placement_path(), kBaloonSpot);
    // Called for its effect: the position depends on the rendered balloon, so the image is made
    // first and its pointer dropped.
    balloon->balloon_image();
    // Centre of the spot's own rectangle, (10 + 10, 20 + 5), with no pointer offset to subtract.
    EXPECT_EQ(balloon->position(), Point(20, 25));
}

TEST_F(SVBaloonSpotTest, TheGamesPlaceholdersCountDaysFromOneAndGroupThousands) {
    // The separator between thousands is itself a text of the skin, so it has to be set before the
    // money is formatted.
    set_text("root/delimiter/@text", u" ");
    game_->set_money(12345);
    const quill::kestrel::PlaceholderMap map = sun_vale::game_text_placeholders(game_.get(), "location_1");
    // The game is fresh, so its first day has to read as 1 rather than 0.
    EXPECT_EQ(map.at(u"%current_day%"), u"1");
    EXPECT_EQ(map.at(u"%current_money%"), u"12 345");
    EXPECT_EQ(sun_vale::game_text_placeholders(nullptr, "location_1").size(), 1u) << "%money% alone";
}

TEST_F(SVBaloonSpotTest, NextPersonCrossFadesFromTheOldPictureToTheNewPlaceWithinHalfASecond) {
    const auto balloon = make();
    const auto before = balloon->balloon_image();
    ASSERT_TRUE(before);
    // Keeps the picture and point shown so far for fading out, then switches the placement to the
    // new person; the text key stays with the page.
    balloon->apply_command(next_person("smith"));
    EXPECT_EQ(balloon->previous_image(), before);
    EXPECT_EQ(balloon->previous_point(), Point(115, 75));
    EXPECT_EQ(balloon->text_key(), "root/dialogs/talk/page_1/@text") << "the text of the page shown";
    EXPECT_EQ(balloon->placement_path(), "root/common/locations/location_1/baloons_persons/smith");
    // Half of the 0.5 second fade: the old picture has gone from 1 to 0.5 while the new one has
    // risen from 0 to 0.5.
    balloon->update(0.25f);
    EXPECT_FLOAT_EQ(balloon->previous_alpha(), 0.5f);
    EXPECT_FLOAT_EQ(balloon->alpha(), 0.5f);
    balloon->update(0.25f);
    EXPECT_FLOAT_EQ(balloon->previous_alpha(), 0.0f);
    EXPECT_FLOAT_EQ(balloon->alpha(), 1.0f);
    // The balloon has to be rendered for its new anchor before the position is read. The smith's
    // centre is 300 + 25 = 325, and the mayor's offset of 10 still applies.
    balloon->balloon_image();
    EXPECT_EQ(balloon->position().x, 325 - 10) << "smith's anchor keeps the pointer offset it does not set";
}

TEST_F(SVBaloonSpotTest, AShowDelayHoldsTheBalloonHiddenForThatTime) {
    const auto balloon = make();
    balloon->apply_command(next_person("smith", 1.0f));
    // Four steps of 0.25 use up the one-second delay, during which the balloon stays at alpha 0.
    for (int i = 0; i < 4; ++i) {
        balloon->update(0.25f);
        EXPECT_FLOAT_EQ(balloon->alpha(), 0.0f) << i;
    }
    balloon->update(0.25f);
    balloon->update(0.25f);
    // Half is reached at 1.5 seconds, although the delay and half the fade add up to 1.25: one
    // step goes into changing over from the delay to the fade.
    EXPECT_FLOAT_EQ(balloon->alpha(), 0.5f);

    Action without_name("next_person");
    // Without a person_name the command leaves the placement where it was, at the smith.
    balloon->apply_command(without_name);
    EXPECT_EQ(balloon->placement_path(), "root/common/locations/location_1/baloons_persons/smith");
}

TEST_F(SVBaloonSpotTest, AnEmptyTooltipBaseDrawsNothingAndCannotBeHit) {
    set(kBaloonSpot, "tooltip_base", "");
    const auto balloon = make();
    EXPECT_FALSE(balloon->balloon_image());
    // The same point hits the framed balloon in the first test, so the miss comes from the absent
    // image and not from the position.
    EXPECT_FALSE(balloon->contains(Point(116, 76)));
}

TEST_F(SVBaloonSpotTest, InDesignModeTheEditedTextIsShownWithItsPlaceholdersOverTheBalloon) {
    set_text("root/dialogs/talk/page_1/@text", u"Day %current_day%");
    // Constructed directly because make() turns design mode off.
    SVDialogPageBaloonSpot balloon(resources_, nullptr, kBaloonSpot, quill::kestrel::kCommonPropertyManagerId, true,
                                   "location_1", game_.get());
    ASSERT_TRUE(balloon.design_overlay());
    EXPECT_EQ(balloon.design_overlay()->text_spot()->text(), u"Day 1");
    ASSERT_TRUE(balloon.balloon_image());
    EXPECT_EQ(balloon.balloon_image()->GetHeight(), 10 + 12);
    // The escaped backslash puts the two characters \\n into the text, and the balloon breaks the
    // line there: three lines of 10 plus the padding of 12 give 42.
    balloon.design_overlay()->text_spot()->set_text(u"%current_day%\\n2\\n3");
    ASSERT_TRUE(balloon.balloon_image()) << "an edit renders the balloon again";
    EXPECT_EQ(balloon.balloon_image()->GetHeight(), 30 + 12) << "the edited text of three lines";
    // The editing overlay lies over the words, not the frame, so it starts one padding of 6 inside
    // the balloon's corner (115, 75).
    EXPECT_EQ(balloon.design_overlay()->spot_holder()->position(), Point(115 + 6, 75 + 6));
}

}  // namespace
