// The shop's GUI pieces as the farm makes them: a panel in the shop control with its text button,
// moving by fading, and the name tooltip.
#include "farm/screens/sv_shop_views.h"

#include <gtest/gtest.h>

#include "farm_screens_fixtures.h"
#include "kestrel/gui/controls/control.h"

namespace farm_screens_test {
namespace {

using SVShopViewsTest = FarmScreensTest;

// Exercises pieces made by the views outside any real screen, with a bare local control standing
// as the shop. The panel is checked empty, then with its button, then through a move and hiding;
// the tooltip is attached to the same control.
TEST_F(SVShopViewsTest, APanelHoldsOneButtonAndMovesByFading) {
    sun_vale::SVShopViews views;
    quill::kestrel::Control shop(nullptr, std::string(), quill::kestrel::kLangPropertyManagerId);
    const std::shared_ptr<sun_vale::RidgePanel> panel = views.make_ridge_panel(shop);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->has_button());
    panel->add_button("root/locations/location_1/shop_control/click_obj_buttons/ridges/buy_veg",
                      "root/button/buy_veg/@label");
    EXPECT_TRUE(panel->has_button());
    int clicks = 0;
    panel->set_click_handler([&clicks] { ++clicks; });
    panel->set_position({10, 20});
    panel->move_to({60, 20});
    // move_to alone leaves the panel at its old point. Only the fade updates, 0.2 twice, bring it
    // to the new one.
    EXPECT_EQ(panel->position(), sun_vale::RidgePanel::Point(10, 20));
    panel->update_fade(0.2f);
    panel->update_fade(0.2f);
    EXPECT_EQ(panel->position(), sun_vale::RidgePanel::Point(60, 20));
    panel->set_visible(false);
    EXPECT_FALSE(panel->is_visible());

    const std::shared_ptr<sun_vale::NameTooltip> tooltip = views.make_name_tooltip("root/item_names/@rose");
    ASSERT_TRUE(tooltip);
    tooltip->set_position({5, 6});
    tooltip->attach_to(shop);
    // Attaching again to the same parent has to be accepted, so the call is simply repeated.
    tooltip->attach_to(shop);
    EXPECT_EQ(views.push_sell_vegetation_screen(*game_, *farm().ridges().front(), 5, [] {}), nullptr)
        << "no screen without the application's session";
}

}  // namespace
}  // namespace farm_screens_test
