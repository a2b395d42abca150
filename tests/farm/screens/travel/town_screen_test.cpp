// The town screen: what refresh leaves alone, the end of a farm day (nothing, the bouquets or the
// farm shop), the farm that sends the player to town, the menu, the hint, and the reward screen.
#include <gtest/gtest.h>

#include "../farm_day_screens_fixtures.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/plants/items_fixtures.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/front_end/location_screen_loading_screen.h"
#include "farm/screens/perks_screen.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/screens/skill_up_screen.h"
#include "farm/screens/travel/result_screen.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/towns/town.h"
#include "kestrel/gui/controls/events.h"

namespace farm_screens_test {
namespace {

class TownScreenTest : public FarmDayScreensTest {
protected:
    TownScreenTest() {
        game->leave_farm();
        game->enter_town();
        game->enable_farm(kLocation);
        game->set_location_changed(false);
        // The map clears it before it lets the player into a town.
        game->clear_new_location_opened();
    }
    ~TownScreenTest() override {
        system().pop_all_screens();
        step();
        town_.reset();
        // The pictures know the application: they go before it.
        sun_vale::SVResourceManager::release_instance();
        sun_vale::thread_resources::release_instance();
        threaded_.manager.reset();
        threaded_.loader->pictures.clear();
    }
    void open_town() {
        town_ = std::make_unique<sun_vale::TownScreen>(
            *session, [this] { ++went_to_farm_; }, [] {});
        system().push_screen(town_.get());
        step(2);
    }

    std::unique_ptr<sun_vale::TownScreen> town_;
    int went_to_farm_ = 0;
};

TEST_F(TownScreenTest, APendingLoadLeavesTheDayAloneAndWinWithoutHighscoredLeaves) {
    open_town();
    ASSERT_EQ(top_name(), "town_screen");
    session->set_pending_adventure_slot(1);
    town_->set_day_finished(true);
    town_->refresh();
    step(2);
    EXPECT_TRUE(town_->day_finished()) << "nothing changes while a load is pending";
    EXPECT_EQ(top_name(), "town_screen");
    session->set_pending_adventure_slot(-1);
    town_->set_day_finished(false);

    game->set_mark("win");
    game->set_mark("highscored");
    town_->refresh();
    step(2);
    EXPECT_EQ(on_stack<sun_vale::TownScreen>(), 1) << "both marks: the town stays";
    game->reset_mark("highscored");
    town_->refresh();
    step(2);
    EXPECT_EQ(on_stack<sun_vale::TownScreen>(), 0) << "\"win\" alone leaves for the map";
}

TEST_F(TownScreenTest, ArrivingInTownQueuesTheLoadingScreenOfItsKind) {
    // A new game's fresh town loads its groups; a town met before waits for the critical requests.
    for (const bool fresh : {true, false}) {
        game->set_location_changed(true);
        game->current_town()->set_fresh(fresh);
        town_ = std::make_unique<sun_vale::TownScreen>(
            *session, [] {}, [] {});
        // Activated by hand: pushed, the loading screen would find nothing to wait for and close
        // within the same step.
        town_->on_activate();
        const auto* queued = system().pending_stack().back();
        const auto* location = dynamic_cast<const sun_vale::LocationScreenLoadingScreen*>(queued);
        const auto* critical = dynamic_cast<const sun_vale::CriticalGroupLoadingScreen*>(queued);
        if (fresh) {
            ASSERT_NE(location, nullptr);
            EXPECT_EQ(location->groups(), "common;location_1");
            EXPECT_EQ(location->location(), kLocation);
        } else {
            EXPECT_EQ(location, nullptr);
            EXPECT_NE(critical, nullptr);
        }
        EXPECT_FALSE(game->location_changed());
        EXPECT_FALSE(game->current_town()->is_fresh());
        system().pop_all_screens();
        step();
    }
    // On the farm nothing loads here and the flag waits for the farm's screen.
    game->set_location_changed(true);
    game->enter_farm();
    town_ = std::make_unique<sun_vale::TownScreen>(
        *session, [] {}, [] {});
    town_->on_activate();
    EXPECT_TRUE(system().no_pending_changes());
    EXPECT_TRUE(game->location_changed());
}

TEST_F(TownScreenTest, ANewlyEnabledTownSendsThePlayerToTheMapOutOfTheTownOnly) {
    open_town();
    town_->refresh();
    step(2);
    EXPECT_EQ(on_stack<sun_vale::TownScreen>(), 1);
    game->enable_town("location_2");
    game->set_in_shop(true);
    town_->refresh();
    step(2);
    EXPECT_EQ(on_stack<sun_vale::TownScreen>(), 0);
    EXPECT_FALSE(game->location().in_town);
    EXPECT_TRUE(game->location().in_shop) << "leaving the town clears its own flag only";
    EXPECT_EQ(game->current_location(), kLocation);
}

// The click that hands in a task opens the town and queues the farewell dialog: the town stays
// under it and goes to the map when it is on top again.
TEST_F(TownScreenTest, ANewTownWaitsForTheScreenTheSameClickQueued) {
    open_town();
    game->enable_town("location_2");
    PlainFarmScreen farewell(session->app());
    system().push_modal_screen(&farewell);
    town_->refresh();
    step(4);
    ASSERT_EQ(top_name(), "plain_farm_screen");
    EXPECT_EQ(on_stack<sun_vale::TownScreen>(), 1);
    system().pop_screen();
    step(4);
    EXPECT_EQ(on_stack<sun_vale::TownScreen>(), 0) << "back on top, the town leaves for the map";
}

// A screen over the town that closes before the buttons' fade-out ends (the loading screen on
// arrival, when it finds its groups loaded): the buttons come back and stay.
TEST_F(TownScreenTest, ButtonsHiddenUnderAScreenThatClosesWithinTheirFadeComeBack) {
    open_town();
    step(60);
    PlainFarmScreen cover(session->app());
    system().push_modal_screen(&cover);
    step(4);
    ASSERT_TRUE(town_->global_map_button().effect_running()) << "covered, the buttons fade out";
    system().pop_screen();
    step(60);
    EXPECT_TRUE(town_->global_map_button().is_visible());
    EXPECT_TRUE(town_->farm_shop_button().is_visible());
    EXPECT_FALSE(town_->global_map_button().effect_running());
}

TEST_F(TownScreenTest, PendingLevelUpsWaitForTheTutorialAndForAQuestDialog) {
    open_town();
    const boost::shared_ptr<sun_vale::User> player = game->user();
    ASSERT_TRUE(player);
    player->exp_levels() = {100, 250};
    player->add_exp(150);
    ASSERT_TRUE(game->can_level_up());
    const auto acted = [&] { return player->level() > 0 || !system().no_pending_changes(); };
    game->tutorial_manager().push_tutorial("first", sun_vale::TownScreen::kName);
    town_->refresh();
    EXPECT_FALSE(acted()) << "a tutorial queued for the town comes first";
    game->tutorial_manager().pop_tutorial();

    // A reward's thanks started while the town was covered (the manor's end) waits for the town.
    sun_vale::GameMenuScreen cover(*session);
    system().push_modal_screen(&cover);
    step();
    const boost::shared_ptr<sun_vale::Town> place = game->current_town();
    ASSERT_TRUE(place);
    place->start_dialog("thanks", "main", sun_vale::TownScreen::kName);
    ASSERT_TRUE(place->dialog_waits_for(sun_vale::TownScreen::kName));
    system().pop_screen();
    system().calculate(0.0f);
    EXPECT_FALSE(place->dialog_waits_for(sun_vale::TownScreen::kName)) << "the town opens the thanks";
    EXPECT_EQ(player->level(), 0) << "the level waited for the thanks, which the town then opened";
    EXPECT_EQ(on_stack<sun_vale::SkillUpScreen>() + on_stack<sun_vale::PerksScreen>(), 0);

    town_->refresh();
    step(60);
    EXPECT_TRUE(acted()) << "the level rises or its screen is queued";
}

// A level's screens come once the town has stood still half a second: a click starts the wait
// again, so a choice never opens under a click on its way to the town.
TEST_F(TownScreenTest, PendingLevelUpsWaitForTheTownToStandStill) {
    open_town();
    const boost::shared_ptr<sun_vale::User> player = game->user();
    ASSERT_TRUE(player);
    player->exp_levels() = {100, 250};
    player->add_exp(150);
    ASSERT_TRUE(game->can_level_up());
    const auto acted = [&] { return player->level() > 0 || !system().no_pending_changes(); };
    town_->refresh();
    EXPECT_FALSE(acted()) << "the level waits for the town to stand still";
    step(40);
    EXPECT_FALSE(acted());
    system().input().set_position({500, 700});
    system().dispatch(quill::kestrel::SelectPressEvent(system().input()));
    step(45);
    EXPECT_FALSE(acted()) << "the click started the wait again";
    step(10);
    EXPECT_TRUE(acted()) << "the level rises or its screen is queued";
}

TEST_F(TownScreenTest, TheDayEndsInTheFarmShopWhenNothingElseWaits) {
    open_town();
    town_->set_day_finished(true);
    town_->refresh();
    step(2);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    ASSERT_NE(town_->farm_shop_screen(), nullptr);
    EXPECT_TRUE(game->location().in_shop) << "a save made now says the farm shop";

    // Back to town through the shop's to-town button: the flow stops there.
    town_->farm_shop_screen()->leave_to_town();
    step(40);
    EXPECT_EQ(top_name(), "town_screen");
    EXPECT_EQ(town_->farm_shop_screen(), nullptr);
    EXPECT_FALSE(town_->day_finished());
    EXPECT_FALSE(game->location().in_shop);

    // The shop's start-day: the next refresh goes to the farm.
    town_->on_start_day();
    town_->refresh();
    EXPECT_EQ(went_to_farm_, 1);
    EXPECT_TRUE(town_->day_finished());
}

// The day's end with the barn's fruit (the farm's own inventory) and the farm's sale offer: the
// bouquets screen; without one of them, or with the sale barred, the farm shop; a task to hand in
// first opens nothing and keeps the offer for later.
TEST_F(TownScreenTest, TheSaleDecisionCountsTheBarnsFruit) {
    struct Case {
        const char* what;
        bool fruit;
        bool offer;
        bool cant_sell;
        bool task_ready;
        const char* top;
        bool offer_left;
    };
    const Case cases[] = {
        {"fruit and an offer", true, true, false, false, "bouquets_screen", false},
        {"fruit without an offer", true, false, false, false, "shop_screen_farm", false},
        {"an offer with nothing to sell", false, true, false, false, "shop_screen_farm", false},
        {"cant_sell_items", true, true, true, false, "shop_screen_farm", false},
        {"a task ready", true, true, false, true, "town_screen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_town();
        sun_vale::InventoryManager& barn = day_farm().inventory_manager();
        barn.remove(items_test::CountingItem("pear", "product"), 10);
        game->refresh_inventories();
        if (c.fruit) barn.add(boost::make_shared<items_test::CountingItem>("pear", "product", std::string(), true, 4));
        day_farm().set_new_day_flag(c.offer);
        if (c.cant_sell) game->set_mark("cant_sell_items");
        else game->reset_mark("cant_sell_items");
        sun_vale::Town& place = *game->current_town();
        if (c.task_ready && !place.tasks().task_by_path("ready/hand_in")) {
            place.tasks().add_task("root/quests/location_1/quests/ready/tasks", "common_property_manager_id", "hand_in",
                                   "ready");
            place.tasks().task_by_path("ready/hand_in")->activate();
        }
        if (!c.task_ready && place.tasks().task_by_path("ready/hand_in"))
            place.tasks().task_by_path("ready/hand_in")->complete();
        town_->set_day_finished(true);
        town_->refresh();
        step(2);
        EXPECT_EQ(top_name(), c.top);
        EXPECT_EQ(day_farm().new_day_flag(), c.offer_left);
        system().pop_all_screens();
        step();
        town_.reset();
    }
}

// A game saved in the farm shop goes back there on loading, a task waiting to be handed in or not
// (the list said the farm shop); with its farm shut meanwhile it stays in the town.
TEST_F(TownScreenTest, AGameLoadedInTheFarmShopReopensItWithATaskWaiting) {
    for (const bool farm_open : {true, false}) {
        SCOPED_TRACE(farm_open);
        open_town();
        sun_vale::Town& place = *game->current_town();
        if (!place.tasks().task_by_path("ready/hand_in")) {
            place.tasks().add_task("root/quests/location_1/quests/ready/tasks", "common_property_manager_id", "hand_in",
                                   "ready");
            place.tasks().task_by_path("ready/hand_in")->activate();
        }
        if (farm_open) game->enable_farm(kLocation);
        else game->disable_farm(kLocation);
        town_->reopen_farm_shop();
        town_->refresh();
        step(2);
        EXPECT_EQ(top_name(), farm_open ? "shop_screen_farm" : "town_screen");
        EXPECT_EQ(game->location().in_shop, farm_open);
        system().pop_all_screens();
        step();
        town_.reset();
    }
}

TEST_F(TownScreenTest, TheBouquetsScreenClosedOpensTheFarmShop) {
    open_town();
    day_farm().inventory_manager().add(
        boost::make_shared<items_test::CountingItem>("pear", "product", std::string(), true, 4));
    day_farm().set_new_day_flag(true);
    town_->set_day_finished(true);
    town_->refresh();
    step(2);
    auto* bouquets = dynamic_cast<sun_vale::BouquetsScreen*>(system().top_screen());
    ASSERT_NE(bouquets, nullptr);
    EXPECT_TRUE(town_->day_finished()) << "the flow goes on once the bouquets screen closes";
    bouquets->on_escape();
    step(40);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    EXPECT_NE(town_->farm_shop_screen(), nullptr);
}

TEST_F(TownScreenTest, AFarmThatSendsThePlayerToTownOpensNothingAndClosesTheShop) {
    open_town();
    EXPECT_TRUE(town_->farm_shop_button().is_enabled());
    game->farm(kLocation)->set_need_to_go_town(true);
    town_->set_day_finished(true);
    town_->refresh();
    step(2);
    EXPECT_EQ(top_name(), "town_screen");
    EXPECT_FALSE(game->is_farm_enabled(kLocation));
    EXPECT_FALSE(town_->farm_shop_button().is_enabled());
    EXPECT_FALSE(game->farm(kLocation)->need_to_go_town());
}

TEST_F(TownScreenTest, EscapeOpensTheMenuAtTheNextStep) {
    open_town();
    town_->on_escape();
    EXPECT_EQ(town_->menu_screen(), nullptr) << "not at once";
    step(2);
    ASSERT_NE(town_->menu_screen(), nullptr);
    EXPECT_EQ(top_name(), town_->menu_screen()->name());
}

TEST_F(TownScreenTest, TheGoToFarmHintRunsUntilDayFourteen) {
    open_town();
    town_->set_hint_timer(0.055f);
    step(10);
    EXPECT_TRUE(game->have_tutorial_key("go_to_farm_tutor"));
    EXPECT_GT(town_->hint_timer(), sun_vale::TownScreen::kHintSeconds - 1.0f) << "restarted after it ran out";

    game->reset_tutorial_key("go_to_farm_tutor");
    for (int day = game->day(); day < 15; ++day) game->next_day();
    town_->set_hint_timer(0.055f);
    step(10);
    EXPECT_FALSE(game->have_tutorial_key("go_to_farm_tutor")) << "never from day 15";
}

TEST_F(TownScreenTest, TheRewardScreenClosesOnEscapeAndEnter) {
    for (int way = 0; way < 2; ++way) {
        auto result = std::make_unique<sun_vale::ResultScreen>(*session, std::vector<std::string>{"ring"}, 5,
                                                               "data/game/towns/hidden_items/location_1/big_items");
        system().push_modal_screen(result.get());
        step(30);
        ASSERT_EQ(top_name(), "result_screen");
        if (way == 0) result->on_escape();
        if (way == 1) result->on_enter();
        step(40);
        EXPECT_NE(top_name(), "result_screen") << "way " << way;
    }
}

}  // namespace
}  // namespace farm_screens_test
