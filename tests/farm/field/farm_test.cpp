// The farm: a new farm, its script-action handler, its location settings, ridge groups, perk
// ridges, obstacles and the products it can grow.
#include "farm/field/farm.h"

#include <gtest/gtest.h>

#include "farm/field/farm_fixtures.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/pests/helper.h"
#include "farm/plants/water.h"
#include "farm/rules/game_bonuses.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"

using farm_field_test::FarmTest;

namespace {

// Goes through the game's dispatcher rather than calling the farm, so a test sees the action only
// if the farm's handler is registered there.
void send_farm_action(sun_vale::Game& game, const std::string& name) {
    game.action_dispatcher().dispatch(
        quill::kestrel_game::logic::ActionMessage(quill::kestrel_game::logic::Action(name)));
}

// Names come back in entry order, and the tests compare that order as well as the names. The
// entries are asked for afresh on each call, so a rebuilt set shows at once.
std::vector<std::string> obstacle_names(sun_vale::Farm& farm) {
    std::vector<std::string> names;
    for (const auto& entry : farm.obstacle_entries()) names.push_back(entry->obstacle->name());
    return names;
}

// The helper's call clock, in milliseconds, set by the test.
std::int64_t helper_call_test_ms = 0;

// A plain function, so that its address can be handed to StopwatchClock; time moves only when a
// test changes the variable, and no test has to wait.
std::int64_t helper_call_test_now() { return helper_call_test_ms; }

}  // namespace

// The clock reads 5000 when the helper is made. The call at 6000 comes exactly 1000 ms later and
// is ignored. At 6001 the helper can whistle, which also proves that the ignored call did not
// restart the stopwatch, or only 1 ms would have passed. The call at 6001 counts, the one at 7001
// is again exactly a second later, and 7002 is late enough.
TEST_F(FarmTest, TheHelperComesOnlyAfterASecondWithoutACall) {
    sun_vale::Farm& f = farm();
    f.call_helper();  // no helper: nothing
    helper_call_test_ms = 5000;
    const auto helper = boost::make_shared<sun_vale::Helper>(sun_vale::StopwatchClock{&helper_call_test_now, 1000});
    game_->set_helper(helper);
    helper_call_test_ms += 1000;
    f.call_helper();
    helper_call_test_ms += 1;
    EXPECT_TRUE(helper->can_whistle()) << "a second exactly is not more than one: that call did nothing";
    f.call_helper();
    EXPECT_FALSE(helper->can_whistle()) << "called: the stopwatch starts again";
    helper_call_test_ms += 1000;
    f.call_helper();
    helper_call_test_ms += 1;
    EXPECT_TRUE(helper->can_whistle());
}

// Everything the farm reads from the documents is written before farm() is called, since the
// expectations are about the values it starts with.
TEST_F(FarmTest, ANewFarmStartsItsFirstDayReady) {
    quill::kestrel::KestrelPropertyHolder bugs("root/bugs", "bugs");
    // Reading with a default stores that default when the property is missing, so this line is
    // what gives the farm its combo time of 4.5.
    bugs.get_string("combo_time", "4.5");
    storage_levels(kLocation, "water_storage", 2, 10);
    storage_levels(kLocation, "product_storage", 2, 12);
    storage_levels(kLocation, "well", 1, 4);
    sun_vale::Farm& f = farm();
    EXPECT_EQ(f.weather(), 0);
    EXPECT_TRUE(f.weather_chosen());
    EXPECT_EQ(f.water_storage().level(), 1);
    EXPECT_EQ(f.product_storage().level(), 1);
    EXPECT_EQ(f.well().level(), 0);
    EXPECT_EQ(f.water_capacity(), 10);
    EXPECT_TRUE(f.inventory_manager().inventory("product"));
    EXPECT_TRUE(f.inventory_manager().inventory("bug_item"));
    EXPECT_FLOAT_EQ(f.combo_time(), 4.5f);
    EXPECT_FLOAT_EQ(f.combo_time_left(), f.combo_time());
    EXPECT_EQ(f.bouquet_targets_count(), 4);
    EXPECT_FLOAT_EQ(f.bug_stun_time(false), 1.0f);
}

// The handler must tell actions apart: "set_mark" travels the same road and changes neither the
// clock nor the finished day, while "brake_day_loop" resets both.
TEST_F(FarmTest, BrakeDayLoopZeroesTheClockAndOtherActionsLeaveIt) {
    sun_vale::Farm& f = farm();
    f.set_time_left(30.0f);
    f.finish_day();
    // Set again after finish_day(), so that the 30 seconds checked below do not depend on what
    // finishing a day does to the clock.
    f.set_time_left(30.0f);
    send_farm_action(*game_, "set_mark");
    EXPECT_FLOAT_EQ(f.time_left(), 30.0f);
    EXPECT_TRUE(f.day_finished());
    send_farm_action(*game_, "brake_day_loop");
    EXPECT_FLOAT_EQ(f.time_left(), 0.0f);
    EXPECT_FALSE(f.day_finished());
}

// The count is taken with the first farm in place. Replacing it adds the new farm's handler and
// must take away the old one's, so the number stays the same; a handler left behind would make it
// one higher and would still be called for a farm that is gone.
TEST_F(FarmTest, AFarmReplacedWhileItsGameLivesHearsNoMoreActions) {
    farm();
    const quill::kestrel_game::logic::ActionId custom("custom_action");
    const std::size_t handlers = game_->action_dispatcher().handler_count(custom);
    game_->put_farm(kLocation, boost::make_shared<sun_vale::Farm>(*game_));
    EXPECT_EQ(game_->action_dispatcher().handler_count(custom), handlers) << "the old farm's handler went with it";
    // The action still has to reach the new farm, so an equal count cannot come from both handlers
    // being lost.
    send_farm_action(*game_, "brake_day_loop");
    EXPECT_FLOAT_EQ(game_->farm(kLocation)->time_left(), 0.0f);
}

TEST_F(FarmTest, AFarmHeldPastItsGameGoesWithoutReachingIt) {
    boost::shared_ptr<sun_vale::Farm> kept = game_->farm(kLocation);
    // The game goes first while the test still holds the farm. The farm's pointer to the game has
    // to be null from here on, because the farm's own destruction comes later and must not follow
    // it.
    game_.reset();
    EXPECT_EQ(kept->game(), nullptr);
    // Its handler, its pests' listener and its decorations would reach the game that went (the
    // sanitizer's report).
    kept.reset();
}

// A min_time decides which settings count. Without it the day is fixed: time 120 gives 120 for
// both ends and no increment, and max_time 200 is ignored. With it the range 60 to 90 applies, the
// first day takes the shortest length, and a time of 120 beside it changes nothing.
TEST_F(FarmTest, DaySettingsOfTheFarmNode) {
    struct Case {
        const char* attributes;
        float min, max, inc, first;
    };
    const Case cases[] = {
        {"time=\"120\" max_time=\"200\"", 120, 120, 0, 120},
        {"time=\"120\" min_time=\"60\" max_time=\"90\" inc_time=\"10\"", 60, 90, 10, 60},
        {"min_time=\"60\" max_time=\"90\" inc_time=\"10\"", 60, 90, 10, 60},
    };
    for (const Case& c : cases) {
        farm_node(c.attributes);
        // Built directly instead of through farm(), so that each case gets a new farm that reads
        // the node just written.
        sun_vale::Farm f(*game_, kLocation);
        SCOPED_TRACE(c.attributes);
        EXPECT_FLOAT_EQ(f.min_time(), c.min);
        EXPECT_FLOAT_EQ(f.max_time(), c.max);
        EXPECT_FLOAT_EQ(f.inc_time(), c.inc);
        EXPECT_FLOAT_EQ(f.total_time(), c.first);
        EXPECT_FLOAT_EQ(f.time_left(), c.first);
    }
}

// The first prepare_day() keeps the 60 the farm was built with, and the increment applies from the
// second call on: 60, 70, 80, 90. The fifth call would give 100 and is held at 90.
TEST_F(FarmTest, DaysGrowByTheIncrementUpToTheLongest) {
    farm_node("min_time=\"60\" max_time=\"90\" inc_time=\"10\"");
    sun_vale::Farm& f = farm();
    std::vector<float> days{f.time_left()};
    for (int i = 0; i < 5; ++i) {
        f.prepare_day();
        days.push_back(f.time_left());
    }
    EXPECT_EQ(days, (std::vector<float>{60, 60, 70, 80, 90, 90}));
}

// Blanks round a name go, an empty name between two separators stays as an entry, and the
// separator at the end adds none. Only the buy_vegetation_set node is read; its sibling's "x" does
// not appear.
TEST_F(FarmTest, TheShopListIsSplitAndTrimmed) {
    farm_node("time=\"60\"", "<buy_vegetation_set vegetations=\"rose; tulip;;lily;\"/><other vegetations=\"x\"/>");
    const std::list<std::string> expected{"rose", "tulip", "", "lily"};
    EXPECT_EQ(farm().buy_vegetation_set(), expected);
}

// The two groups differ in their defaults: at-start ridges exist even without a node, at (0, 0)
// and 50 by 50, while the ridge for sale is asked for by its count and takes its place from its
// node.
TEST_F(FarmTest, RidgeGroupsOfTheLocation) {
    location_ridge("not_installed", 1, "300; 300");
    set(ridges_node("not_installed"), "ridges_count", "1");
    sun_vale::Farm& f = farm();
    ASSERT_EQ(f.ridges().size(), 3u) << "three at-start ridges without a group node";
    for (const auto& ridge : f.ridges()) {
        EXPECT_TRUE(ridge->is_installed());
        EXPECT_EQ(ridge->position(), sun_vale::Ridge::Point(0, 0));
        EXPECT_EQ(ridge->dimensions(), sun_vale::Ridge::Dimensions(50, 50));
    }
    EXPECT_EQ(f.ridges().front()->name(), ridges_node("at_start") + "/ridge_1");
    ASSERT_EQ(f.not_installed_ridges().size(), 1u);
    EXPECT_FALSE(f.not_installed_ridges().front()->is_installed());
    EXPECT_EQ(f.not_installed_ridges().front()->position(), sun_vale::Ridge::Point(300, 300));
    // The point lies 10 inside the ridge's corner at (300, 300), so the cell would be blocked if a
    // ridge that is not installed were put on the grid.
    const auto cell = f.grid_map().cell_of({310, 310});
    EXPECT_TRUE(f.grid_map().is_free(cell.column, cell.row)) << "a ridge for sale blocks nothing";
}

TEST_F(FarmTest, PerkRidgesFillUpToThePerkTotalInListOrder) {
    set(ridges_node("install_for_perk_ridges"), "ridges_count", "3");
    sun_vale::Farm& f = farm();
    EXPECT_EQ(f.installed_perk_ridges_count(), 0);
    // Installing the second ridge by hand leaves a gap before it, which shows that the filling
    // starts from the front of the list and counts ridges that are already installed.
    auto second = *std::next(f.perk_ridges().begin());
    second->set_installed(true);
    game_->bonuses()->add_count_ridges = 2;
    // The total is 2 and one ridge is installed, so one more is due: the first in the list. The
    // third stays out.
    f.install_perk_ridges();
    std::vector<bool> installed;
    for (const auto& ridge : f.perk_ridges()) installed.push_back(ridge->is_installed());
    EXPECT_EQ(installed, (std::vector<bool>{true, true, false}));
    // Three at-start ridges and the one the call installed. Setting the flag by hand did not add
    // the second ridge to this list.
    EXPECT_EQ(f.ridges().size(), 4u);
    game_->bonuses()->add_count_ridges = 0;
    f.install_perk_ridges();
    EXPECT_EQ(f.installed_perk_ridges_count(), 2) << "a shrinking total takes nothing back";
}

// Nodes are numbered from 1 but default names and entries from 0, so the node "obstacle.2"
// describes "obstacle_1" at index 1.
TEST_F(FarmTest, PropertyObstaclesFollowTheirCount) {
    const std::string node = std::string("root/locations/") + kLocation + "/obstacles";
    set_location(node, "obstacles_count", "2");
    set_location(node + "/obstacle.2", "position", "240; 150");
    sun_vale::Farm& f = farm();
    EXPECT_EQ(obstacle_names(f), (std::vector<std::string>{"obstacle_0", "obstacle_1"}));
    EXPECT_EQ(f.obstacle_entries()[1]->obstacle->position(), sun_vale::Obstacle::Point(240, 150));
    // The grid is brought up to date with the obstacles before it is asked; (250, 160) lies 10
    // inside the corner at (240, 150).
    f.grid_map().sync();
    const auto cell = f.grid_map().cell_of({250, 160});
    EXPECT_FALSE(f.grid_map().is_free(cell.column, cell.row));

    set_location(node, "obstacles_count", "3");
    // The new name comes after the count has already rebuilt the obstacles, so they keep their
    // default names. It shows only when the next change of the count builds them again.
    set_location(node + "/obstacle.1", "name", "pond");
    EXPECT_EQ(obstacle_names(f), (std::vector<std::string>{"obstacle_0", "obstacle_1", "obstacle_2"}));
    set_location(node, "obstacles_count", "1");
    EXPECT_EQ(obstacle_names(f), (std::vector<std::string>{"pond"}));
    set_location(node, "obstacles_count", "-4");
    EXPECT_TRUE(f.obstacle_entries().empty()) << "a negative count builds nothing";
}

// Only a tag that ends in its dot is read, so the one ending in "x" is passed over. Loading binds
// names to obstacles, and it puts an obstacle on the farm only in place of one that already
// stands.
TEST_F(FarmTest, DynamicObstaclesBindTheirNamesAndPlaceOnlyWhatStands) {
    farm_node("time=\"60\"",
              "<dynamic_obstacles>"
              "<dynamic_obstacle. name=\"gate\" position=\"100 200\" dimensions=\"48 30\"/>"
              "<dynamic_obstacle.x name=\"ignored\" position=\"1; 1\" dimensions=\"1; 1\"/>"
              "</dynamic_obstacles>");
    sun_vale::Farm& f = farm();
    f.load_dynamic_obstacles();
    ASSERT_EQ(f.named_obstacles().count("gate"), 1u);
    EXPECT_EQ(f.named_obstacles().count("ignored"), 0u);
    EXPECT_TRUE(f.obstacles().empty()) << "nothing stood under the name";
    const auto gate = f.named_obstacles().at("gate");
    EXPECT_EQ(gate->position(), sun_vale::Obstacle::Point(100, 200)) << "blank-separated numbers";
    EXPECT_EQ(gate->dimensions(), sun_vale::Obstacle::Dimensions(48, 30));

    // With "gate" standing, the second load has something to replace. Its removed attribute gives
    // the name that is bound from then on, and the old name goes.
    f.place_obstacle("gate", {0, 0});
    ASSERT_EQ(f.obstacles().size(), 1u);
    farm_node("time=\"60\"",
              "<dynamic_obstacles><dynamic_obstacle. name=\"gate\" removed=\"open_gate\" "
              "position=\"100; 200\" dimensions=\"48; 30\"/></dynamic_obstacles>");
    f.load_dynamic_obstacles();
    EXPECT_EQ(f.named_obstacles().count("gate"), 0u);
    ASSERT_EQ(f.named_obstacles().count("open_gate"), 1u);
    ASSERT_EQ(f.obstacles().size(), 1u);
    // The very same object must be in both collections; otherwise removing by name would miss the
    // obstacle that stands.
    EXPECT_EQ(f.obstacles().front(), f.named_obstacles().at("open_gate"));
    EXPECT_TRUE(f.remove_obstacle("open_gate"));
    EXPECT_FALSE(f.remove_obstacle("open_gate"));
}

// The search starts from the plants on sale and follows their upgrades: rose leads to tulip and
// lily, and tulip back to rose. Lily is reached, but its functions lack "producing", so "pollen"
// stays out.
TEST_F(FarmTest, ProductsOfThePlantsFollowTheirUpgrades) {
    const auto plant = [](const std::string& type, const std::string& functions, const std::string& upgrades,
                          std::vector<std::string> products) {
        const std::string node = "root/vegetations/" + type;
        // Rose is left without the property altogether, and its "petal" is still expected: a
        // missing list of functions counts as producing.
        if (!functions.empty()) set(node, "functions", functions);
        set(node, "upgrade_to_vegetation", upgrades);
        set(node + "/products", "available_products", std::to_string(products.size()));
        for (std::size_t i = 0; i < products.size(); ++i)
            set(node + "/products/product_" + std::to_string(i + 1), "product", products[i]);
    };
    plant("rose", "", "tulip; lily", {"petal"});
    plant("tulip", "normal; producing", "rose", {"bulb", "seed"});
    plant("lily", "normal", "", {"pollen"});
    farm_node("time=\"60\"", "<buy_vegetation_set vegetations=\"rose\"/>");
    EXPECT_EQ(farm().obtainable_products(), (std::set<std::string>{"bulb", "petal", "seed"}))
        << "a loop of upgrades ends; a plant without the producing function gives nothing";
    farm().clear_buyable_vegetations();
    EXPECT_TRUE(farm().obtainable_products().empty());
}

TEST_F(FarmTest, FieldServicesAskThePlantsOnInstalledRidges) {
    set("root/common/locations/location_1/common_prop", "bug_stun_time_helper", "2");
    sun_vale::Farm& f = farm();
    auto rose = boost::make_shared<farm_field_test::TestPlant>("rose");
    rose->points = 5;
    rose->takes_water = true;
    rose->free_slot = 2;
    f.ridges().front()->set_vegetation(rose);
    // The increase is added to the plant's points: 5 + 2 = 7. Back at 0 the quality would be 5
    // again, but the best value never falls.
    f.set_quality_increse(2);
    EXPECT_EQ(f.quality(), 7);
    EXPECT_EQ(f.update_best_quality(), 7);
    f.set_quality_increse(0);
    EXPECT_EQ(f.update_best_quality(), 7) << "the best stays";
    EXPECT_TRUE(f.offer_to_vegetations(2.0f));
    EXPECT_FLOAT_EQ(rose->offered, 2.0f) << "plants take whole units";
    f.new_product_on_all_plants();
    // The product goes to the slot the plant reports as free, here 2.
    EXPECT_EQ(rose->added_products, (std::vector<std::string>{"@2"}));
    EXPECT_EQ(f.planted_ridges_count(), 1);

    EXPECT_EQ(f.decoration_level(""), -1);
    EXPECT_EQ(f.decoration_level("fence"), -1);
    game_->bonuses()->add_count_bouquets = 2;
    f.set_bouquet_targets_base(3);
    EXPECT_EQ(f.bouquet_targets_count(), 5);
    game_->bonuses()->percent_helper_stun_time_add = 0.5f;
    // The helper's base time of 2 grows by the bonus share of 0.5: 2 * 1.5 = 3.
    EXPECT_FLOAT_EQ(f.bug_stun_time(true), 3.0f);
}

// Water is low only while the stock is below both the day's demand and the capacity. With 3 held
// the demand of 4 is still not met, but the full storage ends the warning.
TEST_F(FarmTest, StorageWarningsWeighTheStockAgainstThePlantedRidges) {
    farm_node("time=\"60\"");
    storage_levels(kLocation, "water_storage", 1, 3);
    storage_levels(kLocation, "product_storage", 1, 5);
    sun_vale::Farm& f = farm();
    ASSERT_EQ(f.ridges().size(), 3u);
    const float thirst[] = {40.0f, 25.0f, 0.0f};  // 60 s over them: 1.5 and 2.4 give 2 each; 0 asks nothing
    auto ridge = f.ridges().begin();
    for (float seconds : thirst) {
        auto plant = boost::make_shared<farm_field_test::TestPlant>("rose");
        plant->thirst_seconds = seconds;
        (*ridge++)->set_vegetation(plant);
    }
    const auto add_water = [this] { game_->add_to_inventory(boost::make_shared<sun_vale::Water>(kLocation)); };

    EXPECT_TRUE(game_->low_water()) << "none held";
    add_water();
    add_water();
    EXPECT_TRUE(game_->low_water()) << "2 below the demand of 4 and the capacity of 3";
    f.set_buy_water_enabled(false);
    EXPECT_FALSE(game_->low_water()) << "no water for sale";
    f.set_buy_water_enabled(true);
    add_water();
    EXPECT_FALSE(game_->low_water()) << "the storage is full";

    // Five free places are fewer than the 6 that three planted ridges ask for, so an empty storage
    // is an exception of its own and not a result of the sum.
    EXPECT_FALSE(game_->low_storage()) << "nothing held";
    game_->add_to_inventory(boost::make_shared<items_test::CountingItem>("shell", "bug_item", "", true));
    EXPECT_TRUE(game_->low_storage()) << "room for 4, fewer than two for each of 3 planted ridges";
    // The stock is unchanged; without planted ridges the room needed drops to 0, and the 4 free
    // places are enough.
    for (const auto& planted : f.ridges()) planted->remove_vegetation();
    EXPECT_FALSE(game_->low_storage()) << "nothing planted";
}
