// The ridges entry of the shop: the registry's copies, the prices, the marks that switch buying
// and selling, the cursors, the name tooltip's timing and the sale bound when its screen opens.
#include "farm/shop/ridges_shop_item.h"

#include <gtest/gtest.h>

#include "farm/base/difficulty_table.h"
#include "farm/hud/shop_control.h"
#include "farm/rules/game_bonuses.h"
#include "farm/shop/shop_fixtures.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/debug_output.h"

namespace {

using shop_test::ShopFieldTest;

// An entry that only tells whether its copy was prepared.
class PreparedEntry : public sun_vale::ShopItem {
public:
    std::int32_t draw_priority() override { return 0; }
    void draw(Brio::Graphics&) override {}
    // The flag is the only trace of this call, and the clone starts without it.
    void prepare() override { prepared = true; }
    const std::u16string& name() const override { return text_; }
    std::int32_t price() const override { return 0; }
    Brio::Image* image() override { return nullptr; }
    const std::u16string& description() const override { return text_; }
    bool is_blocked() override { return false; }
    std::string key() override { return "prepared"; }
    // A new entry with prepared still false, not a copy of the flag: when the registry hands out
    // one with true, it must have prepared that very copy.
    std::shared_ptr<ShopItem> clone() const override { return std::make_shared<PreparedEntry>(); }
    std::int32_t cursor() override { return 1; }

    bool prepared = false;

private:
    std::u16string text_;
};

class RidgesShopItemTest : public ShopFieldTest {
protected:
    RidgesShopItemTest() : field_(nullptr, std::string(), quill::kestrel::kLangPropertyManagerId) {}

    // A ridges entry listed in a shop control of its own.
    std::shared_ptr<sun_vale::RidgesShopItem> listed_entry() {
        // Ridge panels are made on a control, so tests that look at panels take their entry from
        // here. The control is a fixture member and outlives the entries held in a test's body.
        auto entry = ridges_entry();
        entry->set_shop_control(&field_);
        return entry;
    }
    // Both properties are written on each call, so nothing of an earlier case's setting stays
    // behind for the same plant type.
    void sellable(const std::string& type, bool can_sell, const std::string& upgrade = std::string()) {
        set("root/vegetations/" + type, "can_sell", can_sell ? "true" : "false");
        set("root/vegetations/" + type, "upgrade_to_vegetation", upgrade);
    }

    quill::kestrel::Control field_;
};

}  // namespace

TEST_F(RidgesShopItemTest, TheRegistryHandsOutPreparedIndependentCopiesAndReportsUnknownKeys) {
    ridges(2, 0);
    // The farm has to exist before an entry is asked for, because preparing a copy fills its nodes
    // from the farm's ridges.
    farm();
    const auto first = ridges_entry();
    const auto second = ridges_entry();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->key(), "ridge") << "registered as \"ridges\", answering \"ridge\"";
    ASSERT_EQ(first->nodes().size(), 2u) << "prepared: one node per owned ridge";
    EXPECT_TRUE(first->contains(owned_point(1)));
    // contains() is more than a question: a hit also makes that ridge the hovered node.
    EXPECT_TRUE(first->hovered_node());
    // Hover state belongs to each copy, so two screens with this entry do not disturb each other.
    EXPECT_FALSE(second->hovered_node());

    std::string logged;
    // The sink writes into a local string, so the previous one is put back straight after the one
    // call under test.
    const platform::os::DebugSink previous = platform::os::set_debug_sink([&](const std::string& t) { logged += t; });
    const auto missing = game_->shop_items().create_shop_item("k");
    platform::os::set_debug_sink(previous);
    EXPECT_FALSE(missing);
    EXPECT_NE(logged.find("Not found shop item:\"k\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("Error"), std::string::npos) << logged;

    // Registering under a key already in use replaces what it hands out.
    game_->shop_items().register_shop_item("ridges", std::make_shared<PreparedEntry>());
    const auto replaced = std::dynamic_pointer_cast<PreparedEntry>(game_->shop_items().create_shop_item("ridges"));
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->prepared);
}

TEST_F(RidgesShopItemTest, PricesFollowTheSkillTheDifficultyAndTheTradeBonus) {
    items_document("<items><ridges><location_1 price=\"7\"/></ridges></items>");
    set("root/difficult/dif_0_casual", "buy_price", "1.5");
    {
        sun_vale::DifficultyTable table;
        sun_vale::set_difficulty_table(&table);
        // 7 * 1.5 is 10.5, and adding 0.5 before cutting the fraction rounds it to 11.
        EXPECT_EQ(sun_vale::RidgesShopItem(*game_).ridge_price_for(kLocation), 11) << "10.5 + 0.5, truncated";
        // A location without a price gives 0 instead of failing.
        EXPECT_EQ(sun_vale::RidgesShopItem(*game_).ridge_price_for("nowhere"), 0);
        // The global pointer is cleared while the table still exists, as it would dangle after the
        // end of this scope. The prices further down are then worked out without a difficulty.
        sun_vale::set_difficulty_table(nullptr);
    }
    set("root/vegetations/bean", "price_sell", "10");
    ridges(1, 0);
    const auto bean = plant(1, "bean");
    sun_vale::RidgesShopItem entry(*game_);
    game_->bonuses()->add_trade_bonus_per = 0.25f;
    // 10 * 1.25 is 12.5 and rounds up to 13, while the 12.4 of the next bonus rounds down to 12.
    EXPECT_EQ(entry.sale_value(*bean), 13);
    game_->bonuses()->add_trade_bonus_per = 0.24f;
    EXPECT_EQ(entry.sale_value(*bean), 12);
}

TEST_F(RidgesShopItemTest, MoneyEqualToTheCheapestPlantChoosesTheBuyPicture) {
    set("root/vegetations/rose", "price_buy", "15");
    set("root/vegetations/tulip", "price_buy", "14");
    const std::string layout = "root/locations/location_1/shop_control/click_obj_buttons/ridges";
    language(layout, "buy_veg_img", "buy_picture");
    language(layout, "cant_buy_veg_img", "cant_picture");
    // The loader has to know both pictures before the entry is made, since the first choice of
    // picture happens at that point.
    for (const char* name : {"buy_picture", "cant_picture"}) {
        threaded_.loader->existing.insert(name);
        threaded_.loader->pictures[name] = std::make_shared<Brio::MemoryImage>(nullptr);
    }
    ridges(1, 0);
    // Two plants of different price show that the cheapest decides: 14 pays for the tulip but not
    // for the rose.
    farm().mutable_buy_vegetation_set() = {"rose", "tulip"};
    game_->set_money(14);
    const auto entry = listed_entry();
    shop_test::RecordingPanel* panel = shop_views_.buy_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->image.get(), threaded_.loader->pictures["buy_picture"].get());
    EXPECT_TRUE(panel->visible) << "an empty owned ridge and plants to buy";
    EXPECT_EQ(panel->button_path, layout + "/buy_veg");
    // The panel is 100 wide, so half of it is taken off the ridge's 100, and it stands 20 below
    // the ridge's 200.
    EXPECT_EQ(panel->at, sun_vale::Ridge::Point(100 - 50, 200 + 20)) << "centred below the anchor";

    game_->set_money(13);
    // Money is compared again on update, so one coin less than the cheapest price changes the
    // picture of the same panel.
    entry->update_item(0.01f);
    EXPECT_EQ(panel->image.get(), threaded_.loader->pictures["cant_picture"].get());

    panel->click();
    EXPECT_EQ(game_->selected_ridge(), &owned_ridge(1)) << "the panel's button chooses the ridge for planting";
}

TEST_F(RidgesShopItemTest, WithoutShopRidgesNoRidgeIsForSale) {
    ridges(1, 1);
    auto entry = ridges_entry();
    // The ridge for sale exists on the farm but gets no node without the mark, which also rules
    // out hovering and buying it.
    EXPECT_EQ(entry->nodes().size(), 1u);
    EXPECT_FALSE(entry->can_buy());
    EXPECT_FALSE(entry->contains(for_sale_point(1)));
    EXPECT_EQ(entry->cursor(), 1);

    game_->set_mark("shop_ridges");
    // Nodes are laid out when an entry is prepared, so a new copy is taken after the mark changes.
    entry = ridges_entry();
    ASSERT_EQ(entry->nodes().size(), 2u);
    EXPECT_FALSE(entry->nodes()[1]->bought());
    // The 25 is the location's ridge price from the fixture's items document.
    EXPECT_EQ(entry->nodes()[1]->value(), 25);
    EXPECT_EQ(entry->price(), 25);
    EXPECT_TRUE(entry->can_buy());
    // The hover set here is what the cursor and the click below refer to.
    EXPECT_TRUE(entry->contains(for_sale_point(1)));
    EXPECT_EQ(entry->cursor(), 7);
    EXPECT_TRUE(entry->on_click(nullptr)) << "a click takes the field's click without buying";
    // The ridge is still not installed, so the click was taken without a purchase.
    EXPECT_EQ(farm().not_installed_ridges().size(), 1u);
}

TEST_F(RidgesShopItemTest, TheCursorAndTheClickFollowWhatThePlantAllowsAndTheMark) {
    struct Case {
        const char* type;
        bool can_sell;
        const char* upgrade;
        bool mark;
        int cursor;
        bool opens;
        const char* label;
    };
    // The rows change one thing at a time. The mark gates every action, selling decides the cursor
    // when an upgrade is possible as well, and a plant with neither leaves the default cursor and
    // no label.
    const Case cases[] = {
        {"bean", true, "", false, 1, false, "root/button/sell_veg/@label"},
        {"bean", true, "", true, 8, true, "root/button/sell_veg/@label"},
        {"bean", true, "big_bean", true, 8, true, "root/button/sell_upgrade_veg/@label"},
        {"bean", false, "big_bean", true, 14, true, "root/button/upgrade_veg/@label"},
        {"stone", false, "", true, 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.mark ? " with the mark" : " without the mark") + " upgrade " + c.upgrade);
        sellable(c.type, c.can_sell, c.upgrade);
        // Marks stay set from one case to the next, so each case puts the mark into the state it
        // needs.
        if (c.mark) game_->set_mark("shop_vegetation");
        else game_->reset_mark("shop_vegetation");
        ridges(1, 0);
        plant(1, c.type);
        // The fixture finds the buy and sell panels by their place in this list, so the panels of
        // the previous case have to go first.
        shop_views_.panels.clear();
        shop_views_.sell_screens = 0;
        const auto entry = listed_entry();
        shop_test::RecordingPanel* sell = shop_views_.sell_panel();
        ASSERT_NE(sell, nullptr);
        EXPECT_EQ(sell->label_key, c.label);
        EXPECT_EQ(sell->visible, c.mark && c.opens) << "the sell panel shows with the mark for what can be done";
        // Making the panel may already move it, so the count is taken before the hover.
        const int moves = sell->moves;
        ASSERT_TRUE(entry->contains(owned_point(1)));
        EXPECT_EQ(entry->cursor(), c.cursor);
        // The mark plays no part here: in the first case the panel is moved to the ridge although
        // it stays hidden.
        EXPECT_EQ(sell->moves > moves, c.can_sell || *c.upgrade) << "the panel follows a ridge it can act on";
        entry->on_click(nullptr);
        EXPECT_EQ(shop_views_.sell_screens, c.opens ? 1 : 0);
        // Empties the ridge so that the next case can put its own plant there.
        owned_ridge(1).set_vegetation(nullptr);
    }
}

TEST_F(RidgesShopItemTest, TheNameShowsAfterTheDelayAndNotForTheNextRidgeUntilTheCursorComesBack) {
    set("root/shop_screen/veg_name_tooltip", "offset_tooltip", "0; -40");
    ridges(2, 0);
    plant(1, "bean");
    plant(2, "bean");
    set("root/locations/location_1/farm/shop/buy", "items", "ridges");
    // The control builds its entries from the items list of the location, so that property has to
    // be set first.
    sun_vale::ShopControl shop(nullptr, *game_);
    ASSERT_TRUE(shop.ridges_entry());

    shop.move_cursor(owned_point(1));
    ASSERT_EQ(shop_views_.tooltips.size(), 1u);
    // Returns -1 for a tooltip that is gone, to tell it from one that exists but was not attached
    // yet. The list holds weak pointers, so the tests see when the entry lets go.
    const auto attaches = [this] {
        const auto tooltip = shop_views_.tooltips[0].lock();
        return tooltip ? tooltip->attaches : -1;
    };
    {
        const auto tooltip = shop_views_.tooltips[0].lock();
        ASSERT_TRUE(tooltip);
        EXPECT_EQ(tooltip->text_key, "root/item_names/@bean");
        // The tooltip is 40 x 20, so half of each is taken off, and the offset lifts it 40 more,
        // giving (80, 150).
        EXPECT_EQ(tooltip->at, sun_vale::Ridge::Point(100 - 20, 200 - 10 - 40)) << "centred on the anchor, offset";
    }
    shop.on_update(0.4f);
    EXPECT_EQ(attaches(), 0);
    // The time adds up over updates: 0.4 is not enough and 0.6 is, so the delay lies between them.
    shop.on_update(0.2f);
    EXPECT_EQ(attaches(), 1);
    shop.on_update(0.2f);
    EXPECT_EQ(attaches(), 1) << "attached once";

    // Going straight from ridge to ridge removes the old name after the same delay and makes no
    // new one.
    shop.move_cursor(owned_point(2));
    shop.on_update(0.4f);
    EXPECT_FALSE(shop_views_.tooltips[0].expired()) << "removed only after the delay";
    shop.on_update(0.2f);
    EXPECT_TRUE(shop_views_.tooltips[0].expired());
    EXPECT_EQ(shop_views_.tooltips.size(), 1u) << "no tooltip for the second ridge";

    // A point off every ridge ends the hover, which is what allows a name to be made again.
    shop.move_cursor({5, 5});
    shop.move_cursor(owned_point(2));
    EXPECT_EQ(shop_views_.tooltips.size(), 2u) << "back on the ridges: the name shows again";
}

// The plant's name would stand behind its own window.
TEST_F(RidgesShopItemTest, ThePlantsWindowTakesItsNameAwayAtOnce) {
    // Without this mark the click would open no window and the name would have no reason to go.
    game_->set_mark("shop_vegetation");
    ridges(1, 0);
    plant(1, "bean");
    set("root/locations/location_1/farm/shop/buy", "items", "ridges");
    sun_vale::ShopControl shop(nullptr, *game_);
    ASSERT_TRUE(shop.ridges_entry());
    shop.move_cursor(owned_point(1));
    shop.on_update(1.0f);
    ASSERT_EQ(shop_views_.tooltips.size(), 1u);
    ASSERT_FALSE(shop_views_.tooltips[0].expired());
    ASSERT_EQ(shop_views_.tooltips[0].lock()->attaches, 1);

    shop.ridges_entry()->on_click(nullptr);
    ASSERT_EQ(shop_views_.sell_screens, 1);
    // No update lies between the click and this line, so the name goes without waiting for the
    // delay.
    EXPECT_TRUE(shop_views_.tooltips[0].expired());
    // The pointer has not moved, and a full second brings no new name behind the window.
    shop.on_update(1.0f);
    EXPECT_EQ(shop_views_.tooltips.size(), 1u) << "none while the pointer stays";
}

TEST_F(RidgesShopItemTest, TheSaleIsTheRidgeAndValueOfTheScreenEvenWhenTheHoverMoved) {
    set("root/vegetations/bean", "price_sell", "10");
    game_->set_mark("shop_vegetation");
    ridges(2, 0);
    plant(1, "bean");
    const auto second = plant(2, "bean");
    game_->set_money(100);
    const auto entry = listed_entry();
    ASSERT_TRUE(entry->contains(owned_point(1)));
    // The click binds the sale to the ridge hovered now and to its value of 10, and the screen's
    // callback keeps both.
    entry->on_click(nullptr);
    ASSERT_EQ(shop_views_.sell_screens, 1);
    EXPECT_EQ(shop_views_.sell_ridge, &owned_ridge(1));
    EXPECT_EQ(shop_views_.sell_value, 10);

    // The hover moves to the other plant and then ends while the screen is open; a sale that read
    // the hover would take the wrong plant or none.
    entry->contains(owned_point(2));
    entry->on_hover_end();
    shop_views_.on_sell();
    EXPECT_EQ(game_->money(), 110);
    EXPECT_FALSE(owned_ridge(1).vegetation());
    EXPECT_EQ(owned_ridge(2).vegetation(), second);
    // The node had the plant's value before. The sale lays the nodes out again, so the empty ridge
    // shows its own price.
    EXPECT_EQ(entry->nodes()[0]->value(), 25) << "rebuilt: the emptied ridge is worth the ridge price";

    // The callback can be called again after the sale, so it has to notice that the plant has left
    // its ridge.
    shop_views_.on_sell();
    EXPECT_EQ(game_->money(), 110) << "a plant no longer on its ridge is not sold twice";
}

// A perk taken while the farm shop shows gives its bed at once, and the bed can be planted
// during the same visit.
TEST_F(RidgesShopItemTest, APerkBedInstalledDuringTheVisitIsOfferedForPlanting) {
    ridges(1, 0);
    set(ridges_node("install_for_perk_ridges"), "ridges_count", "1");
    bed("install_for_perk_ridges", 1, 300);
    // The only owned ridge is taken, so planting can be offered for nothing but the perk bed.
    plant(1, "bean");
    farm().mutable_buy_vegetation_set() = {"bean"};
    set("root/locations/location_1/farm/shop/buy", "items", "ridges");
    sun_vale::ShopControl shop(nullptr, *game_);
    ASSERT_TRUE(shop.ridges_shop_item());
    EXPECT_EQ(shop.ridges_shop_item()->nodes().size(), 1u);

    // The bonus alone installs nothing; the bed appears in the shop's next update.
    game_->bonuses()->add_count_ridges = 1;
    shop.on_update(0.01f);
    ASSERT_EQ(farm().installed_perk_ridges_count(), 1);
    // The entry is asked for again rather than kept from before, as installing the bed refills it.
    ASSERT_TRUE(shop.ridges_shop_item());
    EXPECT_EQ(shop.ridges_shop_item()->nodes().size(), 2u) << "the new bed is one of the entry's beds";
    // The refilled entry's own buy panel: the last one made.
    shop_test::RecordingPanel* panel = nullptr;
    // The recorded list keeps the panels of the first fill as well, so the search runs to the end
    // and the last match wins.
    for (const auto& made : shop_views_.panels)
        if (made->button_path.find("/buy_veg") != std::string::npos) panel = made.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible) << "\"Plant\" is offered under the empty perk bed";
    panel->click();
    ASSERT_NE(game_->selected_ridge(), nullptr);
    // The chosen ridge comes from the perk ridges, a list apart from the farm's owned ridges.
    EXPECT_EQ(game_->selected_ridge(), farm().perk_ridges().front().get());
}
