// The shop's fading panel: a move fades it out, jumps and fades it back in at 8 per second.
#include "farm/hud/shop_button_ctrl.h"

#include <gtest/gtest.h>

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
    panel.move_to({50, 60});
    panel.update_fade(0.125f);
    EXPECT_FLOAT_EQ(panel.fade(), 1.0f);
    EXPECT_FALSE(panel.is_moving());
}
