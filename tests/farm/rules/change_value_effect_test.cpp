// The flying texts of money and experience changes.
#include "farm/rules/change_value_effect.h"

#include <gtest/gtest.h>

#include "farm/rules/game_fixtures.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/string_spot.h"

namespace {

// The flying text is a template from the skin with %value% and %money% filled in; the properties
// under kNode name the template for each direction.
class ChangeValueEffectTest : public game_test::GameTest {
protected:
    ChangeValueEffectTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        // The grouping mark: 1250 is shown as "1,250".
        skin.set_string_value("root/delimiter/@text", u",");
        skin.set_string_value("root/texts/gain/@text", u"+%value% %money%");
        // No sign in the template, unlike the gain's "+": the minus comes with the negative number
        // itself.
        skin.set_string_value("root/texts/loss/@text", u"%value% %money%");
        skin.set_string_value("root/location_1/money/@text", u"gold");
        set(kNode, "add_text_base", "root/texts/gain/@text");
        set(kNode, "take_text_base", "root/texts/loss/@text");
    }
    // Each test holds its game in a local, so the game is gone before the skin is destroyed.
    ~ChangeValueEffectTest() override { quill::kestrel::destroy_skin(); }

    static constexpr const char* kNode = "root/common/change_value_effects/money";
};

TEST_F(ChangeValueEffectTest, AChangeFliesWithItsDifferenceInTheLookOfItsDirection) {
    auto game = new_game("champing");
    sun_vale::ChangeValueEffect& money = game->money_change_effect();
    money.set_previous(1000);
    // The argument is the new total, not the difference: 1000 against the previous 1000 makes 0.
    money.show_change(1000, true, {500, 300});
    EXPECT_TRUE(views_.texts.empty()) << "no change, no text";

    // 2250 - 1000 = 1250.
    money.show_change(2250, true, {500, 300});
    ASSERT_EQ(views_.texts.size(), 1u);
    const auto& gain = *views_.texts[0];
    EXPECT_EQ(gain.text(), u"+1,250 gold");
    // No colour was set for gains, so this is the default.
    EXPECT_TRUE(gain.color() == Brio::Color(0, 255, 0, 255));
    EXPECT_EQ(gain.position().x, 500 - gain.dimensions().width / 2) << "centred on the point";
    EXPECT_EQ(gain.position().y, 300 - gain.dimensions().height / 2);
    // Showing a change also stores the new total, so the next difference is 1000 - 2250 = -1250.
    EXPECT_EQ(money.previous(), 2250);

    set(kNode, "take_font_color", "0; 0; 255");
    // The flag is false now, and the point passed is not used for the position.
    money.show_change(1000, false, {500, 300});
    ASSERT_EQ(views_.texts.size(), 2u);
    const auto& loss = *views_.texts[1];
    EXPECT_EQ(loss.text(), u"-1250 gold") << "a negative difference is not grouped";
    EXPECT_TRUE(loss.color() == Brio::Color(0, 0, 255, 255)) << "a designer's colour counts at once";
    EXPECT_EQ(loss.position().x, -(loss.dimensions().width / 2)) << "no mouse known: centred on the origin";
}

TEST_F(ChangeValueEffectTest, TheExperienceCountsFromThePlayersOnceThePerksApply) {
    auto game = new_game("adventure");
    // A new game starts at 0 whatever the player has; only apply_perks takes over the player's
    // experience.
    EXPECT_EQ(game->exp_change_effect().previous(), 0);
    user_->add_exp(40);
    game->apply_perks();
    EXPECT_EQ(game->exp_change_effect().previous(), 40);
    // 40 - 40 = 0 shows nothing. Had the previous value stayed at 0, the player's whole experience
    // would fly up as a gain.
    game->exp_change_effect().show_change(40, false, {0, 0});
    EXPECT_TRUE(views_.texts.empty());
}

}  // namespace
