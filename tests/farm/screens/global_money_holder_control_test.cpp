// The running game's money display: the money of each location with its currency, rebuilt when a
// screen takes the display.
#include "farm/screens/global_money_holder_control.h"

#include <gtest/gtest.h>

#include "farm/rules/game_fixtures.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace {

// Checks the display's text against a skin filled by hand with a thousands delimiter and the
// currency names of locations 1 and 3. The skin is one per process, so the fixture creates it
// before the test body and destroys it afterwards. The test then changes the game's money under a
// living display and reads the text back.
class GlobalMoneyHolderTest : public game_test::GameTest {
protected:
    GlobalMoneyHolderTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        skin.set_string_value("root/delimiter/@text", u",");
        skin.set_string_value("root/location_1/money/@text", u"<gold>");
        skin.set_string_value("root/location_3/money/@text", u"<shells>");
    }
    ~GlobalMoneyHolderTest() override { quill::kestrel::destroy_skin(); }
};

TEST_F(GlobalMoneyHolderTest, LocationsWithMoneyAreListedWithTheirCurrency) {
    auto game = new_game("champing");
    sun_vale::GlobalMoneyHolderControl holder(sun_vale::GlobalMoneyHolderControl::kPath, *game);
    EXPECT_TRUE(holder.money_text().empty()) << "no money anywhere";

    game->change_location_money(1500, "location_1");
    game->change_location_money(0, "location_2");
    game->change_location_money(20, "location_3");
    game->change_location_money(9, "location_6");
    // The 1500 takes the skin's delimiter, the zero of location_2 is left out, and location_6 lies
    // past the fifth place. Each entry ends in a space, the last one too.
    EXPECT_EQ(holder.money_text(), u"1,500 <gold> 20 <shells> ") << "five locations at most";

    quill::kestrel::Control screen;
    screen.add_child(&holder);
    EXPECT_EQ(holder.text().text(), holder.money_text()) << "a screen that takes it shows the money now";
    holder.detach_from_parent();
}

}  // namespace
