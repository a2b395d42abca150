// The producing function: a pour early in the thirst shortens the counts, the produce-on-pour
// perk empties them once, the no-producing mode holds everything, a node that bears keeps its
// count, slots of nodes that went are drawn again, and the record through the plant's.
#include "farm/plants/producing_vegetation_function.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/plants/products_fixtures.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "platform/random.h"

using sun_vale::ProducingVegetationFunction;

namespace {

// Counts events and ignores which plant sent them, which is enough because these tests have a
// single plant.
class ProducePerkEvents : public sun_vale::GameEventsListener {
public:
    void perk_produce_on_pour(sun_vale::Vegetation&) override { ++count; }
    int count = 0;
};

// A rose of two nodes whose thirst lasts exactly 40 s, with a producing function of its own.
class ProducingTest : public products_test::ProductsOnPlantTest {
protected:
    // The settings are written before the plant's init. With hunger_min equal to hunger_max the
    // thirst has no spread, so a test can say exactly how much of it is left.
    ProducingTest() {
        set("root/vegetations/rose", "hunger_min", "40");
        set("root/vegetations/rose", "hunger_max", "40");
        set("root/vegetations/rose", "functions", "producing");
        nodes(2);
        plant_products({{"apple", "1"}});
        plant_->init("rose", kLocation);
        game_->events().add_listener(&perks);
        // Seeded before restart, which draws the slots' delays, so each test starts from the same
        // counts.
        platform::srand(17);
        // This function is held by the fixture and stays outside the plant's own list, so tests
        // step it by hand with producing->update.
        producing = std::make_unique<ProducingVegetationFunction>(plant_.get());
        producing->restart();
    }
    // The listener is a member of this class and goes before the base's game does, so it has to be
    // taken off the game's events first.
    ~ProducingTest() override { game_->events().remove_listener(&perks); }

    // The plant draws its 40 s of thirst, then lives `seconds` of it.
    void thirst_after(float seconds) {
        // The step of no time makes the draw, so the whole of the next step counts against the
        // drawn thirst.
        plant_->update(0.0f);
        plant_->update(seconds);
    }

    ProducePerkEvents perks;
    std::unique_ptr<ProducingVegetationFunction> producing;
};

}  // namespace

// The cut is a share of a slot's full time, not of the time it has left. With k = 0.5 x 0.2 = 0.1,
// a slot whose full time is 20 s loses 2 s.
TEST_F(ProducingTest, APourShortensTheCountsByTheThirstStillAhead) {
    ASSERT_EQ(producing->slots().size(), 2u);
    EXPECT_FLOAT_EQ(producing->fast_pour_producing(), 0.2f);
    thirst_after(30.0f);  // a quarter left: s = 0.5, k = 0.1
    ASSERT_TRUE(plant_->wants_water());
    // Node 1 now bears an apple and node 0 stays empty, so a single pour shows both cases.
    plant_->product_on_vegetation().grow_product("apple", 1);
    // Plain auto makes a copy here. A reference would follow the pour and compare the slots with
    // themselves.
    const auto before = producing->slots();
    producing->on_pour(false);
    EXPECT_FLOAT_EQ(producing->slots()[0].time_left, before[0].time_left - before[0].full_time * 0.1f);
    EXPECT_EQ(producing->slots()[1].time_left, before[1].time_left) << "a node that bears keeps its count";
    EXPECT_EQ(perks.count, 0);

    // A step this long outlasts the count of the empty node, which bears and draws a new delay.
    // The count of the node with the apple stands still however long the step is.
    producing->update(1000.0f);
    EXPECT_EQ(producing->slots()[1].time_left, before[1].time_left);
    EXPECT_EQ(plant_->product_on_vegetation().products().size(), 2u) << "the empty node's count ran out";
    EXPECT_GT(producing->slots()[0].full_time, 0.0f) << "a new delay for the next product";
}

TEST_F(ProducingTest, TheProduceOnPourPerkEmptiesEveryFreeCountOnce) {
    // At 1.0 the perk applies to this pour. Both counts drop to 0, yet the event comes once for
    // the pour and not once per slot.
    game_->bonuses()->percent_produce_on_pour_hero = 1.0f;
    platform::srand(3);
    thirst_after(30.0f);
    producing->on_pour(false);
    for (const auto& slot : producing->slots()) EXPECT_EQ(slot.time_left, 0.0f);
    EXPECT_EQ(perks.count, 1);
    // The pour itself hangs nothing; it leaves the counts at 0 and the next update grows the
    // products, even when no time passes.
    producing->update(0.0f);
    EXPECT_EQ(plant_->product_on_vegetation().products().size(), 2u) << "hung at the next update";
}

TEST_F(ProducingTest, TheNoProducingModeHoldsCountsAndPours) {
    // The perk is switched on so that its silence below can be put down to the mode.
    game_->bonuses()->percent_produce_on_pour_hero = 1.0f;
    farm().set_no_producing_mode(true);
    thirst_after(30.0f);
    const auto before = producing->slots();
    producing->update(1000.0f);
    producing->on_pour(false);
    EXPECT_EQ(producing->slots()[0].time_left, before[0].time_left);
    EXPECT_EQ(perks.count, 0);
    EXPECT_FALSE(plant_->has_products());
}

TEST_F(ProducingTest, SlotsOfNodesThatWentAreDrawnAgain) {
    nodes(3);
    producing->restart();
    ASSERT_EQ(producing->slots().size(), 3u);
    set(kNodes, "nodes_count", "1");
    // The slots are matched to the document's node count in update, so a step of no time is enough
    // to go from three slots to one.
    producing->update(0.0f);
    ASSERT_EQ(producing->slots().size(), 1u);
    EXPECT_EQ(producing->slots()[0].node, 0);
}

// Here the function comes from the plant's own list, since that list is what the plant's record
// carries.
TEST_F(ProducingTest, ThePlantsRecordKeepsItsFunctionsSlotsProductsAndEffects) {
    plant_->create_functions();
    ASSERT_EQ(plant_->function_list().size(), 1u);
    plant_->update(0.0f);  // the function draws its slots
    plant_->product_on_vegetation().grow_product("pear", 1);
    // The effect reaches the drawer's list when the drawer is updated, so that update has to come
    // before the save for the check on "defence" below.
    plant_->effects()->defence = 1.0f;
    plant_->drawer().update(0.0f);
    // A reference is enough: the plant's list keeps the function alive after the temporary pointer
    // is gone, and nothing steps the function before the comparison.
    const auto& saved_slots =
        boost::dynamic_pointer_cast<ProducingVegetationFunction>(plant_->function_list().front())->slots();

    bool good = false;
    const auto loaded = items_test::loaded<sun_vale::Vegetation>(items_test::saved(plant_), &good);
    ASSERT_TRUE(good);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->function_list().size(), 1u);
    // The function points back at its plant, and after loading that must be the new plant and not
    // the one that was saved. The drawer is held to the same rule at the end.
    EXPECT_EQ(loaded->function_list().front()->vegetation(), loaded.get());
    const auto read = boost::dynamic_pointer_cast<ProducingVegetationFunction>(loaded->function_list().front());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->slots().size(), saved_slots.size());
    for (std::size_t i = 0; i < saved_slots.size(); ++i) {
        EXPECT_EQ(read->slots()[i].product_name, saved_slots[i].product_name);
        EXPECT_EQ(read->slots()[i].time_left, saved_slots[i].time_left);
        EXPECT_EQ(read->slots()[i].full_time, saved_slots[i].full_time);
        EXPECT_EQ(read->slots()[i].node, saved_slots[i].node);
    }
    EXPECT_EQ(loaded->product_on_vegetation().product_names(), (std::vector<std::string>{"pear"}));
    EXPECT_EQ(loaded->drawer().effects().count("defence"), 1u);
    EXPECT_EQ(loaded->drawer().vegetation(), loaded.get());
}
