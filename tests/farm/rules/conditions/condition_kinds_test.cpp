// The condition kinds that read the field: plants on ridges, the ridge at a position, lost
// plants since a baseline, thirsty and dying plants, water, storage levels and the helper.
#include "farm/rules/conditions/condition_kinds.h"

#include <gtest/gtest.h>

#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/item_creator.h"
#include "farm/plants/water.h"
#include "farm/shop/change_capacity_obj.h"
#include "farm/towns/town.h"

namespace {

namespace c = sun_vale::conditions;
using farm_field_test::TestPlant;

// A plant that dies when the test says so.
class MortalPlant : public TestPlant {
public:
    using TestPlant::TestPlant;
    // Replaces the plant's own rule with the flag, so a test decides the moment of death.
    bool is_dead() const override { return dead; }
    bool dead = false;
};

// Tests put plants on the ridges and keep shared pointers to them, so they can change a plant's
// state while it stands in the field.
class ConditionKindsTest : public farm_field_test::FarmTest {
protected:
    ConditionKindsTest() {
        // An empty player, so sounds of the game's events go nowhere.
        game_->events().set_sound_player([](const std::string&) {});
    }
    // The current location's farm (read from the documents as they stand now) and town.
    void ready() {
        farm().set_time_left(100.0f);
        game_->current_town();
    }
    // The plants of the names on the first ridges, in order.
    std::vector<boost::shared_ptr<MortalPlant>> plant(const std::vector<std::string>& names) {
        // Starts at the first ridge on each call and does not check for the end, so there must be
        // no more names than ridges, of which the field has three.
        std::vector<boost::shared_ptr<MortalPlant>> plants;
        auto ridge = farm().ridges().begin();
        for (const std::string& name : names) {
            plants.push_back(boost::make_shared<MortalPlant>(name));
            (*ridge++)->set_vegetation(plants.back());
        }
        return plants;
    }
    // Every planted plant dies in the next field step.
    void lose_plants(const std::vector<std::string>& names) {
        for (const auto& p : plant(names)) p->dead = true;
        // Setting the flag alone counts nothing: the field step finds the dead plants and adds
        // them to the killed ones.
        farm().field_step(0.1f);
    }
};

TEST_F(ConditionKindsTest, PlantCountsOverTheRidges) {
    ready();
    ASSERT_EQ(farm().ridges().size(), 3u);
    plant({"rose", "rose", "tulip"});
    struct Case {
        const char* what;
        bool result;
        bool expected;
    };
    // The results are computed while the table is built, so the planting has to come before it.
    // "rose;rose" counts the two roses twice and reaches 4; "lily; rose" holds for 2 with no lily
    // planted, as the two roses are enough. Ridges 10 and -1 lie outside the three and count as
    // planted.
    const Case cases[] = {
        {"count from list rose;tulip 3", c::have_vegetations_count_from_list("rose; tulip", 3, *game_), true},
        {"count from list rose;rose 4 (counted per occurrence)",
         c::have_vegetations_count_from_list("rose;rose", 4, *game_), true},
        {"count from list, empty names, 0", c::have_vegetations_count_from_list("", 0, *game_), false},
        {"count from list lily 1", c::have_vegetations_count_from_list("lily", 1, *game_), false},
        {"not all from list, empty names", c::have_not_vegetations_all_from_list("", 1, *game_), true},
        {"not all from list rose 2", c::have_not_vegetations_all_from_list("tulip; rose", 2, *game_), false},
        {"not all from list tulip;lily 2", c::have_not_vegetations_all_from_list("tulip;lily", 2, *game_), true},
        {"all from list rose 2", c::have_vegetations_all_from_list("lily; rose", 2, *game_), true},
        {"vegetations rose 3", c::have_vegetations("rose", 3, *game_), false},
        {"vegetations lily 0", c::have_vegetations("lily", 0, *game_), true},
        {"not vegetations rose 3", c::have_not_vegetations("rose", 3, *game_), true},
        {"ridge 0", c::ridge_has_vegetation("location_1", 0, *game_), true},
        {"ridge 10, past the last", c::ridge_has_vegetation("location_1", 10, *game_), true},
        {"ridge -1", c::ridge_has_vegetation("location_1", -1, *game_), true},
        {"no ridge 10", c::ridge_has_not_vegetation("location_1", 10, *game_), false},
        {"ridge of a location without farm", c::ridge_has_vegetation("location_5", 10, *game_), false},
        {"no vegetations of a location without farm", c::have_not_vegetations("rose", 1, *game_), false},
    };
    for (const Case& test : cases) EXPECT_EQ(test.result, test.expected) << test.what;
    // 2 roses + 1 tulip + 0 lilies + 2 roses again = 5.
    EXPECT_EQ(sun_vale::count_planted_from_list("rose; tulip; lily; rose", *game_), 5);
    // Both ridge kinds must turn over once the first ridge is empty.
    farm().ridges().front()->remove_vegetation();
    EXPECT_FALSE(c::ridge_has_vegetation("location_1", 0, *game_));
    EXPECT_TRUE(c::ridge_has_not_vegetation("location_1", 0, *game_));
}

TEST_F(ConditionKindsTest, LostPlantsCountFromTheFirstTest) {
    ready();
    lose_plants({"rose", "rose", "tulip"});
    ASSERT_EQ(farm().killed_vegetations(), 3);
    // The first test with an id stores the current total, so losses from before it never count.
    EXPECT_FALSE(c::killed_vegs_counts("k", 2, *game_)) << "the baseline is 3";
    lose_plants({"rose"});
    // 4 - 3 = 1, one short of the 2 asked for.
    EXPECT_FALSE(c::killed_vegs_counts("k", 2, *game_));
    lose_plants({"rose"});
    EXPECT_TRUE(c::killed_vegs_counts("k", 2, *game_)) << "five lost";
    // Later tests leave the baseline alone; if it moved along, 5 - 3 could never build up to 2.
    EXPECT_EQ(game_->current_town()->killed_vegetations_baselines().at("k"), 3);
    // An empty id holds whatever the count.
    EXPECT_TRUE(c::killed_vegs_counts("", 99, *game_));
}

TEST_F(ConditionKindsTest, ThirstyAndDyingPlantsOfALocationWithFarmAndTown) {
    ready();
    const auto plants = plant({"rose", "tulip"});
    EXPECT_FALSE(c::have_vetation_want_water("location_1", *game_));
    EXPECT_FALSE(c::have_dieing_vegetation("location_1", *game_));
    plants[0]->thirsty = true;
    EXPECT_TRUE(c::have_vetation_want_water("location_1", *game_));
    // The thirsty plant stands in location_1, and the answer is for the named location only.
    EXPECT_FALSE(c::have_vetation_want_water("location_2", *game_)) << "no farm there";

    // Set before restart_thirst, which starts the thirst anew. The total is asserted positive so
    // that the update, one second longer, really runs past it.
    plants[1]->thirst_seconds = 1.0f;
    plants[1]->restart_thirst();
    ASSERT_GT(plants[1]->thirst_total(), 0.0f);
    plants[1]->update(plants[1]->thirst_total() + 1.0f);
    EXPECT_TRUE(plants[1]->is_dying());
    EXPECT_TRUE(c::have_dieing_vegetation("location_1", *game_));

    EXPECT_FALSE(c::have_robin("location_1", *game_));
    // Two plants on three ridges leave one free, and one is enough; the negated kind therefore
    // fails.
    EXPECT_TRUE(c::have_empty_ridge(*game_)) << "the third ridge";
    EXPECT_FALSE(c::have_not_empty_ridge(*game_));
    EXPECT_FALSE(c::have_bug("location_1", *game_));
    EXPECT_FALSE(c::have_prize_item("location_1", *game_));
}

TEST_F(ConditionKindsTest, WaterAgainstTheCapacityAndStorageLevelsByTheLevelBought) {
    // The levels are written before ready(), because the farm reads the documents when it is first
    // asked for.
    storage_levels(kLocation, "water_storage", 1, 2);
    storage_levels(kLocation, "well", 3, 10);
    ready();
    farm().water_storage().set_level(1);
    // Level 1 was given the capacity 2 above, so two units of water fill it.
    ASSERT_EQ(farm().water_capacity(), 2);
    EXPECT_FALSE(c::water_is_full("location_1", *game_));
    game_->add_to_inventory(boost::make_shared<sun_vale::Water>(kLocation));
    game_->add_to_inventory(boost::make_shared<sun_vale::Water>(kLocation));
    EXPECT_TRUE(c::water_is_full("location_1", *game_));
    EXPECT_FALSE(c::water_is_not_full("location_1", *game_));
    EXPECT_TRUE(c::water_is_not_full("location_9", *game_)) << "no town there";

    // The items have to be registered before have_items can know "well"; an unknown item would
    // fail whatever its level.
    game_->item_creator().register_all(game_->game_holder());
    ASSERT_TRUE(game_->item_creator().item_registered("well"));
    farm().well().set_level(2);
    // No well was put into the inventory: the level 2 set above is what meets the 2.
    EXPECT_TRUE(c::have_items("well", 2, "location_1", *game_)) << "the bought level, not a count";
    EXPECT_FALSE(c::have_items("well", 3, "location_1", *game_));
    // Water, in contrast, goes by the units in the inventory, two of them, although its storage is
    // at level 1.
    EXPECT_TRUE(c::have_items("water", 2, "location_1", *game_));
    EXPECT_FALSE(c::have_items("water", 3, "location_1", *game_));
}

}  // namespace
