// The buy popup's picture placement: every picture stays inside its rectangle.
#include "farm/hud/buy_shop_item_control.h"

#include <gtest/gtest.h>

TEST(BuyShopItemControl, PicturesAreFittedIntoTheirRectangleAndCentred) {
    const struct {
        int width;
        int height;
        Brio::Rect rect;
        Brio::Rect expected;
    } cases[] = {
        {20, 10, {0, 0, 50, 50}, {15, 20, 20, 10}},      // small: centred as it is
        {200, 100, {0, 0, 50, 50}, {0, 12, 50, 25}},     // wide: narrowed to the width
        {100, 100, {10, 10, 50, 50}, {10, 10, 50, 50}},  // square: one rule
        {50, 200, {0, 0, 100, 100}, {37, 0, 25, 100}},   // tall: the height rule
        {200, 400, {0, 0, 100, 100}, {25, 0, 50, 100}},  // tall and wide: width, then height
        {0, 0, {0, 0, 50, 50}, {25, 25, 0, 0}},          // no size: nothing drawn
        {0, 30, {0, 0, 50, 50}, {25, 25, 0, 0}},
    };
    for (const auto& c : cases) {
        const Brio::Rect placed = sun_vale::BuyShopItemControl::fit_picture(c.width, c.height, c.rect);
        EXPECT_EQ(placed.mX, c.expected.mX) << c.width << "x" << c.height;
        EXPECT_EQ(placed.mY, c.expected.mY) << c.width << "x" << c.height;
        EXPECT_EQ(placed.mWidth, c.expected.mWidth) << c.width << "x" << c.height;
        EXPECT_EQ(placed.mHeight, c.expected.mHeight) << c.width << "x" << c.height;
    }
}
