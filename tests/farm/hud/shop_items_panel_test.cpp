// The shop items panel with its buttons and their info popups: the buy button's look and label,
// viewed kinds, purchases that rebuild the panel, and the panel's slides.
#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/hud/interface_shop_items_control.h"
#include "farm/hud/shop_control.h"
#include "farm/hud/shop_entry_fixture.h"
#include "farm/hud/shop_item_button_control.h"
#include "farm/hud/shop_item_info_control.h"
#include "farm/rules/game.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/shop/storage_fixtures.h"
#include "kestrel/gui/controls/events.h"

namespace {

using shop_hud_test::LoggingShopEntry;

// The panel's settings node. Tests write to it before building the ShopControl, since the panel's
// place is checked straight after construction.
constexpr char kPanel[] = "root/shop/shop_items_control";

class ShopItemsPanelTest : public storage_test::StorageTest {
protected:
    // Entries "a" (kind "seeds", 50) and "b" (kind "tools", 80), both for sale.
    void two_entries() {
        // "a" leaves the sale once bought and "b" does not, so a single purchase should remove
        // exactly one of the two buttons.
        auto a = std::make_shared<LoggingShopEntry>(&log_, 0, "seeds", 50);
        a->sold_out_after_buy = true;
        game_->shop_items().register_shop_item("a", a);
        game_->shop_items().register_shop_item("b", std::make_shared<LoggingShopEntry>(&log_, 20, "tools", 80));
        set("root/locations/location_1/farm/shop/buy", "items", "a; b");
    }
    // Called before the ShopControl is built: whether the panel starts lowered or up depends on
    // the kinds already seen.
    void viewed(const char* kind) { farm().mark_shop_item_seen(kind); }
    // Takes the control to address, either the panel or a single button. The coordinates are
    // absolute, as button clicks are worked out from absolute_position().
    void move(quill::kestrel::Control& control, int x, int y) {
        input_.set_position({x, y});
        control.on_event(quill::kestrel::PositionEvent(input_, {0, 0}));
    }

    std::vector<std::string> log_;
    quill::kestrel::Input input_;
};

}  // namespace

TEST_F(ShopItemsPanelTest, TheBuyButtonLooksPoorBelowThePriceAndSaysUpgradeForAnUpgrade) {
    auto upgrade = std::make_shared<LoggingShopEntry>(&log_, 0, "well", 50);
    upgrade->upgrade = true;
    game_->shop_items().register_shop_item("a", upgrade);
    set("root/locations/location_1/farm/shop/buy", "items", "a");
    sun_vale::ShopControl shop(nullptr, *game_);
    // 50 equals the price and 49 is one below, so the pair pins the boundary. A fresh popup is
    // built for each sum, so no look is carried over from the pass before.
    for (const int money : {50, 49}) {
        game_->set_money(money);
        sun_vale::ShopItemInfoControl popup(*game_, shop);
        popup.set_entry(shop.entries()[0]);
        // An update of zero seconds lets the popup choose its button for the current money without
        // any time passing.
        popup.on_update(0.0f);
        EXPECT_EQ(popup.buy_button_path(), std::string(sun_vale::ShopItemInfoControl::kPath) +
                                               (money == 50 ? "/buy_button" : "/buy_button_not_enjoy"))
            << money;
        // Checked in both passes, because the label depends on the entry being an upgrade and not
        // on the money.
        EXPECT_EQ(popup.buy_button_label(), "root/button/upgrade/@label");
    }
}

TEST_F(ShopItemsPanelTest, ClosingAPopupMarksItsKindViewedButAPurchaseDoesNotAndRebuildsThePanel) {
    // viewed() is not called here, so both kinds are still new when the panel is built.
    two_entries();
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::InterfaceShopItemsControl& panel = *shop.items_panel();
    ASSERT_EQ(panel.buttons().size(), 2u);
    EXPECT_TRUE(panel.any_button_busy());

    // Looking at "tools" and closing its popup.
    sun_vale::ShopItemInfoControl& tools = panel.buttons()[1]->info_popup();
    // The popup is hung on the shop by hand in place of a hover. Taking it off its parent is what
    // counts as closing, and that is the moment the kind is marked.
    shop.add_child(&tools);
    EXPECT_TRUE(shop.info_shown());
    tools.detach_from_parent();
    EXPECT_FALSE(shop.info_shown());
    EXPECT_TRUE(farm().is_shop_item_seen("tools"));

    // Short of money the purchase only blinks the price.
    sun_vale::ShopItemInfoControl& seeds = panel.buttons()[0]->info_popup();
    shop.add_child(&seeds);
    game_->set_money(49);
    // 49 against a price of 50: the entry's buy() must not run, and the popup has to stay open so
    // that the player can see the price blink.
    seeds.buy_entry();
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(seeds.parent(), &shop);
    // The blinker is stepped before the popup's own update, so that update already finds a blink
    // in progress when the price colour is read.
    seeds.money_blinker().on_update(0.01f);
    seeds.on_update(0.01f);
    EXPECT_EQ(seeds.price_text().color(), Brio::Color(255, 0, 0, 255)) << "the price blinks red";

    game_->set_money(50);
    seeds.buy_entry();
    EXPECT_EQ(log_, std::vector<std::string>{"buy 0"});
    EXPECT_EQ(seeds.parent(), nullptr) << "the popup closes";
    EXPECT_FALSE(farm().is_shop_item_seen("seeds")) << "the entry was cleared before the popup closed";
    EXPECT_EQ(panel.buttons().size(), 2u) << "the rebuild waits for the next update";
    // The rebuild is put off because buy_entry() runs inside a popup that belongs to one of the
    // buttons being replaced. After this update `seeds` may refer to a removed popup, so it is not
    // used again.
    panel.on_update(0.0f);
    ASSERT_EQ(panel.buttons().size(), 1u) << "the entry sold out loses its button";
    // The fixture's key() returns the kind, so the remaining entry answers "tools" and not "b",
    // the name it was registered under.
    EXPECT_EQ(panel.buttons()[0]->entry()->key(), "tools");
}

TEST_F(ShopItemsPanelTest, TheButtonTurnsRedBelowThePriceAndAClickWithoutHoverBuysNothing) {
    two_entries();
    viewed("seeds");
    viewed("tools");
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::ShopItemButtonControl& button = *shop.items_panel()->buttons()[0];
    for (const int money : {50, 49}) {
        game_->set_money(money);
        // The face is read after an update that follows the change of money, once at the price
        // itself and once just below it.
        button.on_update(0.0f);
        EXPECT_EQ(button.shows_red_face(), money == 49) << money;
    }
    // Both kinds were marked as seen before the shop was built, so the button has nothing new to
    // announce.
    EXPECT_FALSE(button.has_new_mark());
    game_->set_money(500);
    const quill::kestrel::Control::Point corner = button.absolute_position();
    // The point is one pixel inside the button and 500 is ample money, so neither can explain a
    // missing purchase. The position is set in input_ without a position event, which leaves the
    // button not hovered.
    input_.set_position({corner.x + 1, corner.y + 1});
    button.on_event(quill::kestrel::SelectPressEvent(input_));
    EXPECT_TRUE(log_.empty()) << "the cursor never moved over the button";
}

// A click on a strip button never pays by itself: the popup over it shows the price and its Buy
// buys, once, and the strip is rebuilt. Money that does not reach buys nothing; the beds' entry
// opens its own purchase screen at once, as its buy does.
TEST_F(ShopItemsPanelTest, AClickOnAButtonLeavesThePurchaseToItsPopupsBuy) {
    set(kPanel, "position", "0; 600");
    set(kPanel, "dimensions", "1024; 100");
    set(std::string(kPanel) + "/panel", "dimensions", "1024; 100");
    // 214 will cover the price of 200, and the tank sells out, so its button must go after the
    // purchase.
    auto tank = std::make_shared<LoggingShopEntry>(&log_, 0, "water_storage", 200);
    tank->sold_out_after_buy = true;
    game_->shop_items().register_shop_item("tank", tank);
    // The kind "ridge" is what sets this entry apart: a click on its button calls buy() directly,
    // while the tank's click leaves that to the popup.
    game_->shop_items().register_shop_item("beds", std::make_shared<LoggingShopEntry>(&log_, 20, "ridge", 60));
    set("root/locations/location_1/farm/shop/buy", "items", "tank; beds");
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::InterfaceShopItemsControl& panel = *shop.items_panel();
    ASSERT_EQ(panel.buttons().size(), 2u);
    const auto click = [&](sun_vale::ShopItemButtonControl& button) {
        button.set_dimensions({50, 50});  // the size its face gives it
        const quill::kestrel::Control::Point corner = button.absolute_position();
        // The steps build on each other: the move makes the button hovered, the update then hangs
        // its popup on the shop, and the press comes last. A press without the move would buy
        // nothing, whatever the money.
        move(button, corner.x + 1, corner.y + 1);
        EXPECT_TRUE(button.hovered());
        button.on_update(0.0f);
        EXPECT_EQ(button.info_popup().parent(), &shop) << "the price window hangs over the button";
        button.on_event(quill::kestrel::SelectPressEvent(input_));
    };

    game_->set_money(214);
    sun_vale::ShopItemInfoControl& tank_popup = panel.buttons()[0]->info_popup();
    click(*panel.buttons()[0]);
    EXPECT_TRUE(log_.empty()) << "the click alone pays nothing";
    EXPECT_EQ(tank_popup.parent(), &shop) << "the popup with its Buy stays";
    // The log was empty until here, so the single "buy 0" that follows comes from this call and
    // not from the click.
    tank_popup.buy_entry();
    EXPECT_EQ(log_, std::vector<std::string>{"buy 0"});
    // Carries out the rebuild that the purchase asked for. From here on index 0 is the beds'
    // button, and `tank_popup` is not used again.
    panel.on_update(0.0f);
    ASSERT_EQ(panel.buttons().size(), 1u) << "the tank bought leaves the strip";

    // Cleared so that the comparisons below hold the beds' purchases alone.
    log_.clear();
    // One below the beds' price of 60. The same click is repeated at exactly 60, so the money is
    // the one difference between the two.
    game_->set_money(59);
    click(*panel.buttons()[0]);
    EXPECT_TRUE(log_.empty()) << "short of money nothing is bought";
    game_->set_money(60);
    click(*panel.buttons()[0]);
    EXPECT_EQ(log_, std::vector<std::string>{"buy 20"}) << "the beds' purchase screen opens from their buy";
}

TEST_F(ShopItemsPanelTest, ThePanelSlidesAtItsSpeedReversesWhenLeftAndStaysUpForANewEntry) {
    set(kPanel, "position", "0; 600");
    set(kPanel, "dimensions", "1024; 100");
    set(kPanel, "y_hidding_position", "20");
    set(kPanel, "speed_panel", "150");
    set(kPanel, "delay_befor_hidding", "0");
    two_entries();
    viewed("seeds");
    viewed("tools");
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::InterfaceShopItemsControl& panel = *shop.items_panel();
    EXPECT_FALSE(panel.shown());
    // 768, the window's height, less the 20 of "y_hidding_position" gives 748. The configured 600
    // is where the panel stands when it is up.
    EXPECT_EQ(panel.position().y, 748) << "only the margin shows";
    EXPECT_TRUE(shop.up_button().is_visible());

    // 750 falls inside the strip from 748 down that the lowered panel still shows.
    move(panel, 10, 750);
    EXPECT_TRUE(panel.showing());
    panel.on_update(0.01f);
    // At 150 pixels a second, 0.01 s moves the panel 1.5 pixels: 748 becomes 746.5, then 745. The
    // position has to keep its fraction, or slow slides would lose part of each step.
    EXPECT_FLOAT_EQ(panel.y(), 746.5f);
    panel.on_update(0.01f);
    EXPECT_FLOAT_EQ(panel.y(), 745.0f);
    EXPECT_TRUE(panel.has_snapshot()) << "the slide draws one picture";

    // 100 is above the panel even at its full height of 600, so the cursor has left it however far
    // the slide has come. With the delay at 0 there is no wait before it turns.
    move(panel, 10, 100);
    EXPECT_TRUE(panel.hiding()) << "leaving during the upward slide turns it at once";
    EXPECT_FALSE(panel.showing());
}

TEST_F(ShopItemsPanelTest, PointingAtTheUpButtonAboveTheStripRaisesThePanel) {
    set(kPanel, "position", "0; 600");
    set(kPanel, "dimensions", "1024; 100");
    set(kPanel, "y_hidding_position", "20");
    set(kPanel, "delay_befor_hidding", "0");
    set(std::string(kPanel) + "/up_button", "position", "462; 728");
    two_entries();
    viewed("seeds");
    viewed("tools");
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::InterfaceShopItemsControl& panel = *shop.items_panel();
    ASSERT_FALSE(panel.shown());
    ASSERT_TRUE(shop.up_button().is_visible());
    // The button now covers x from 462 to 561 and y from 728 to 759. The panel's strip starts at
    // 748, so the button stands 20 pixels above it.
    shop.up_button().set_dimensions({100, 32});  // the size its pictures give it

    // 735 is above 748, so the strip alone would not react; the point counts because it is on the
    // button. The move still goes to the panel, which has to ask about the button itself.
    move(panel, 500, 735);
    EXPECT_TRUE(panel.showing()) << "the button's upper part lies above the panel's strip";
    // 300 is clear of both the strip and the button.
    move(panel, 500, 300);
    EXPECT_TRUE(panel.hiding());
}

TEST_F(ShopItemsPanelTest, AnEntryNeverViewedKeepsThePanelUpAfterTheCursorLeaves) {
    set(kPanel, "position", "0; 600");
    set(kPanel, "dimensions", "1024; 100");
    set(kPanel, "delay_befor_hidding", "0");
    two_entries();
    // "tools" is left unseen on purpose: one new kind is enough to hold the panel up.
    viewed("seeds");
    sun_vale::ShopControl shop(nullptr, *game_);
    sun_vale::InterfaceShopItemsControl& panel = *shop.items_panel();
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.position().y, 600);
    EXPECT_FALSE(shop.up_button().is_visible());
    // Each pass lets half a second go by and then moves the cursor off the panel. With a delay of
    // 0 that would start the hiding, yet the countdown must still read 999 after all three passes.
    for (int frame = 0; frame < 3; ++frame) {
        panel.on_update(0.5f);
        move(panel, 10, 100);
        EXPECT_FLOAT_EQ(panel.countdown(), 999.0f);
        EXPECT_FALSE(panel.hiding());
    }
}
