// The global shop from the map: the balloon and entrance with the game's mark, a new balloon on a
// town click, the shop's grid rebuilt after a purchase, the buy screen's looks and buying, and
// OK and cancel leaving only their own screen.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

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

namespace farm_screens_test {
namespace {

constexpr char kShopItems[] = "root/game/global_shop_items";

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
        progress_test::set_in("global_shop", kShopItems, "items_names", "lamp; hat");
        player_ = boost::make_shared<sun_vale::User>(u"Shopper", "7");
        // A new player starts over with a new game.
        session->set_user(player_);
        session->saved_games()->new_game("adventure");
        game = session->game();
        game->set_location(kLocation);
        player_->global_shop_items().set_game(game);
        game->set_auto_start_location("");
        game->set_money(0);
        system().push_screen(&base_);
        step(2);
    }
    ~GlobalShopScreensTest() override {
        system().pop_all_screens();
        step();
        shop.reset();
        map.reset();
        sun_vale::utils::reset_location_names();
    }

    boost::shared_ptr<sun_vale::GlobalShopItem> item(const std::string& name) {
        for (const auto& entry : player_->global_shop_items().items())
            if (entry->name() == name) return entry;
        throw std::runtime_error("no item " + name);
    }
    void open_shop() {
        shop = std::make_unique<sun_vale::GlobalShopScreen>(*session);
        system().push_modal_screen(shop.get());
        step(2);
    }
    std::string button_style(std::size_t i) {
        const std::string name = shop->item_buttons().buttons()[i]->property_holder()->name();
        return name.substr(name.rfind('/') + 1);
    }

    PlainFarmScreen base_{app.get()};
    boost::shared_ptr<sun_vale::User> player_;
    std::unique_ptr<sun_vale::GlobalShopScreen> shop;
    std::unique_ptr<sun_vale::GlobalMapScreen> map;
};

TEST_F(GlobalShopScreensTest, BuyingWithExactlyThePriceLeavesNothingAndTheGridShowsItAfterwards) {
    game->set_money(80);
    open_shop();
    EXPECT_EQ(button_style(0), "button_style");
    EXPECT_EQ(button_style(1), "button_style") << "both affordable for now";

    shop->on_item_clicked(item("lamp"));
    step(2);
    sun_vale::GlobalShopBuyItemScreen* buy = shop->buy_item_screen();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    EXPECT_FALSE(buy->no_money_look()) << "money equal to the price uses the \"/buy\" look";
    EXPECT_TRUE(buy->buy_button().is_enabled());
    EXPECT_FALSE(buy->ok_button().is_visible());
    EXPECT_EQ(buy->adventure_hint(), nullptr);

    buy->on_buy_clicked();
    game->set_money(80);
    buy->on_buy_clicked();
    EXPECT_EQ(game->money(), 80) << "a second press before the screen went charges nothing";
    game->set_money(0);
    step(2);
    EXPECT_EQ(top_name(), "global_shop_screen") << "one pop only: the shop stays";
    EXPECT_EQ(shop->buy_item_screen(), nullptr) << "deleted when the shop is shown again";
    EXPECT_TRUE(item("lamp")->is_bought());

    // The grid was rebuilt: hat (50) cannot be paid any more, lamp keeps the normal look.
    EXPECT_EQ(shop->item_buttons().button_items()[0]->name(), "hat");
    EXPECT_EQ(button_style(0), "button_style_not_enjoy_money");
    EXPECT_EQ(button_style(1), "button_style");
}

TEST_F(GlobalShopScreensTest, BuyingWithoutTheMoneySaysSoAndBlinksThePrice) {
    game->set_money(49);
    open_shop();
    shop->on_item_clicked(item("hat"));
    step(2);
    sun_vale::GlobalShopBuyItemScreen& buy = *shop->buy_item_screen();
    EXPECT_TRUE(buy.no_money_look());
    const Brio::Color normal = buy.normal_price_color();
    const auto* texts = dynamic_cast<sun_vale::FlyingTextControl*>(game->flying_text_control().get());
    ASSERT_NE(texts, nullptr);
    const std::size_t shown = texts->text_count();
    buy.on_buy_clicked();
    EXPECT_EQ(texts->text_count(), shown + 1) << "\"Not enough money!\" as in the farm shop";
    step(2);
    EXPECT_EQ(game->money(), 49);
    EXPECT_FALSE(item("hat")->is_bought());
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    EXPECT_FALSE(buy.blinker().is_steady());
    EXPECT_EQ(buy.price_text().markup().color(), sun_vale::money_warning_color());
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
    ASSERT_TRUE(item("hat")->buy());
    open_shop();
    shop->on_item_clicked(item("hat"));
    step(2);
    sun_vale::GlobalShopBuyItemScreen& buy = *shop->buy_item_screen();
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
    session->saved_games()->new_game("champing");
    game = session->game();
    player_->global_shop_items().set_game(game);
    game->set_money(1000);
    open_shop();
    for (const char* name : {"lamp", "hat"}) {
        shop->on_item_clicked(item(name));
        step(2);
        sun_vale::GlobalShopBuyItemScreen& buy = *shop->buy_item_screen();
        EXPECT_FALSE(buy.buy_button().is_enabled()) << name;
        ASSERT_NE(buy.adventure_hint(), nullptr);
        EXPECT_EQ(buy.adventure_hint()->parent() == &buy.control(), name == std::string("lamp")) << name;
        buy.on_cancel_clicked();
        step(2);
        EXPECT_EQ(top_name(), "global_shop_screen") << name;
    }
}

TEST_F(GlobalShopScreensTest, AnotherItemClickReplacesTheBuyScreenAndOkLeavesOnlyTheShop) {
    open_shop();
    shop->on_item_clicked(item("hat"));
    ASSERT_EQ(shop->buy_item_screen()->item(), item("hat"));
    shop->on_item_clicked(item("lamp"));
    EXPECT_EQ(shop->buy_item_screen()->item(), item("lamp")) << "the lamp's screen in place of the hat's";
    step(2);
    EXPECT_EQ(on_stack<sun_vale::GlobalShopBuyItemScreen>(), 1) << "the first one was deleted, never pushed";
    EXPECT_EQ(system().top_screen(), shop->buy_item_screen());

    // The shop's OK while its buy screen is on top must not pop the buy screen.
    shop->on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    shop->buy_item_screen()->on_cancel_clicked();
    step(2);
    shop->on_ok_clicked();
    shop->on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "plain_farm_screen") << "two presses pop the shop once";
}

TEST_F(GlobalShopScreensTest, TheMarkShowsTheBalloonAndEntranceAndATownClickDrawsANewBalloon) {
    scratch_.put("xml/init_locations.xml",
                 "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                 "  <location. name=\"location_1\"/>\n</root>\n");
    sun_vale::utils::reset_location_names();
    system().pop_all_screens();
    step();
    map = std::make_unique<sun_vale::GlobalMapScreen>(*session);
    system().push_screen(map.get());
    step(2);
    ASSERT_NE(map->balloon(), nullptr);
    EXPECT_EQ(map->balloon()->name(), "root/global_map/global_shop_button_1") << "one town: the number is 1";
    EXPECT_EQ(map->balloon()->parent(), nullptr) << "no mark: no balloon on the map";
    EXPECT_EQ(map->global_shop_entrance(), nullptr);

    game->set_mark("have_global_shop");
    const sun_vale::GlobalShopButton* before = map->balloon();
    map->on_town_clicked(kLocation);
    EXPECT_NE(map->balloon(), before) << "a town click draws a new balloon";
    EXPECT_EQ(map->balloon()->name(), "root/global_map/global_shop_button_1");
    step(2);
    map->town_screen()->leave_to_global_map();
    step(2);
    EXPECT_EQ(map->balloon()->parent(), &map->control());
    ASSERT_NE(map->global_shop_entrance(), nullptr);
    EXPECT_EQ(map->global_shop_entrance()->parent(), &map->control());

    map->balloon()->set_position({100, 200});
    map->balloon()->set_dimensions({40, 60});
    EXPECT_EQ(map->global_shop_button_center(), (quill::math::Point2<int>(120, 230)));
    sun_vale::TutorialTarget target;
    ASSERT_TRUE(sun_vale::find_tutorial_target(*game, "", "to_global_shop", false, target)) << "the map on top";
    EXPECT_EQ(target.point, (quill::math::Point2<int>(120, 230))) << "the tutorial points at the balloon";

    map->open_global_shop();
    step(2);
    EXPECT_EQ(top_name(), "global_shop_screen");
    EXPECT_FALSE(sun_vale::find_tutorial_target(*game, "", "to_global_shop", false, target)) << "another screen on top";
    ASSERT_NE(map->global_shop(), nullptr);
    map->global_shop()->on_ok_clicked();
    step(2);
    EXPECT_EQ(top_name(), "global_map_screen");
    EXPECT_EQ(map->global_shop(), nullptr) << "the map deletes the shop when shown again";
}

}  // namespace
}  // namespace farm_screens_test
