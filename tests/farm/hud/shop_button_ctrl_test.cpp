// The shop's fading panel: a move fades it out, jumps and fades it back in at 8 per second.
#include "farm/hud/shop_button_ctrl.h"

#include <gtest/gtest.h>

#include <memory>

// At 8 per second, 0.0625 seconds take the fade from 1 to 0.5 and another 0.0625 to 0. The jump
// comes in the update that reaches 0, when nothing can be seen.
TEST(ShopButtonCtrl, AMoveFadesOutJumpsAndFadesBackIn) {
    sun_vale::ShopButtonCtrl panel;
    panel.set_position({10, 10});
    panel.move_to({10, 10});
    EXPECT_FALSE(panel.is_moving()) << "already there";

    panel.move_to({50, 60});
    ASSERT_TRUE(panel.is_moving());
    panel.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(panel.fade(), 0.5f);
    EXPECT_EQ(panel.position(), sun_vale::ShopButtonCtrl::Point(10, 10)) << "still where it was while fading out";
    panel.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(panel.fade(), 0.0f);
    EXPECT_EQ(panel.position(), sun_vale::ShopButtonCtrl::Point(50, 60));
    // Asking for the place it has just jumped to does not start another fade out: 0.125 * 8 = 1
    // brings it fully back.
    panel.move_to({50, 60});
    panel.update_fade(0.125f);
    EXPECT_FLOAT_EQ(panel.fade(), 1.0f);
    EXPECT_FALSE(panel.is_moving());
}

TEST(ShopButtonCtrl, HeldButtonsHideWhileFadingAndTheLastTargetWins) {
    sun_vale::ShopButtonCtrl panel;
    panel.set_dimensions({100, 60});
    auto button = std::make_shared<quill::kestrel::Control>();
    panel.add_control(button);
    panel.move_to({50, 60});
    panel.update_fade(0.05f);
    EXPECT_FALSE(button->is_visible()) << "no clicks while fading";
    // The fade stands at 1 - 0.05 * 8 = 0.6. The new target replaces the old one, and the 0.1
    // seconds below are more than the 0.075 still needed to reach 0.
    panel.move_to({70, 80});
    panel.update_fade(0.1f);
    EXPECT_EQ(panel.position(), sun_vale::ShopButtonCtrl::Point(70, 80));
    panel.update_fade(0.05f);
    EXPECT_FALSE(button->is_visible());
    panel.move_to({10, 10});
    // Had it gone on fading in, this step would have added 0.4; instead it takes 0.4 away.
    panel.update_fade(0.05f);
    EXPECT_LT(panel.fade(), 0.4f) << "a move while fading in turns back from where it is";
    panel.update_fade(0.1f);
    EXPECT_EQ(panel.position(), sun_vale::ShopButtonCtrl::Point(10, 10));
    panel.update_fade(0.125f);
    EXPECT_FLOAT_EQ(panel.fade(), 1.0f);
    // The button returns only with the fade complete; at the partial fade above it was still
    // hidden.
    EXPECT_TRUE(button->is_visible());
    EXPECT_FALSE(panel.is_moving());
}
