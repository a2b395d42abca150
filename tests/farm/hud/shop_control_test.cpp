// The shop control: entries listed by key, hover hand-over, the click's order of questions, the
// buy popup's money test and keys, the items panel kept over refills, and the drawing order.
#include "farm/hud/shop_control.h"
#include "farm/base/cursor_kinds.h"

#include <gtest/gtest.h>

#include "farm/base/visuals/farm_str_button.h"
#include "farm/hud/buy_shop_item_control.h"
#include "farm/hud/interface_shop_items_control.h"
#include "farm/hud/shop_entry_fixture.h"
#include "farm/rules/game.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/shop/storage_fixtures.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/text/tooltip.h"

namespace {

using shop_hud_test::LoggingShopEntry;

// The helpers hand events straight to the shop or its popup, with no window in between. Each test
// registers its entries and sets the "items" list before it builds the ShopControl, because the
// entries are read back as soon as it is constructed.
class ShopControlTest : public storage_test::StorageTest {
protected:
    // The position must be in input_ before the event is built from it. A y of 0 is enough, since
    // the logging entries test x alone.
    void move(sun_vale::ShopControl& shop, int x) {
        input_.set_position({x, 0});
        shop.on_event(quill::kestrel::PositionEvent(input_, {0, 0}));
    }
    void press(sun_vale::ShopControl& shop, int x) {
        input_.set_position({x, 0});
        shop.on_event(quill::kestrel::SelectPressEvent(input_));
    }
    // Keys go to the popup itself, so these tests say nothing about which control holds the
    // keyboard.
    void key(sun_vale::BuyShopItemControl& popup, int code) {
        popup.on_event(quill::kestrel::KeyPressEvent(input_, code, 0));
    }

    // Shared by the helpers: a position set by one stays until the next one sets another.
    quill::kestrel::Input input_;
};

}  // namespace

TEST_F(ShopControlTest, HoverPassesFromEntryToEntryAndOverlapsGoToTheFirstListed) {
    std::vector<std::string> log;
    // Entry "a" covers x from 0 to 14 and "b" from 10 to 19, so 10 to 14 belongs to both. Of the
    // points used below, 5 lies in "a" alone, 12 in both and 17 in "b" alone.
    game_->shop_items().register_shop_item("a", std::make_shared<LoggingShopEntry>(&log, 0, "entry", 50, 15));
    game_->shop_items().register_shop_item("b", std::make_shared<LoggingShopEntry>(&log, 10));
    set("root/locations/location_1/farm/shop/buy", "items", "a; nothing; b; well");
    sun_vale::ShopControl shop(nullptr, *game_);
    ASSERT_EQ(shop.entries().size(), 2u) << "unknown keys and a well without a level for sale are left out";
    EXPECT_FALSE(shop.ridges_entry()) << "no \"ridge\" entry in the list";
    EXPECT_EQ(shop.ridges_shop_item(), nullptr);
    EXPECT_EQ(shop.entry_at({12, 0}), shop.entries()[0]) << "the overlap belongs to the first listed";

    move(shop, 5);
    EXPECT_EQ(shop.cursor_kind(), sun_vale::kCursorBuy);
    // 17 is past the end of "a", so this one event has to end one hover and begin another. The log
    // names an entry by its left edge, which is why "b" appears as 10.
    move(shop, 17);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "end 0", "begin 10"}))
        << "the first hover ends before the second begins, in one event";
    // 50 lies beyond both strips, so the shop has to drop the hover and its buying cursor
    // together.
    move(shop, 50);
    EXPECT_EQ(shop.cursor_kind(), sun_vale::kCursorNormal);
    EXPECT_FALSE(shop.hovered_entry());

    // An event another control handled changes nothing here.
    input_.set_position({5, 0});
    // Position 5 would start a hover on "a" if the event were free. The handler is set before the
    // event is delivered, so its being taken is the one thing that stops the hover.
    quill::kestrel::PositionEvent taken(input_, {0, 0});
    taken.set_handler(&shop);
    shop.on_event(taken);
    EXPECT_FALSE(shop.hovered_entry());
}

TEST_F(ShopControlTest, TheBuyPopupOffersItsBuyButtonOnlyWhenTheMoneyCoversThePrice) {
    std::vector<std::string> log;
    // The strips do not overlap: "a" covers 0 to 9, this one 20 to 29 and the bare one 40 to 49.
    // The presses at 25, 45 and 5 therefore reach one entry each.
    auto taker = std::make_shared<LoggingShopEntry>(&log, 20);
    taker->takes_click = true;
    auto bare = std::make_shared<LoggingShopEntry>(&log, 40);
    bare->with_picture = false;
    game_->shop_items().register_shop_item("a", std::make_shared<LoggingShopEntry>(&log, 0));
    game_->shop_items().register_shop_item("b", taker);
    game_->shop_items().register_shop_item("c", bare);
    set("root/locations/location_1/farm/shop/buy", "items", "a; b; c");
    sun_vale::ShopControl shop(nullptr, *game_);

    press(shop, 25);
    press(shop, 45);
    EXPECT_EQ(shop.popup(), nullptr) << "the entry took the click; an entry without a picture opens nothing";

    // The entries keep the fixture's default price of 50, so 49 is one short. The money is set
    // before the press, so the popup already opens with it.
    game_->set_money(49);
    press(shop, 5);
    // The shop gives out a plain pointer. After Escape it reports no popup, so this pointer is not
    // used again.
    sun_vale::BuyShopItemControl* poor = shop.popup();
    ASSERT_NE(poor, nullptr);
    EXPECT_EQ(shop.click_point(), sun_vale::ShopControl::Point(5, 0));
    EXPECT_FALSE(poor->buy_button().is_visible());
    EXPECT_FALSE(shop.popup_frame()->is_visible()) << "the frame shows when the come-up effect ends";
    ASSERT_EQ(shop.controllers().size(), 1u);
    key(*poor, quill::kestrel::KeyEvent::kEnter);
    EXPECT_NE(shop.popup(), nullptr) << "Enter does nothing without a buy button";
    key(*poor, quill::kestrel::KeyEvent::kEscape);
    EXPECT_EQ(shop.popup(), nullptr) << "Escape works with the buy button hidden";
    // No update runs in this test, so the opening effect is still listed when closing adds its
    // own, and the count goes from 1 to 2.
    EXPECT_EQ(shop.controllers().size(), 2u) << "the popup shrinks back into the click";

    // Exactly the price must be enough. This pins the comparison at the boundary, 50 against 50.
    game_->set_money(50);
    press(shop, 5);
    sun_vale::BuyShopItemControl* popup = shop.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->buy_button().is_visible());
    key(*popup, quill::kestrel::KeyEvent::kEnter);
    // The whole log is compared, so this also shows that the Enter pressed on the poor popup
    // bought nothing.
    EXPECT_EQ(log, std::vector<std::string>{"buy 0"});
    EXPECT_EQ(shop.popup(), nullptr);
}

TEST_F(ShopControlTest, FillingAgainKeepsOneItemsPanelAndRebuildsItsButtons) {
    std::vector<std::string> log;
    game_->shop_items().register_shop_item("a", std::make_shared<LoggingShopEntry>(&log, 0));
    set("root/locations/location_1/farm/shop/buy", "items", "a");
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::InterfaceShopItemsControl* panel = shop.items_panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->buttons().size(), 1u);
    // Taken by value, so it still names the old button after the refill has changed the panel's
    // list.
    const auto first_button = panel->buttons()[0];
    // A second fill over the same list. The panel has to survive because others hold a pointer to
    // it, as this test does, while its buttons are made anew even for an unchanged entry.
    shop.fill_entries();
    EXPECT_EQ(shop.items_panel(), panel);
    EXPECT_EQ(panel->parent(), &shop);
    ASSERT_EQ(panel->buttons().size(), 1u);
    EXPECT_NE(panel->buttons()[0], first_button);
    EXPECT_EQ(shop.weather_time_control().parent(), &shop);
    EXPECT_TRUE(shop.weather_time_control().mode_flag());
}
