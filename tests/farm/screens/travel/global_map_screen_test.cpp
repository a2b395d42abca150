// The global map: its towns in the scripts, the first show entering the auto-start town, the stack
// rebuilt from the game's place flags, a pending load, town buttons paired with their own
// location, a town click, the way to the farm and back out of the town.
#include <gtest/gtest.h>

#include "../farm_day_screens_fixtures.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/field/farm.h"
#include "farm/rules/change_value_effect.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/travel/global_map_screen.h"
#include "farm/screens/travel/town_screen.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/script/script_host.h"

namespace farm_screens_test {
namespace {

// Runs the map screen over a real game and reads the outcome from the names on the screen stack,
// bottom first. Each test sets the game's place flags, towns or auto-start name before open_map,
// because the map acts on them when it is shown. The map belongs to the fixture and the stack
// holds only a plain pointer to it, so it must leave the stack before it is deleted. Pushes and
// pops are followed by steps before their result is checked.
class GlobalMapScreenTest : public FarmDayScreensTest {
protected:
    GlobalMapScreenTest() {
        // "location_10" sorts before "location_2": each button must still go with its own name.
        scratch_.put("xml/init_locations.xml",
                     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                     "  <location. name=\"location_1\"/>\n  <location. name=\"location_2\"/>\n"
                     "  <location. name=\"location_10\"/>\n</root>\n");
        // The names are reset after the file is written, so that the three towns above are the
        // ones in use.
        sun_vale::utils::reset_location_names();
        // With no farm flag and no auto-start town, a test that sets nothing else begins on the
        // map alone.
        game->leave_farm();
        game->set_auto_start_location("");
    }
    ~GlobalMapScreenTest() override {
        // The pop and the step come before the reset, since the stack must not keep a pointer to a
        // deleted map.
        system().pop_all_screens();
        step();
        map.reset();
        sun_vale::utils::reset_location_names();
        sun_vale::SVResourceManager::release_instance();
        sun_vale::thread_resources::release_instance();
    }
    void open_map() {
        map = std::make_unique<sun_vale::GlobalMapScreen>(*session);
        system().push_screen(map.get());
        step(2);
    }
    std::string stack_names() {
        std::string names;
        for (const auto* screen : system().stack()) {
            if (!names.empty()) names += " ";
            names += screen->name();
        }
        return names;
    }
    quill::kestrel::ImagePushButton& button(const std::string& location) {
        for (const auto& town : map->towns())
            if (town->location == location) return *town->button;
        // The function returns a reference, so an unknown town has to throw: there is no button to
        // refer to.
        throw std::runtime_error("no button for " + location);
    }

    std::unique_ptr<sun_vale::GlobalMapScreen> map;
};

TEST_F(GlobalMapScreenTest, TheScriptsCountTheTownsAndFindTheirCentres) {
    quill::sun_vale::script_init();
    open_map();
    ASSERT_EQ(map->towns_count(), 3);
    map->towns()[0]->button->set_position({10, 20});
    map->towns()[0]->button->set_dimensions({30, 41});
    // The centre is the position plus half the size in whole numbers: 10 + 30 / 2 = 25 and 20 + 41
    // / 2 = 40, the odd half pixel being dropped.
    EXPECT_EQ(map->town_center_position(0), (quill::math::Point2<int>(25, 40)));
    // With three towns the valid indices are 0 to 2, so -1 and 3 lie just outside on either side
    // and give the zero point.
    for (int outside : {-1, 3}) EXPECT_EQ(map->town_center_position(outside), (quill::math::Point2<int>(0, 0)));
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "return g_global_map:towns_count() == 3 and g_global_map:town_center_position(0):x() == 25 "
        "and g_global_map:town_center_position(3):y() == 0"));
    // The map is taken off the stack and deleted while the scripts still run, so that the script
    // below can see its global become nil.
    system().pop_all_screens();
    step();
    map.reset();
    EXPECT_TRUE(quill::sun_vale::script_run_text("return g_global_map == nil")) << "no pointer to a gone map";
    quill::sun_vale::script_close();
}

TEST_F(GlobalMapScreenTest, TheFirstShowEntersTheAutoStartTownAndLeavingItStaysOnTheMap) {
    game->set_auto_start_location("location_2");
    open_map();
    EXPECT_EQ(stack_names(), "global_map_screen town_screen");
    EXPECT_EQ(game->current_location(), "location_2");
    EXPECT_TRUE(game->location().in_town);
    // The name is used up by the first show. If it stayed, the show after leaving the town would
    // enter location_2 again.
    EXPECT_EQ(game->auto_start_location(), "");

    map->town_screen()->leave_to_global_map();
    step(2);
    EXPECT_EQ(stack_names(), "global_map_screen") << "the town is left for good";
    EXPECT_FALSE(game->location().in_town);
    // Leaving clears the in_town flag but not the current location, so the two must not be taken
    // for one state.
    EXPECT_EQ(game->current_location(), "location_2");
    EXPECT_EQ(map->town_screen(), nullptr) << "the popped town screen is deleted at the next show";
}

TEST_F(GlobalMapScreenTest, APendingLoadStopsTheShowBeforeTheStackChanges) {
    game->set_auto_start_location("location_1");
    session->set_pending_adventure_slot(1);
    open_map();
    EXPECT_EQ(stack_names(), "global_map_screen");
    EXPECT_TRUE(game->location().in_town) << "the auto-start town is still entered";
    EXPECT_EQ(game->auto_start_location(), "");
    // The slot goes back to -1 so that no load is still pending when the fixture is torn down.
    session->set_pending_adventure_slot(-1);
}

TEST_F(GlobalMapScreenTest, TheStackIsRebuiltFromThePlaceFlags) {
    game->enter_town();
    game->enter_farm();
    open_map();
    EXPECT_EQ(stack_names(), "global_map_screen town_screen game_screen");
    ASSERT_NE(map->town_screen(), nullptr);
    EXPECT_TRUE(map->town_screen()->day_finished()) << "the town runs the end of the day later";

    // The same map object is shown a second time with other flags. enter_town still holds from
    // above, and the shop flag takes the place of the farm flag.
    system().pop_all_screens();
    step();
    game->leave_farm();
    game->set_in_shop(true);
    system().push_screen(map.get());
    step(2);
    EXPECT_EQ(stack_names(), "global_map_screen town_screen") << "in the farm shop: only the town";
    EXPECT_TRUE(map->town_screen()->day_finished());
}

TEST_F(GlobalMapScreenTest, OnlyEnabledTownsHaveALiveButton) {
    game->disable_town(kLocation);
    game->enable_town("location_10");
    open_map();
    EXPECT_TRUE(button("location_10").is_enabled());
    EXPECT_FALSE(button("location_2").is_enabled());
    EXPECT_FALSE(button("location_1").is_enabled());
    // In byte order "location_1" comes first, then "location_10", then "location_2", because '1'
    // is less than '2'. The file lists them in another order, so an index into one is not an index
    // into the other.
    EXPECT_EQ(map->towns()[1]->location, "location_10") << "buttons in the names' byte order";
}

TEST_F(GlobalMapScreenTest, ATownClickEntersItAndTheTownGoesOnToTheFarm) {
    game->set_location("location_2");
    // The 40 coins belong to the town about to be entered, while the game stands in location_2.
    // The money effect must start from 40 after the switch, or the player would see a gain that
    // never happened.
    game->change_location_money(40, kLocation);
    open_map();
    map->on_town_clicked(kLocation);
    step(2);
    EXPECT_EQ(stack_names(), "global_map_screen town_screen");
    EXPECT_EQ(game->current_location(), kLocation);
    EXPECT_TRUE(game->location().in_town);
    EXPECT_EQ(game->money_change_effect().previous(), 40) << "no flying text for money already held";

    const int day = game->day();
    map->go_to_farm();
    step(2);
    EXPECT_EQ(stack_names(), "global_map_screen town_screen game_screen");
    EXPECT_TRUE(game->location().in_farm);
    EXPECT_EQ(game->day(), day + 1);
    // The farm screen leaves the stack, and a step passes, before the map is told to release it.
    system().pop_screen();
    step();
    map->release_farm_screen();
    EXPECT_EQ(map->game_screen(), nullptr);
}

TEST_F(GlobalMapScreenTest, EachDayThroughTheTownIsPreparedOnceSoTheDaysGrowByOneStep) {
    // Days of 60 s growing by 10 s up to 90 s: they last 60, 60, 70 ...
    farm_node("min_time=\"60\" max_time=\"90\" inc_time=\"10\"");
    // The farm is made after its node is written, so that it is built with these day lengths in
    // place.
    game->put_farm(kLocation, boost::make_shared<sun_vale::Farm>(*game, kLocation));
    const boost::shared_ptr<sun_vale::Farm> farm = game->current_farm();
    open_map();
    map->on_town_clicked(kLocation);
    step(2);
    // One preparation adds 10 s at most. Preparing a day twice on the way through the town would
    // move the length two steps at once, and the third value would no longer be 70.
    for (const float expected : {60.0f, 60.0f, 70.0f}) {
        map->go_to_farm();
        step(2);
        ASSERT_EQ(top_name(), "game_screen");
        EXPECT_NEAR(farm->time_left(), expected, 0.05f) << "two steps of the day ran";
        // The day runs out; the game screen ends it and prepares the next.
        farm->set_time_left(0.0f);
        step(2);
        ASSERT_EQ(top_name(), "continue_day_screen");
        // The first pop removes continue_day_screen and the second the game screen. With the farm
        // flag cleared as well, the next round starts from the town again.
        system().pop_screen();
        system().pop_screen();
        game->leave_farm();
        step(2);
    }
}

}  // namespace
}  // namespace farm_screens_test
