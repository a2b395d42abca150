// The global shop from the map: the balloon and entrance with the game's mark, a new balloon on a
// town click, the shop's grid rebuilt after a purchase, the buy screen's looks and buying, and
// OK and cancel leaving only their own screen.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../../base/visuals/visuals_fixtures.h"
#include "../farm_day_screens_fixtures.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/dialogs/tutorial_target.h"
#include "farm/hud/flying_text_control.h"
#include "farm/hud/global_shop_button.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/travel/global_map_screen.h"
#include "farm/screens/travel/global_shop_buy_item_screen.h"
#include "farm/screens/travel/global_shop_screen.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/progress_documents.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace farm_screens_test {
namespace {

// Runs the shop, its buy screen and the map's way into the shop against a player whose item list
// is tied to one game. Clicks are made by calling the screens' own handlers, and the stack is
// checked after steps have carried out the pushes and pops. The shop deletes its buy screen, and
// the map its shop, when shown again, so a pointer to either must be fetched anew after that.
constexpr char kShopItems[] = "root/game/global_shop_items";

// The screens opened here belong to the fixture while the stack refers to them by plain pointer.
// Prices are written first, then the player and the game are made, and only then is a screen
// shown.
class GlobalShopScreensTest : public FarmDayScreensTest {
protected:
    GlobalShopScreensTest() {
        progress_test::add_progress_documents();
        // "hat" costs 50 coins of the first location; "lamp" 80, so it comes second.
        for (const auto& [name, price] : {std::pair<const char*, const char*>{"hat", "50"}, {"lamp", "80"}}) {
            const std::string node = std::string(kShopItems) + "/" + name;
            progress_test::set_in("global_shop", node + "/prices/price.1", "money_location", kLocation);
            progress_test::set_in("global_shop", node + "/prices/price.1", "price_value", price);
            progress_test::set_in("global_shop", node, "price_count", "1");
        }
        // Lamp is listed before hat, so a grid that shows hat first is not following this list.
        progress_test::set_in("global_shop", kShopItems, "items_names", "lamp; hat");
        player_ = boost::make_shared<sun_vale::User>(u"Shopper", "7");
        // A new player starts over with a new game.
        session->set_user(player_);
        session->saved_games()->new_game("adventure");
        // new_game gives the session another game, so the fixture's pointer is fetched again.
        // Everything below must act on the new game, not the earlier one.
        game = session->game();
        game->set_location(kLocation);
        // The items belong to the player but are paid for from a game, so the list has to be told
        // which one.
        player_->global_shop_items().set_game(game);
        // Without this a map opened by a test could enter a town at its first show.
        game->set_auto_start_location("");
        game->set_money(0);
        system().push_screen(&base_);
        step(2);
    }
    ~GlobalShopScreensTest() override {
        // base_, shop_ and map_ were all pushed by plain pointer, so the stack is emptied before
        // any of them goes.
        system().pop_all_screens();
        step();
        shop_.reset();
        map_.reset();
        sun_vale::utils::reset_location_names();
    }

    boost::shared_ptr<sun_vale::GlobalShopItem> item(const std::string& name) {
        for (const auto& entry : player_->global_shop_items().items())
            if (entry->name() == name) return entry;
        // A misspelt name throws here, which is easier to trace than a null item failing later
        // inside a screen.
        throw std::runtime_error("no item " + name);
    }
    void open_shop() {
        // The assignment deletes an earlier shop, so that one must be off the stack before this is
        // called again.
        shop_ = std::make_unique<sun_vale::GlobalShopScreen>(*session);
        system().push_modal_screen(shop_.get());
        step(2);
    }
    void move(const quill::kestrel::Control::Point& to) {
        // The input gets its new position before the event is built from it and sent out.
        system().input().set_position(to);
        system().dispatch(quill::kestrel::PositionEvent(system().input(), {0, 0}));
    }
    std::string button_style(std::size_t i) {
        const std::string name = shop_->item_buttons().buttons()[i]->property_holder()->name();
        // The look is the last part of the button's property path: a path ending in
        // "/button_style" gives "button_style". A name without a slash comes back whole, since
        // npos + 1 wraps to 0.
        return name.substr(name.rfind('/') + 1);
    }

    PlainFarmScreen base_{app.get()};
    boost::shared_ptr<sun_vale::User> player_;
    std::unique_ptr<sun_vale::GlobalShopScreen> shop_;
    std::unique_ptr<sun_vale::GlobalMapScreen> map_;
};

TEST_F(GlobalShopScreensTest, BuyingWithExactlyThePriceLeavesNothingAndTheGridShowsItAfterwards) {
    // 80 is exactly the lamp's price and more than the hat's 50, so both buttons start with the
    // normal look.
    game->set_money(80);
    open_shop();
    EXPECT_EQ(button_style(0), "button_style");
    EXPECT_EQ(button_style(1), "button_style") << "both affordable for now";

    shop_->on_item_clicked(item("lamp"));
    step(2);
    sun_vale::GlobalShopBuyItemScreen* buy = shop_->buy_item_screen();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    EXPECT_FALSE(buy->no_money_look()) << "money equal to the price uses the \"/buy\" look";
    EXPECT_TRUE(buy->buy_button().is_enabled());
    EXPECT_FALSE(buy->ok_button().is_visible());
    EXPECT_EQ(buy->adventure_hint(), nullptr);

    buy->on_buy_clicked();
    // The first press has spent the 80 coins. The purse is filled again, with no step in between,
    // so that a second charge would be possible and would show.
    game->set_money(80);
    buy->on_buy_clicked();
    EXPECT_EQ(game->money(), 80) << "a second press before the screen went charges nothing";
    // The purse is emptied before the shop is shown again, because the rebuilt grid picks each
    // look from the money held at that moment.
    game->set_money(0);
    step(2);
    EXPECT_EQ(top_name(), "global_shop_screen") << "one pop only: the shop stays";
    EXPECT_EQ(shop_->buy_item_screen(), nullptr) << "deleted when the shop is shown again";
    EXPECT_TRUE(item("lamp")->is_bought());

    // The grid was rebuilt: hat (50) cannot be paid any more, lamp keeps the normal look.
    EXPECT_EQ(shop_->item_buttons().button_items()[0]->name(), "hat");
    EXPECT_EQ(button_style(0), "button_style_not_enjoy_money");
    EXPECT_EQ(button_style(1), "button_style");
}

TEST_F(GlobalShopScreensTest, BuyingWithoutTheMoneySaysSoAndBlinksThePrice) {
    // One coin short of the hat's price of 50, the nearest amount that must still be refused.
    game->set_money(49);
    open_shop();
    shop_->on_item_clicked(item("hat"));
    step(2);
    sun_vale::GlobalShopBuyItemScreen& buy = *shop_->buy_item_screen();
    EXPECT_TRUE(buy.no_money_look());
    // The colour is read before the press, since blinking changes the text's colour and the end of
    // the test compares against this one.
    const Brio::Color normal = buy.normal_price_color();
    const auto* texts = dynamic_cast<sun_vale::FlyingTextControl*>(game->flying_text_control().get());
    ASSERT_NE(texts, nullptr);
    // Counted beforehand, so that texts already showing do not matter and exactly one more is
    // expected.
    const std::size_t shown = texts->text_count();
    buy.on_buy_clicked();
    EXPECT_EQ(texts->text_count(), shown + 1) << "\"Not enough money!\" as in the farm shop";
    step(2);
    EXPECT_EQ(game->money(), 49);
    EXPECT_FALSE(item("hat")->is_bought());
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    EXPECT_FALSE(buy.blinker().is_steady());
    EXPECT_EQ(buy.price_text().markup().color(), sun_vale::money_warning_color());
    // Enough steps for the blinking to run out. The price must then be back in its normal colour,
    // and not stay in the warning colour.
    step(200);
    EXPECT_TRUE(buy.blinker().is_steady());
    EXPECT_EQ(buy.price_text().markup().color(), normal);
    buy.on_buy_clicked();
    step();
    EXPECT_FALSE(buy.blinker().is_steady()) << "a press starts the blinking over";

    buy.on_cancel_clicked();
    step(2);
    EXPECT_EQ(top_name(), "global_shop_screen");
}

TEST_F(GlobalShopScreensTest, ABoughtItemShowsOnlyOkAndNoPrice) {
    game->set_money(50);
    // Bought through the item itself before the shop opens, so the buy screen meets it as already
    // bought from the start.
    ASSERT_TRUE(item("hat")->buy());
    open_shop();
    shop_->on_item_clicked(item("hat"));
    step(2);
    sun_vale::GlobalShopBuyItemScreen& buy = *shop_->buy_item_screen();
    EXPECT_FALSE(buy.no_money_look()) << "bought: the \"/buy\" look whatever the money";
    EXPECT_FALSE(buy.buy_button().is_visible());
    EXPECT_FALSE(buy.cancel_button().is_visible());
    EXPECT_TRUE(buy.ok_button().is_visible());
    EXPECT_FALSE(buy.price_text().is_visible());
    buy.on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "global_shop_screen");
}

TEST_F(GlobalShopScreensTest, OutsideTheAdventureBuyingIsOffAndTheHintShowsForAnItemNotBought) {
    game->set_money(50);
    ASSERT_TRUE(item("hat")->buy());
    // The purchase stays with the player when the game is replaced, so hat is still bought in the
    // new one. The game pointer and the items' game both have to be renewed, as in the
    // constructor.
    session->saved_games()->new_game("champing");
    game = session->game();
    player_->global_shop_items().set_game(game);
    // 1000 covers both prices, so a disabled buy button cannot be put down to missing money.
    game->set_money(1000);
    open_shop();
    for (const char* name : {"lamp", "hat"}) {
        shop_->on_item_clicked(item(name));
        step(2);
        sun_vale::GlobalShopBuyItemScreen& buy = *shop_->buy_item_screen();
        EXPECT_FALSE(buy.buy_button().is_enabled()) << name;
        ASSERT_NE(buy.adventure_hint(), nullptr);
        // The hint object exists for both items, and being shown means having the screen's control
        // as its parent. That holds for lamp, which is not bought, and not for hat.
        EXPECT_EQ(buy.adventure_hint()->parent() == &buy.control(), name == std::string("lamp")) << name;
        buy.on_cancel_clicked();
        step(2);
        EXPECT_EQ(top_name(), "global_shop_screen") << name;
    }
}

TEST_F(GlobalShopScreensTest, AnotherItemClickReplacesTheBuyScreenAndOkLeavesOnlyTheShop) {
    open_shop();
    shop_->on_item_clicked(item("hat"));
    ASSERT_EQ(shop_->buy_item_screen()->item(), item("hat"));
    // No step runs between the two clicks, so the hat's screen is replaced while its push is still
    // waiting. The stack must end with the lamp's screen alone.
    shop_->on_item_clicked(item("lamp"));
    EXPECT_EQ(shop_->buy_item_screen()->item(), item("lamp")) << "the lamp's screen in place of the hat's";
    step(2);
    EXPECT_EQ(on_stack<sun_vale::GlobalShopBuyItemScreen>(), 1) << "the first one was deleted, never pushed";
    EXPECT_EQ(system().top_screen(), shop_->buy_item_screen());

    // The shop's OK while its buy screen is on top must not pop the buy screen.
    shop_->on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    shop_->buy_item_screen()->on_cancel_clicked();
    step(2);
    // Both presses come before a step. If each one popped a screen, the plain screen underneath
    // would go too.
    shop_->on_ok_clicked();
    shop_->on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "plain_farm_screen") << "two presses pop the shop once";
}

TEST_F(GlobalShopScreensTest, TheMarkShowsTheBalloonAndEntranceAndATownClickDrawsANewBalloon) {
    scratch_.put("xml/init_locations.xml",
                 "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                 "  <location. name=\"location_1\"/>\n</root>\n");
    // The file now names a single town, so the number in the balloon's name can only be 1 and the
    // name can be compared exactly.
    sun_vale::utils::reset_location_names();
    // The plain screen goes as well, leaving the map as the only screen on the stack.
    system().pop_all_screens();
    step();
    map_ = std::make_unique<sun_vale::GlobalMapScreen>(*session);
    system().push_screen(map_.get());
    step(2);
    ASSERT_NE(map_->balloon(), nullptr);
    EXPECT_EQ(map_->balloon()->name(), "root/global_map/global_shop_button_1") << "one town: the number is 1";
    EXPECT_EQ(map_->balloon()->parent(), nullptr) << "no mark: no balloon on the map";
    EXPECT_EQ(map_->global_shop_entrance(), nullptr);

    game->set_mark("have_global_shop");
    // Kept only to compare addresses. The click replaces the balloon, so this pointer must not be
    // followed afterwards.
    const sun_vale::GlobalShopButton* before = map_->balloon();
    map_->on_town_clicked(kLocation);
    EXPECT_NE(map_->balloon(), before) << "a town click draws a new balloon";
    EXPECT_EQ(map_->balloon()->name(), "root/global_map/global_shop_button_1");
    step(2);
    // The mark was set while the map was already open, so the parents are checked after the town
    // is left and the map has been shown again.
    map_->town_screen()->leave_to_global_map();
    step(2);
    EXPECT_EQ(map_->balloon()->parent(), &map_->control());
    ASSERT_NE(map_->global_shop_entrance(), nullptr);
    EXPECT_EQ(map_->global_shop_entrance()->parent(), &map_->control());

    map_->balloon()->set_position({100, 200});
    map_->balloon()->set_dimensions({40, 60});
    // The centre is 100 + 40 / 2 = 120 across and 200 + 60 / 2 = 230 down. The tutorial target
    // below must give the same point.
    EXPECT_EQ(map_->global_shop_button_center(), (quill::math::Point2<int>(120, 230)));
    sun_vale::TutorialTarget target;
    ASSERT_TRUE(sun_vale::find_tutorial_target(*game, "", "to_global_shop", false, target)) << "the map on top";
    EXPECT_EQ(target.point, (quill::math::Point2<int>(120, 230))) << "the tutorial points at the balloon";

    map_->open_global_shop();
    step(2);
    EXPECT_EQ(top_name(), "global_shop_screen");
    // The same query that succeeded above now fails, because the balloon is covered by the shop
    // and cannot be pointed at.
    EXPECT_FALSE(sun_vale::find_tutorial_target(*game, "", "to_global_shop", false, target)) << "another screen on top";
    ASSERT_NE(map_->global_shop(), nullptr);
    map_->global_shop()->on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "global_map_screen");
    EXPECT_EQ(map_->global_shop(), nullptr) << "the map deletes the shop when shown again";
}

// After the buy screen the grid is built anew: the item under the pointer shows its texts as they
// read now (bought, no price), and with the pointer off the grid nothing stale stays.
TEST_F(GlobalShopScreensTest, AfterAPurchaseTheTextsUnderTheGridFollowThePointer) {
    // Holds the skin for the length of the test. The destructor also runs when an ASSERT leaves
    // the test early, so the global skin does not reach the next test.
    struct Strings {
        Strings() {
            quill::kestrel::set_skin_file("");
            quill::kestrel::set_skin_strings_file("");
            quill::kestrel::create_skin(nullptr);
        }
        ~Strings() { quill::kestrel::destroy_skin(); }
    } strings;
    // The buttons' slot: the part of a button that takes the pointer.
    farm_test::FakeGameResources pictures;
    const std::string slot = "data/global_shop_items/interface/slot";
    pictures.add_image(slot, farm_test::plain_image(40, 30, 0xFF00FF00u));
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    skin->set_string_value("root/global_shop/price/@label", u"Price: %price%");
    skin->set_string_value("root/global_shop/price/@mask", u"%need%");
    const std::string grid_path = "root/screens/global_shop_screen/global_shop_items_buttons_control";
    // Both looks get the slot picture. A button whose look had none would have no part that takes
    // the pointer, and a rebuilt grid may choose either look.
    for (const char* look : {"/button_style", "/button_style_not_enjoy_money"}) {
        progress_test::set_in(quill::kestrel::kCommonPropertyManagerId, grid_path + look, "spots", "image");
        for (const char* state : {"normal_image", "active_image", "selected_image", "disabled_image"})
            progress_test::set_in(quill::kestrel::kCommonPropertyManagerId, grid_path + look + "/spots/image", state,
                                  slot);
    }
    progress_test::set_in(quill::kestrel::kCommonPropertyManagerId, grid_path, "count_columns", "2");
    progress_test::set_in(quill::kestrel::kCommonPropertyManagerId, grid_path, "dimensions", "200; 100");
    progress_test::set_in(quill::kestrel::kCommonPropertyManagerId, grid_path, "position", "150; 150");
    progress_test::set_in(quill::kestrel::kCommonPropertyManagerId,
                          "root/screens/global_shop_screen/sv_screen_tooltip_control", "dimensions", "400; 300");
    // 200 pays for both items in turn: 200 - 80 = 120 after the lamp and 120 - 50 = 70 after the
    // hat. Money therefore never decides the outcome of a case.
    game->set_money(200);
    const struct {
        const char* item;
        const char16_t* name;
        bool pointer_stays;
    } cases[] = {{"lamp", u"Lamp", true}, {"hat", u"Hat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer_stays ? "the pointer stays on the item" : "the pointer leaves the grid");
        skin->set_string_value(std::string("root/global_shop_items/") + c.item + "/@name", c.name);
        open_shop();
        // The worker loads the pictures, the steps let the screens take them, and only then is the
        // shop drawn. The pointer finds nothing if it moves before that.
        pictures.installed.run_worker();
        step(2);
        draw(*shop_);  // controls take the pointer once drawn
        sun_vale::GlobalShopItemsButtonsControl& grid = shop_->item_buttons();
        // Finds the button by its item's name each time it is called, because a purchase rebuilds
        // the grid and puts new buttons in it. An unknown item gives an empty pointer.
        auto button_of = [&]() {
            for (std::size_t i = 0; i < grid.button_items().size(); ++i)
                if (grid.button_items()[i]->name() == c.item) return grid.buttons()[i];
            return std::shared_ptr<sun_vale::SVUniversalSpotButton>();
        };
        const auto button = button_of();
        ASSERT_TRUE(button);
        const quill::kestrel::Control::Point at = button->absolute_position();
        // Aims at the middle of the button, well inside the slot that takes the pointer.
        move({at.x + button->dimensions().width / 2, at.y + button->dimensions().height / 2});
        // The price has to be there before the purchase, or its absence afterwards would prove
        // nothing.
        ASSERT_FALSE(grid.price_text().text().empty()) << "the price under the grid";

        shop_->on_item_clicked(item(c.item));
        step(2);
        // The pointer leaves while the buy screen is still on top, so the new grid is built with
        // nothing under it.
        if (!c.pointer_stays) move({1000, 700});
        shop_->buy_item_screen()->on_buy_clicked();
        step(2);
        ASSERT_EQ(top_name(), "global_shop_screen");
        EXPECT_TRUE(grid.price_text().text().empty()) << "no price for a bought item, none without one";
        // The new button must become active by itself when the pointer rests over it, since no
        // pointer event is sent after the purchase.
        EXPECT_EQ(button_of()->is_activated(), c.pointer_stays);
        EXPECT_EQ(grid.name_text().text_spot().text(), c.pointer_stays ? c.name : u"");
        // Leaving the item's new button empties the texts as leaving any does.
        move({1000, 700});
        EXPECT_TRUE(grid.name_text().text_spot().text().empty());
        // The shop is popped before the next case opens another, because open_shop deletes this
        // one.
        system().pop_screen();
        step(2);
    }
}

}  // namespace
}  // namespace farm_screens_test
