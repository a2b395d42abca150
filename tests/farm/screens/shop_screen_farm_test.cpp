// The farm shop screen: the start-day warnings and their answers, the start-day hint and the
// click that postpones it, Escape back to the town (not under a tutorial dialog), and the buttons
// fading out while another screen covers the shop.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>

#include "farm/base/cursor_kinds.h"
#include "farm/base/user_options.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/buy_shop_item_control.h"
#include "farm/hud/shop_entry_fixture.h"
#include "farm/plants/water.h"
#include "farm/screens/buy_water_screen.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/towns/town.h"
#include "farm_day_screens_fixtures.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/script/script_host.h"

namespace farm_screens_test {
namespace {

// Drives a real shop screen on the screen system over a plain town screen and judges it by the
// stack, its buttons and a count of started days. A test first arranges the field and inventory,
// then calls open(), and from there moves time on with step() and sends input with move() and
// click(). The game, its marks and its inventory outlive a single opening, so tests that loop over
// cases reset what the case before left.
class ShopScreenFarmTest : public FarmDayScreensTest {
protected:
    // The warnings option is not part of the fixture's game, so it is set on both sides of a test;
    // one test turns it off and must not pass that on.
    ShopScreenFarmTest() { sun_vale::set_game_warnings_option(true); }
    ~ShopScreenFarmTest() override { sun_vale::set_game_warnings_option(true); }

    // The shop pushed over a town stand-in and on top; its start-day callback counts the starts.
    std::unique_ptr<sun_vale::ShopScreenFarm> open() {
        // The stack gets plain pointers: the town belongs to the fixture and the shop to the
        // caller. The 40 steps, 0.4 s, let the shop finish coming up, so they also count towards
        // timers that run while it is on top.
        system().push_screen(&town_);
        auto shop = std::make_unique<sun_vale::ShopScreenFarm>(session, [this] { ++days_started_; });
        system().push_screen(shop.get());
        step(40);
        return shop;
    }
    // Thirsty plants on every ridge, no water held: the coming day lacks water.
    void thirsty_field() {
        // The plants replace whatever grew on the ridges, but water already held is left, so
        // empty_farm() has to run first.
        for (const auto& ridge : day_farm().ridges()) {
            auto plant = boost::make_shared<farm_field_test::TestPlant>("rose");
            plant->thirst_seconds = 20.0f;
            ridge->set_vegetation(plant);
        }
    }
    void fill_water() {
        for (int i = 0; i < 3; ++i) game->add_to_inventory(boost::make_shared<sun_vale::Water>(kLocation));
    }
    void fill_storage() {
        for (int i = 0; i < 2; ++i)
            game->add_to_inventory(boost::make_shared<items_test::CountingItem>("apple", "product", "", true));
    }
    // No plant, no water, no product held.
    void empty_farm() {
        // The count of 100 is far above what the fill helpers add, so leftovers of earlier cases
        // go whatever their number. The inventories are refreshed last, once both removals are
        // done.
        for (const auto& ridge : day_farm().ridges()) ridge->remove_vegetation();
        game->remove_from_inventory(sun_vale::Water(kLocation), 100);
        game->remove_from_inventory(items_test::CountingItem("apple", "product", "", true), 100);
        game->refresh_inventories();
    }
    // The event is built from the shared input state, so the position must be stored before the
    // event is made.
    void move(int x, int y) {
        system().input().set_position({x, y});
        system().dispatch(quill::kestrel::PositionEvent(system().input(), {0, 0}));
    }
    // Sends the press alone; a test that needs a full button click dispatches the release itself.
    void click(int x, int y) {
        system().input().set_position({x, y});
        system().dispatch(quill::kestrel::SelectPressEvent(system().input()));
    }

    PlainFarmScreen town_{app.get()};
    int days_started_ = 0;
};

TEST_F(ShopScreenFarmTest, StartingTheDayWarnsOfLowWaterOrStorageTroubleUnlessWarningsAreOff) {
    const struct {
        bool thirsty;
        bool full_storage;
        bool warnings;
        int kind;  // 0: the day starts at once
        const char* text;
    } cases[] = {
        {true, true, true, 2, "root/farm_warning/@full_storage"},
        {true, false, true, 1, "root/farm_warning/@low_water"},
        {false, true, true, 0, ""},  // full storage, nothing planted: no low capacity
        {true, true, false, 0, ""},
    };
    // The first case has both troubles at once, and the storage question wins over the water one.
    // The last has the same farm with warnings off, and the day starts without a question.
    for (const auto& c : cases) {
        empty_farm();
        if (c.thirsty) thirsty_field();
        else fill_water();
        if (c.full_storage) fill_storage();
        sun_vale::set_game_warnings_option(c.warnings);
        // Confirms the setup itself: two apples fill the storage, and empty_farm() has emptied it
        // again after a full case.
        ASSERT_EQ(game->full_storage(), c.full_storage);
        days_started_ = 0;
        auto shop = open();
        shop->request_start_day();
        EXPECT_EQ(shop->warning_kind(), c.kind) << c.text;
        EXPECT_EQ(days_started_, c.kind == 0 ? 1 : 0) << c.text;
        if (c.kind != 0) {
            ASSERT_NE(shop->warning_screen(), nullptr);
            EXPECT_EQ(shop->warning_screen()->text_key(), c.text);
        }
        // The stack holds a plain pointer to this shop, which dies at the end of the pass, so the
        // screens are popped before that.
        system().pop_all_screens();
        step();
    }
}

TEST_F(ShopScreenFarmTest, TheWarningsAnswerStartsTheDayOrOpensWaterOrSendsToTheTown) {
    // Yes starts the day; no with low water opens the buy-water screen; no with storage trouble
    // pops the shop back to the town.
    for (const int way : {0, 1, 2}) {
        // Way 0 answers yes to the water question, way 1 answers no to it, and way 2 answers no to
        // the storage question, which needs the storage filled as well.
        empty_farm();
        thirsty_field();
        if (way == 2) fill_storage();
        days_started_ = 0;
        auto shop = open();
        shop->request_start_day();
        ASSERT_NE(shop->warning_screen(), nullptr);
        step(30);
        shop->warning_screen()->choose(way == 0 ? sun_vale::MessageScreen::yes : sun_vale::MessageScreen::no);
        step(40);
        EXPECT_EQ(days_started_, way == 0 ? 1 : 0) << way;
        EXPECT_EQ(on_stack<sun_vale::BuyWaterScreen>(), way == 1 ? 1 : 0) << way;
        EXPECT_EQ(on_stack<sun_vale::ShopScreenFarm>(), way == 1 ? 1 : 0) << way;
        // Sending the player to the town also leaves a mark on the town that the farm needs an
        // update. It is cleared below, since the next way uses the same town.
        if (way == 2) {
            EXPECT_TRUE(game->current_town()->pending_farm_update());
        }
        game->current_town()->set_pending_farm_update(false);
        system().pop_all_screens();
        step();
    }
}

TEST_F(ShopScreenFarmTest, TheStartDayHintComesAfterTenQuietSecondsAndAClickPostponesIt) {
    // Whether the game has the mark, the countdown set before, and the countdown after 5 s.
    const struct {
        bool mark;
        float countdown;
        float after;
    } cases[] = {{true, 10.0f, 5.0f}, {false, 10.0f, 10.0f}, {true, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        if (c.mark) game->set_mark("first_vegetation");
        else game->reset_mark("first_vegetation");
        auto shop = open();
        shop->set_hint_countdown(c.countdown);
        // 500 steps of 0.01 s are 5 s, so a running countdown goes from 10 to 5. Without the mark
        // it stands still at 10, and a countdown of zero is off and stays zero.
        step(500);
        EXPECT_NEAR(shop->hint_countdown(), c.after, 0.05f) << c.mark << " " << c.countdown;
        click(10, 10);
        // A click puts the countdown back to the full 10 s but does not wake one that is off.
        EXPECT_NEAR(shop->hint_countdown(), c.countdown == 0.0f ? 0.0f : 10.0f, 1e-6f);
        system().pop_all_screens();
        step();
    }
    game->set_mark("first_vegetation");
    {
        auto shop = open();
        // 0.055 s runs out on the sixth of the ten steps. The four left take the new period from
        // 10 to about 9.96, inside the 0.05 allowed below.
        shop->set_hint_countdown(0.055f);
        step(10);
        EXPECT_TRUE(game->have_tutorial_key("start_day_tutor"));
        EXPECT_NEAR(shop->hint_countdown(), 10.0f, 0.05f) << "the hint starts the next period";
        system().pop_all_screens();
        step();
    }
    // Day 14 is the hint's last day.
    for (const int day : {14, 15}) {
        while (game->day() < day) game->next_day();
        auto shop = open();
        step(100);
        // Nothing sets the countdown here, so a value under 10 means that the shop itself has
        // begun to count on that day.
        EXPECT_EQ(shop->hint_countdown() < 10.0f, day == 14) << day;
        system().pop_all_screens();
        step();
    }
}

// A level reached waits for the shop to stand still: it is taken (here without a skill or perk
// to choose, at once) half a second after the shop came on top, and a click starts the wait
// again, so a choice never opens under a click meant for the shop.
TEST_F(ShopScreenFarmTest, AWaitingLevelComesOnceTheShopHasStoodStillHalfASecond) {
    const boost::shared_ptr<sun_vale::User> player = game->user();
    ASSERT_TRUE(player);
    // 150 points pass the first threshold of 100 but not the second of 250, so exactly one level
    // is waiting.
    player->exp_levels() = {100, 250};
    player->add_exp(150);
    ASSERT_TRUE(game->can_level_up());
    system().push_screen(&town_);
    auto shop = std::make_unique<sun_vale::ShopScreenFarm>(session, [] {});
    system().push_screen(shop.get());
    step(40);
    EXPECT_EQ(player->level(), 0) << "0.4 s after the shop came";
    click(10, 10);
    // 85 steps have now passed since the shop came, well over half a second, but just 45 since the
    // click. The ten that follow make 55 and pass the 50 needed.
    step(45);
    EXPECT_EQ(player->level(), 0) << "the click started the wait again";
    step(10);
    EXPECT_EQ(player->level(), 1);
}

TEST_F(ShopScreenFarmTest, EscapeLeavesForTheTownAndTheCoveredShopFadesItsButtons) {
    auto shop = open();
    run_tutorial_dialog();
    ASSERT_TRUE(tutorial_dialog_runs());
    shop->on_escape();
    step();
    EXPECT_FALSE(shop->closed_to_town()) << "not under a tutorial dialog";
    EXPECT_EQ(top_name(), "shop_screen_farm");
    game->complete_current_tutorial();
    // The bound of 100 updates makes a dialog that never ends fail the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 100 && tutorial_dialog_runs(); ++i) game->tutorial_manager().update(0.01f);
    ASSERT_FALSE(tutorial_dialog_runs());
    EXPECT_TRUE(shop->start_day_button().is_visible());
    PlainFarmScreen cover(app.get());
    system().push_modal_screen(&cover);
    // The buttons turn invisible when their fade has ended, not when the cover arrives, so the
    // check needs these steps; the same holds for their return.
    step(40);
    EXPECT_FALSE(shop->start_day_button().is_visible());
    EXPECT_FALSE(shop->to_town_button().is_visible());
    system().pop_screen();
    step(40);
    EXPECT_TRUE(shop->start_day_button().is_visible());
    // Both calls come before the step, so the second one reaches a shop that is already leaving
    // and must not pop the town as well.
    shop->on_escape();
    shop->on_escape();
    step();
    EXPECT_TRUE(shop->closed_to_town());
    EXPECT_EQ(top_name(), "plain_farm_screen") << "back on the town, which a second Escape leaves alone";
}

TEST_F(ShopScreenFarmTest, TheScriptsSeeTheShopWhileItLivesAndTheDayStartsOnce) {
    // The script host encloses the shop's whole life: the inner block destroys the shop, then the
    // global is checked to be nil, and the host closes last.
    quill::sun_vale::script_init();
    {
        auto shop = open();
        EXPECT_TRUE(quill::sun_vale::script_run_text(
            "return g_shop_screen_farm ~= nil and g_shop_screen_farm:shop_control() ~= nil"));
        EXPECT_TRUE(
            quill::sun_vale::script_run_text("return g_shop_screen_farm:shop_control():ridges_shop_item() == nil"))
            << "no ridges entry in this shop's list";
        // Two presses in one frame start one day.
        shop->request_start_day();
        shop->request_start_day();
        step();
        EXPECT_EQ(days_started_, 1);
        // Starting the day also takes the shop off the stack, which uncovers the town.
        EXPECT_EQ(top_name(), "plain_farm_screen");
    }
    EXPECT_TRUE(quill::sun_vale::script_run_text("return g_shop_screen_farm == nil"));
    quill::sun_vale::script_close();
}

TEST_F(ShopScreenFarmTest, PointingAtAnEntryHoversItAClickOpensItsPopupAndItsBuyButtonBuysIt) {
    std::vector<std::string> log;
    // The entry writes its calls to the log with its number, 300, which is how the purchase is
    // recognised at the end.
    game->shop_items().register_shop_item(
        "crate", std::make_shared<shop_hud_test::LoggingShopEntry>(&log, 300, "crate", 50, 100));
    set("root/locations/location_1/farm/shop/buy", "items", "crate");
    day_farm().mark_shop_item_seen("crate");
    // The buy popup's description, read through the skin, sets its width.
    quill::kestrel::set_skin_file("");
    quill::kestrel::set_skin_strings_file("");
    quill::kestrel::create_skin(nullptr);
    quill::kestrel::KestrelPropertyHolder description("root/buy_shop_item_screen/item_desc_text", false);
    description.get_string("position", "20; 20");
    description.get_string("dimensions", "200; 60");
    game->set_money(120);
    auto shop = open();
    sun_vale::ShopControl& field = shop->shop_control();
    ASSERT_EQ(field.entries().size(), 1u);

    // This point lies over the single entry; hovering it also changes the cursor to the buying
    // one.
    move(350, 300);
    EXPECT_EQ(field.hovered_entry(), field.entries()[0]);
    EXPECT_EQ(field.cursor_kind(), sun_vale::kCursorBuy);
    click(350, 300);
    sun_vale::BuyShopItemControl* popup = field.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(field.popup_frame()->is_visible()) << "the popup first grows out of the click";
    // The effect runs on drawn frames only.
    for (int frame = 0; frame < 20; ++frame) {
        draw(*shop);
        step();
    }
    EXPECT_TRUE(field.popup_frame()->is_visible());

    // The button's place is read after the popup has grown to its full size, and half the button's
    // size is added to aim at its centre.
    const quill::kestrel::Control::Point at = popup->buy_button().absolute_position();
    const quill::kestrel::Control::Dimensions size = popup->buy_button().dimensions();
    move(at.x + size.width / 2, at.y + size.height / 2);
    click(at.x + size.width / 2, at.y + size.height / 2);
    // The click above was a press alone, and the release completes it on the button.
    system().dispatch(quill::kestrel::SelectReleaseEvent(system().input()));
    for (int frame = 0; frame < 20; ++frame) {
        draw(*shop);
        step();
    }
    // The whole log is compared, so a second purchase, or a buy without its begin, would fail
    // here.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 300", "buy 300"}));
    EXPECT_EQ(field.popup(), nullptr) << "the popup shrank back into the click";

    shop->request_start_day();
    step();
    EXPECT_EQ(days_started_, 1);
    // The shop goes before the skin is destroyed, so that its controls never outlive the skin they
    // were built with.
    shop.reset();
    quill::kestrel::destroy_skin();
}

}  // namespace
}  // namespace farm_screens_test
