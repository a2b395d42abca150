// The buy-water screen: buy-all limited by the money or the room, the unit price floored at 1,
// the no-money look, the full storage closing the screen, and its buttons under a player's clicks.
#include "farm/screens/buy_water_screen.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/shop/water_storage_obj.h"
#include "farm_screens_fixtures.h"
#include "kestrel/gui/controls/events.h"

namespace farm_screens_test {
namespace {

// Sets up a water storage with a chosen capacity, stock, unit price and player's money, then buys
// through the screen's own methods or through dispatched input. Results are read from the
// inventory, the money and the screen's closed state. The setup has to come before the screen is
// built and shown. Since the screen refreshes its look and closes itself with the frames, the
// tests step between an action and a check of either.
class BuyWaterScreenTest : public FarmScreensTest {
protected:
    // A water storage of `capacity` holding `stored` units, water at `price`, the player holding `money`.
    void storage(int capacity, int stored, int price, std::int32_t money) {
        const std::string levels =
            std::string("root/locations/") + kLocation + "/farm/change_capacity/water_storage/levels";
        set(levels, "count", "1");
        set(levels + "/level_1", "max_capacity", std::to_string(capacity));
        // The count and capacity of level 1 are written above before load_levels runs, so the
        // storage gets the capacity the test asked for.
        farm().water_storage().set_level(1);
        farm().water_storage().load_levels();
        items_document("<items><water price=\"" + std::to_string(price) + "\"/></items>");
        // Called after the items document is replaced, so that the location's price comes from the
        // new number.
        sun_vale::Water::set_location_price(kLocation);
        for (int n = 0; n < stored; ++n) farm().inventory_manager().add(boost::make_shared<sun_vale::Water>(kLocation));
        game_->set_money(money);
        // A cheap purchase would halve the price by chance and upset the exact sums the tests
        // expect.
        game_->bonuses()->percent_chance_buy_items_cheap = 0.0f;
    }
    // A default-built Water serves as the key and also counts the units made for kLocation.
    int water() { return farm().inventory_manager().items_count(sun_vale::Water()); }
};

TEST_F(BuyWaterScreenTest, BuyAllTakesWhatBothTheMoneyAndTheRoomAllowThenCloses) {
    const struct {
        std::int32_t money;
        int bought;
        // The smaller limit wins: 25 buys 2 at 10 and leaves 5; 100 would buy 10 but only 10 - 7 =
        // 3 fit, leaving 70; 9 buys none.
        std::int32_t left;
    } cases[] = {{25, 2, 5}, {100, 3, 70}, {9, 0, 9}};
    for (const auto& c : cases) {
        // Clears the previous case's stock before storage() adds its seven units; after the first
        // case 7 + 2 = 9 would still be there.
        farm().inventory_manager().remove(sun_vale::Water(), water());
        farm().inventory_manager().purge_removed();
        storage(10, 7, 10, c.money);
        bool done = false;
        sun_vale::BuyWaterScreen screen(system(), *game_, [&done] { done = true; });
        system().push_modal_screen(&screen);
        step(30);
        EXPECT_EQ(screen.buy_all(), c.bought) << c.money;
        EXPECT_EQ(water(), 7 + c.bought) << c.money;
        EXPECT_EQ(game_->money(), c.left) << c.money;
        // The callback runs even when nothing could be bought, as with 9 coins.
        EXPECT_TRUE(done);
        // The closing has to finish inside the loop body, because the screen on the stack is a
        // local of this pass.
        step(30);
        EXPECT_TRUE(system().is_empty()) << c.money;
    }
}

TEST_F(BuyWaterScreenTest, AFreeUnitCostsOneAndTheLastFreeUnitClosesAtTheNextRefresh) {
    // Room for one more unit, at a price of 0 that the screen raises to 1, so one purchase turns 5
    // coins into 4.
    storage(10, 9, 0, 5);
    sun_vale::BuyWaterScreen screen(system(), *game_, nullptr);
    system().push_modal_screen(&screen);
    step(30);
    EXPECT_EQ(screen.water_price(), 1);
    EXPECT_TRUE(screen.buy_one());
    EXPECT_EQ(game_->money(), 4);
    EXPECT_FALSE(screen.closed()) << "the refresh comes with the next frame";
    // The screen is still open here, so the purchase itself has to check the room; money and stock
    // stay as they were.
    EXPECT_FALSE(screen.buy_one()) << "a full storage takes no more water";
    EXPECT_EQ(game_->money(), 4);
    EXPECT_EQ(water(), 10);
    step();
    EXPECT_TRUE(screen.closed());
}

TEST_F(BuyWaterScreenTest, ShortOfMoneyTheBuyButtonLooksPoorBuyAllIsOffAndThePriceBlinks) {
    // One coin short of a single unit.
    storage(10, 0, 10, 9);
    sun_vale::BuyWaterScreen screen(system(), *game_, nullptr);
    system().push_modal_screen(&screen);
    step(30);
    EXPECT_TRUE(screen.no_money_look());
    EXPECT_FALSE(screen.buy_all_button().is_enabled());
    EXPECT_FALSE(screen.buy_one());
    EXPECT_EQ(game_->money(), 9);
    EXPECT_EQ(water(), 0);
    bool red = false;
    // Stops at the first red frame, so the test does not depend on when within the 30 steps the
    // blink turns red.
    for (int i = 0; i < 30 && !red; ++i) {
        step();
        red = screen.price_text().color() == Brio::Color(255, 0, 0, 255);
    }
    EXPECT_TRUE(red);
    // Buying one unit leaves 10, exactly the price of the next, which is enough to lose the poor
    // look. With 1 of 10 stored the screen has no reason to close.
    game_->set_money(20);
    screen.buy_one();
    step();
    EXPECT_FALSE(screen.no_money_look());
    EXPECT_TRUE(screen.buy_all_button().is_enabled());
    EXPECT_FALSE(screen.closed());
}

TEST_F(BuyWaterScreenTest, ItCoversTheWindowSoClicksReachItsButtons) {
    // Its node has no size of its own: a root of none clipped the whole screen away.
    storage(10, 0, 10, 100);
    set("root/controls/buy_water/sv_screen_tooltip_control", "position", "352; 260");
    set("root/controls/buy_water/sv_screen_tooltip_control", "dimensions", "320; 220");
    set("root/controls/buy_water/buy_all", "position", "180; 150");
    sun_vale::BuyWaterScreen screen(system(), *game_, nullptr);
    // Without pictures the button has no size of its own: its whole rectangle takes clicks.
    screen.buy_all_button().set_dimensions({120, 32});
    screen.buy_all_button().set_flag(true);
    system().push_modal_screen(&screen);
    step(30);
    EXPECT_EQ(screen.control().dimensions(), (quill::kestrel::Control::Dimensions{1024, 768}));
    // The middle of the button: the control's corner, plus the button's offset in it, plus half of
    // 120 by 32, which gives (592, 426).
    system().input().set_position({352 + 180 + 60, 260 + 150 + 16});
    // The position event tells the controls where the cursor is before the press and release make
    // up the click.
    system().dispatch(quill::kestrel::PositionEvent(system().input(), {0, 0}));
    system().dispatch(quill::kestrel::SelectPressEvent(system().input()));
    system().dispatch(quill::kestrel::SelectReleaseEvent(system().input()));
    // The 100 coins at 10 each pay for 10 units and the empty storage has room for 10, so one
    // click fills it and the screen closes.
    EXPECT_EQ(water(), 10) << "the buy-all button took the click";
    EXPECT_TRUE(screen.closed());
}

}  // namespace
}  // namespace farm_screens_test
