// The bouquet shop screen: the boxes and where held items go, the timed order's roll, selling
// filled orders with their flying pictures, the tent, the tutorial lock and the script class.
#include <gtest/gtest.h>

#include "bouquets_screen_fixtures.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/effects/bouquet_effect_controller.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/game_bonuses.h"
#include "farm/screens/controller_manager_control.h"
#include "farm/screens/front_end/tutorial_screen.h"
#include "farm/shop/timed_bouquet.h"
#include "kestrel/script/script_host.h"

namespace farm_screens_test {
namespace {

// A controller with a known lifetime: it finishes in the update numbered steps, and each draw
// appends its id to a log the test owns. The log must outlive the controller.
class FlightCounter : public sun_vale::Controller {
public:
    explicit FlightCounter(std::vector<int>* log, int id, int steps) : log_(log), id_(id), steps_(steps) {}
    void update(float) override {
        if (--steps_ <= 0) set_finished();
    }
    void draw(Brio::Graphics&) override { log_->push_back(id_); }

private:
    std::vector<int>* log_;
    int id_;
    int steps_;
};

TEST(ControllerManagerControlTest, AdvancesAndDrawsItsControllersInOrderUntilTheyFinish) {
    sun_vale::ControllerManagerControl layer;
    Brio::MemoryImage target;
    target.Create(4, 4);
    Brio::Graphics g(&target);
    // Updating and drawing an empty layer must work, since the shop has no flying pictures until
    // something is sold.
    layer.on_update(0.1f);
    layer.on_draw(g);
    std::vector<int> drawn;
    layer.add_controller(boost::make_shared<FlightCounter>(&drawn, 1, 1));
    layer.add_controller(boost::make_shared<FlightCounter>(&drawn, 2, 2));
    layer.on_draw(g);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2})) << "drawn in the order of addition";
    // Controller 1 finishes here and controller 2 has one step left. Finished controllers are
    // skipped in drawing at once but removed at the next update, so the list still counts two.
    layer.on_update(0.1f);
    drawn.clear();
    layer.on_draw(g);
    EXPECT_EQ(drawn, (std::vector<int>{2})) << "a controller that finished is not drawn";
    EXPECT_EQ(layer.controllers().size(), 2u) << "and stays until the next update";
    // This update removes controller 1 and finishes controller 2, which in turn stays listed for
    // now: one is left, not none.
    layer.on_update(0.1f);
    EXPECT_EQ(layer.controllers().size(), 1u);
}

TEST_F(BouquetsScreenTest, BoxesFollowTheBoughtLevelsWithTheCapacityBonus) {
    boxes({10, 20, 30});
    // The bonus is a share added to the capacity: 10 becomes 12.5 and is rounded to 13, 20 becomes
    // exactly 25. A quarter is exact in binary, so the halves are true halves and test the
    // rounding.
    game->bonuses()->add_product_capacity_per = 0.25f;
    open();
    ASSERT_EQ(screen->boxes().size(), 3u);
    EXPECT_EQ(screen->box(1)->capacity(), 13);
    EXPECT_EQ(screen->box(2)->capacity(), 25);
    EXPECT_EQ(screen->box(3)->capacity(), 38) << "30 x 0.25 = 7.5, half up";
}

TEST_F(BouquetsScreenTest, NewItemsJoinTheHighestBoxHoldingTheirKind) {
    boxes({10, 10, 10});
    // Two roses lie in box 2 and one in box 3. The three without a valid box all join box 3,
    // giving 1 + 3 = 4: the higher number decides, not the larger stock.
    product("rose", 2, {450, 550});
    product("rose", 2, {460, 560});
    product("rose", 3, {850, 550});
    product("rose");
    product("rose");
    // A box number that names no box counts as none.
    product("rose", 9);
    open();
    EXPECT_EQ(box_names(2).size(), 2u);
    EXPECT_EQ(box_names(3).size(), 4u);
    EXPECT_TRUE(box_names(1).empty());
    EXPECT_EQ(screen->items_count(), 6);
    // The homeless roses were made at the default point (50, 550), which lies in box 1. They pass
    // here because the screen gives them a place inside the box they join.
    for (const auto& item : screen->box(3)->items()) EXPECT_TRUE(screen->box(3)->contains_point(item->position()));
}

TEST_F(BouquetsScreenTest, WithoutBoughtLevelsThereAreNoBoxesAndItemsGoNowhere) {
    // An empty list sets the storage level to 0 and replaces the single box of the fixture. The
    // held rose stays out of the screen's count, and asking for an item by index gives null.
    boxes({});
    product("rose");
    open();
    EXPECT_TRUE(screen->boxes().empty());
    EXPECT_EQ(screen->items_count(), 0);
    EXPECT_EQ(screen->item_by_index(0), nullptr);
}

TEST_F(BouquetsScreenTest, TheTimedOrderIsRolledOncePerDayWhenMoreThanTheMinimumIsHeld) {
    const std::string settings = std::string("root/bouquets_screen/") + kLocation + "/timed_bouquet";
    set(settings, "min_size", "5");
    set(settings, "max_size", "5");
    set(settings, "min_time_for_one", "2");
    set(settings, "max_time_for_one", "2");
    game->set_mark("timed_bouquet_enabled");
    orders({});
    // Five held roses do not exceed the minimum, so the roll yields no order, yet it is marked as
    // decided for the day. This minimum is not min_size, as the next test shows.
    for (int i = 0; i < 5; ++i) product("rose");
    open();
    EXPECT_FALSE(screen->timed_bouquet()) << "exactly the minimum of 5 held";
    EXPECT_TRUE(day_farm().timed_bouquet_decided()) << "rolled although none was made";

    // Six products are now enough, but the decision already made on the farm still stands when the
    // screen is opened again.
    product("lily");
    screen.reset();
    system().pop_all_screens();
    step();
    open();
    EXPECT_FALSE(screen->timed_bouquet()) << "once per farm day";

    // Clearing the farm's flag allows a new roll. With equal limits for size and time the result
    // is fixed whatever the random numbers are: five places of 2 s each.
    day_farm().set_timed_bouquet_decided(false);
    screen.reset();
    system().pop_all_screens();
    step();
    open();
    ASSERT_TRUE(screen->timed_bouquet());
    EXPECT_EQ(screen->timed_bouquet()->n_places(), 5);
    EXPECT_FLOAT_EQ(screen->timed_bouquet()->total_time(), 10.0f) << "5 places x 2 s";
    EXPECT_EQ(day_farm().bouquets_count(), 1) << "the farm lists it with its orders";

    // A timed order neither filled nor out of time is gone with the screen.
    screen.reset();
    EXPECT_EQ(day_farm().bouquets_count(), 0);
}

TEST_F(BouquetsScreenTest, FewerCandidatesThanTheSizeGiveOnePlaceEach) {
    const std::string settings = std::string("root/bouquets_screen/") + kLocation + "/timed_bouquet";
    set(settings, "min_size", "9");
    set(settings, "max_size", "9");
    set(settings, "min_products_in_busket", "1");
    game->set_mark("timed_bouquet_enabled");
    orders({});
    // Three roses exceed the min_products_in_busket of 1, so an order is made although min_size
    // asks for 9. Its size is then cut to the number of candidates.
    for (int i = 0; i < 3; ++i) product("rose");
    open();
    ASSERT_TRUE(screen->timed_bouquet());
    EXPECT_EQ(screen->timed_bouquet()->n_places(), 3);
}

TEST_F(BouquetsScreenTest, TheTimedOrdersClockStandsWhileATutorialDialogShows) {
    const std::string settings = std::string("root/bouquets_screen/") + kLocation + "/timed_bouquet";
    set(settings, "min_products_in_busket", "1");
    game->set_mark("timed_bouquet_enabled");
    orders({});
    for (int i = 0; i < 3; ++i) product("rose");
    open();
    ASSERT_TRUE(screen->timed_bouquet());
    const float before = screen->timed_bouquet()->time_left();
    step(10);
    // Read after ten running steps to prove that the clock does move; without that, a clock that
    // never ran would pass the comparison below.
    const float running = screen->timed_bouquet()->time_left();
    EXPECT_LT(running, before);
    run_tutorial_dialog();
    ASSERT_TRUE(tutorial_dialog_runs());
    step(10);
    EXPECT_FLOAT_EQ(screen->timed_bouquet()->time_left(), running);
    EXPECT_FALSE(screen->back_button().is_enabled()) << "the tutorial locks the back and quest buttons";
    EXPECT_FALSE(screen->quest_button().is_enabled());
}

// A player shown how to farm hears how the shop works once in each town: its tutorial step shows
// over the shop on top, never while a tutorial dialog runs there, and never without the switch.
TEST_F(BouquetsScreenTest, TheShopExplainsItselfOnceToAPlayerShownHowToFarm) {
    // The step is named after the location, so each town has its own explanation and its own
    // record of having been shown.
    const std::string step_name = std::string("bouquets_") + kLocation;
    orders({});
    open();
    step(3);
    EXPECT_FALSE(game->user()->tutorial_step_shown(step_name)) << "without the switch";
    EXPECT_EQ(on_stack<sun_vale::TutorialScreen>(), 0);

    // The switch is set while the shop is already open, so the screen has to look for it as it
    // runs and not just when it is shown.
    game->set_mark(sun_vale::TutorialTracker::kSwitchFlag);
    run_tutorial_dialog();
    step(3);
    EXPECT_EQ(on_stack<sun_vale::TutorialScreen>(), 0) << "the running dialog goes first";
    // Once the dialog is asked to finish, the waiting step takes its turn. It is recorded with the
    // user as shown, so popping its screen below does not bring it back.
    game->tutorial_manager().request_completion();
    step(5);
    EXPECT_TRUE(game->user()->tutorial_step_shown(step_name));
    ASSERT_EQ(on_stack<sun_vale::TutorialScreen>(), 1);
    EXPECT_EQ(game->tutorial_tracker().step(), step_name);
    system().pop_screen();
    step(5);
    EXPECT_EQ(on_stack<sun_vale::TutorialScreen>(), 0) << "once";
}

TEST_F(BouquetsScreenTest, AnUnfilledTimedOrderOutOfTimeVanishesUnpaid) {
    const std::string settings = std::string("root/bouquets_screen/") + kLocation + "/timed_bouquet";
    set(settings, "min_products_in_busket", "1");
    set(settings, "min_time_for_one", "0.01");
    set(settings, "max_time_for_one", "0.01");
    game->set_mark("timed_bouquet_enabled");
    orders({});
    // Three roses allow at most three places, so the order lasts no longer than 3 x 0.01 = 0.03 s.
    // It is removed while the shop stays open, unlike an order that goes with its closing screen.
    for (int i = 0; i < 3; ++i) product("rose");
    const std::int32_t money = game->money();
    open();
    step(20);
    EXPECT_FALSE(screen->timed_bouquet());
    EXPECT_EQ(day_farm().bouquets_count(), 0);
    EXPECT_EQ(game->money(), money);
}

TEST_F(BouquetsScreenTest, TwoOrdersFilledInOneFrameBothSellWithTheirOwnFlyingPictures) {
    orders({{{"rose"}, {100, 100}}, {{"lily"}, {300, 100}}});
    open();
    // Shared pointers keep both orders alive for the test, whatever the sale does to the farm's
    // list.
    const auto first = day_farm().bouquet(0);
    const auto second = day_farm().bouquet(1);
    const std::int32_t money = game->money();
    // Both orders are filled directly, without the drag control, before a single step runs. The
    // sale of the first must not make the screen pass over the second. Each brings 10, the price
    // of its one product times a factor of 1.
    first->place_item(request("rose"), 0);
    second->place_item(request("lily"), 0);
    step();
    EXPECT_EQ(game->money(), money + 20);
    ASSERT_EQ(screen->effect_layer().controllers().size(), 2u);
    auto flight = screen->effect_layer().controllers().begin();
    EXPECT_EQ(boost::static_pointer_cast<sun_vale::BouquetEffectController>(*flight)->start(),
              (sun_vale::Bouquet::Point(100, 100)))
        << "index order";
    EXPECT_EQ(boost::static_pointer_cast<sun_vale::BouquetEffectController>(*++flight)->start(),
              (sun_vale::Bouquet::Point(300, 100)));
    EXPECT_EQ(day_farm().sold_bouquets(), 2);
    // A frame with both pictures in flight, the boxes drawn under the controls.
    Brio::MemoryImage target;
    // Nothing is compared in the picture; the point is that drawing gets through while both
    // flights are running.
    target.Create(1024, 768);
    Brio::Graphics g(&target);
    screen->draw(g);
    draw(*screen);
}

TEST_F(BouquetsScreenTest, TheFirstTentShowsUntilTheBonusThenTheSecondOnce) {
    open();
    ASSERT_TRUE(screen->tent());
    EXPECT_EQ(screen->tent()->animation_name(), sun_vale::BouquetsScreen::kFirstTent);
    EXPECT_FALSE(game->has_mark("was_tent_animation"));
    // The shop is opened three times. Without the bonus the first tent shows and leaves no mark;
    // with it the second shows and sets the mark; the third time the mark keeps both away although
    // the bonus is still there.
    screen.reset();
    system().pop_all_screens();
    step();
    game->bonuses()->add_count_bouquets = 1;
    open();
    ASSERT_TRUE(screen->tent());
    EXPECT_EQ(screen->tent()->animation_name(), sun_vale::BouquetsScreen::kSecondTent);
    EXPECT_TRUE(game->has_mark("was_tent_animation"));
    screen.reset();
    system().pop_all_screens();
    step();
    open();
    EXPECT_FALSE(screen->tent());
}

TEST_F(BouquetsScreenTest, TheProductStorageOpensTheShopAndKeepsItUntilTheFarmGoes) {
    orders({{{"rose"}, {100, 100}}});
    system().push_screen(&town_);
    day_farm().product_storage().open_bouquets_screen();
    step(3);
    EXPECT_EQ(top_name(), sun_vale::BouquetsScreen::kName);
    auto* shop = dynamic_cast<sun_vale::BouquetsScreen*>(system().top_screen());
    ASSERT_NE(shop, nullptr);
    shop->on_escape();
    // Leaves the closing enough steps to finish before the stack is checked.
    step(60);
    EXPECT_EQ(on_stack<sun_vale::BouquetsScreen>(), 0);
    EXPECT_FALSE(order(0).parent()) << "the orders leave the closed screen";
    // The kept screen goes before the farm's orders do.
    game->put_farm(kLocation, boost::make_shared<sun_vale::Farm>(*game, kLocation));
}

TEST_F(BouquetsScreenTest, ScriptsReachTheBoxesAndTheDragControlThroughTheGlobal) {
    // The script host is started before the shop opens, so that the screen can put itself into the
    // global g_bouquets_screen.
    quill::sun_vale::script_init();
    boxes({10, 10});
    product("rose", 1, {50, 550});
    product("lily", 2, {450, 550});
    open();
    // Indices start at 0 and run on through the boxes: the rose in box 1 is 0 and the lily in box
    // 2 is 1. An index past the end gives nil instead of an error.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "return g_bouquets_screen:items_count() == 2 and g_bouquets_screen:bouquets_items_count() == 2 and "
        "g_bouquets_screen:bi_by_index(1):inventory_item_name() == 'lily' and "
        "g_bouquets_screen:bi_by_index(2) == nil and g_bouquets_screen:bouquets_items_by_index(3) == nil and "
        "g_bouquets_screen:timed_bouquet() == nil"));
    // Taking an item in hand removes it from its box, so the count falls from 2 to 1 while the
    // drag control holds the rose.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "local drag = g_bouquets_screen:drag_bouquet_item_control() "
        "drag:set_drag_item(g_bouquets_screen:bi_by_index(0)) "
        "return drag:drag_item():inventory_item_name() == 'rose' and g_bouquets_screen:items_count() == 1"));
    // The destructor clears the global, so scripts cannot reach a screen that is gone. This runs
    // before script_close because the check itself needs the host.
    screen.reset();
    EXPECT_TRUE(quill::sun_vale::script_run_text("return g_bouquets_screen == nil"));
    quill::sun_vale::script_close();
}

}  // namespace
}  // namespace farm_screens_test
