// The hydro plant: storages filled by rain and by offered water, thirsty neighbours watered one
// unit at a time, the plants it marks, a new day, an empty storage and the record.
#include <gtest/gtest.h>

#include "farm/plants/change_capacity_state_renderable.h"
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"
#include "farm/plants/hydro_vegetation_function.h"
#include "special_plants_fixtures.h"

namespace {

using sun_vale::HydroVegetationFunction;

// "hydro" on the first ridge (100, 100) with a radius of 200: two storages of 2 and 3 units,
// the first filling every 0.5 s of rain.
class HydroTest : public special_plants_test::SpecialPlantsTest {
protected:
    // The properties are set before planted() builds the plant, because the storages are created
    // from them. The function pointer is borrowed from plant_, which has to outlive it.
    HydroTest() {
        type("hydro", "functions", "hydro");
        type("hydro", "radius", "200", "/functions/hydro");
        type("hydro", "count_storages", "2", "/functions/hydro");
        type("hydro", "max_water_capacity", "2", "/functions/hydro/storages/storage.00001");
        type("hydro", "rain_water_add_delay", "0.5", "/functions/hydro/storages/storage.00001");
        type("hydro", "max_water_capacity", "3", "/functions/hydro/storages/storage.00002");
        plant_ = planted("hydro");
        hydro_ = function_of<HydroVegetationFunction>(*plant_);
    }
    // Makes rain certain: the shortest and longest waits are both 0.1 s, and up to ten steps of
    // 0.1 s are allowed for it to start. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void rain() {
        const std::string node = std::string("root/rain/") + kLocation + "/wheather/normal";
        set(node, "koef_rain_be", "1");
        set(node, "time_start_min_rain", "0.1");
        set(node, "time_start_max_rain", "0.1");
        set(node, "time_lenght_min_rain", "100");
        set(node, "time_lenght_max_rain", "100");
        set("root/rain", "count_drops", "5");
        farm().create_controls(nullptr);
        for (int i = 0; i < 10 && !farm().is_raining(); ++i) farm().update_rain(0.1f);
        ASSERT_TRUE(farm().is_raining());
    }
    std::int32_t water(std::size_t storage) const { return hydro_->storages()[storage].water; }
    // Fills the storages through offers.
    void offer(int times) {
        // The offers go one at a time because a single call takes at most one unit, whatever
        // amount it is given.
        for (int i = 0; i < times; ++i) hydro_->taked_water(1);
    }

    boost::shared_ptr<sun_vale::Vegetation> plant_;
    HydroVegetationFunction* hydro_ = nullptr;
};

TEST_F(HydroTest, RainAddsAUnitOnlyOnceTheTimerFallsBelowNothing) {
    ASSERT_TRUE(hydro_);
    ASSERT_EQ(hydro_->storages().size(), 2u);
    EXPECT_EQ(plant_->state_name(), "hydro");
    // A dry update must not run the timer down either. If it did, the timer would already stand at
    // 0 and the first rainy update below would add a unit.
    hydro_->update(0.5f);
    EXPECT_EQ(water(0), 0) << "no rain, no water";
    rain();
    hydro_->update(0.5f);
    EXPECT_EQ(water(0), 0) << "the update that reaches 0 adds nothing";
    // The timer goes from 0 to -0.5, which is below zero, so a unit is added and the timer
    // restarts at the full 0.5. Carrying the overshoot over would leave it at 0.
    hydro_->update(0.5f);
    EXPECT_EQ(water(0), 1);
    EXPECT_FLOAT_EQ(hydro_->storages()[0].rain_timer, 0.5f) << "the overshoot is dropped";
    // Each step of 0.6 takes the timer from 0.5 to below zero, so six steps would bring six units
    // if the capacity of 2 did not stop them.
    for (int i = 0; i < 6; ++i) hydro_->update(0.6f);
    EXPECT_EQ(water(0), 2) << "never over its capacity";
}

TEST_F(HydroTest, ThirstyPlantsInRidgeOrderTakeOneUnitEachAndTheRadiusIsStrict) {
    auto near = plant_on(ridge_at(1));
    auto far = plant_on(ridge_at(2));
    // The flag stays set after a pour, so the near plant asks again in each of the updates below.
    near->thirsty = far->thirsty = true;
    offer(1);
    hydro_->update(0.01f);
    EXPECT_EQ(near->pours, 1);
    EXPECT_EQ(water(0), 0);
    // With a single unit in store, the near plant comes first in ridge order and takes it.
    offer(1);
    hydro_->update(0.01f);
    EXPECT_EQ(near->pours, 2);
    EXPECT_EQ(far->pours, 0) << "200 away: outside a radius of 200";
    // Three units are offered and the near plant takes one, which leaves two. The far plant is
    // still thirsty while water remains, so only the radius keeps it dry.
    offer(3);
    hydro_->update(0.01f);
    EXPECT_EQ(near->pours, 3) << "one unit per plant and update";
    // The sum is compared, so the check does not depend on which storage gave the unit.
    EXPECT_EQ(water(0) + water(1), 2);

    // Marking is a pass of its own, separate from update(). It uses the same strict radius, but it
    // includes the hydro plant itself.
    farm().effect_pass();
    EXPECT_FLOAT_EQ(plant_->effects()->hydro_veg_near, 1.0f) << "its own plant is marked";
    EXPECT_FLOAT_EQ(near->effects()->hydro_veg_near, 1.0f);
    EXPECT_FLOAT_EQ(far->effects()->hydro_veg_near, 0.0f);
}

TEST_F(HydroTest, OffersFillTheFirstStorageWithRoomAndANewDayKeepsTheWater) {
    offer(2);
    EXPECT_EQ(water(0), 2);
    // The first storage is full at 2, so the unit goes to the second. The return value is the
    // amount taken, not the amount offered.
    EXPECT_EQ(hydro_->taked_water(5), 1) << "one unit per offer";
    EXPECT_EQ(water(1), 1);
    // These two bring the second storage from 1 to its capacity of 3, so the plant now holds 2 + 3
    // = 5 units.
    offer(2);
    EXPECT_EQ(hydro_->taked_water(1), 0) << "every storage full";
    EXPECT_EQ(hydro_->taked_water(0), 0);
    EXPECT_TRUE(plant_->offer_water(3) == false) << "the plant reports that it took none";
    hydro_->restart();
    EXPECT_EQ(water(0) + water(1), 5);
    // The storage holds only a weak reference to its gauge, so it must be locked and checked
    // before use. The gauge has to show 3 of 3 after the restart.
    const auto gauge = hydro_->storages()[1].capacity_renderable.lock();
    ASSERT_TRUE(gauge);
    EXPECT_FLOAT_EQ(gauge->fill(), 1.0f);
}

TEST_F(HydroTest, AStorageOfNoCapacityShowsNoFillAndNeverFills) {
    // The plant already exists when the capacities change, so this also relies on capacities being
    // looked up when water is offered and not kept from construction.
    type("hydro", "max_water_capacity", "0", "/functions/hydro/storages/storage.00001");
    type("hydro", "max_water_capacity", "0", "/functions/hydro/storages/storage.00002");
    EXPECT_EQ(hydro_->taked_water(1), 0);
    hydro_->update(0.01f);
    const auto gauge = hydro_->storages()[0].capacity_renderable.lock();
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->fill(), 0.0f) << "0 of 0 is empty, not 0/0";
}

TEST_F(HydroTest, TheRecordKeepsWaterTimersAndTheFillShown) {
    // Three offers split into 2 and 1, which gives the two storages different contents and the
    // second a fill of 1/3.
    offer(3);
    rain();
    // The timer runs from 0.5 to 0.3 and stays above zero, so the water is unchanged while the
    // timer has a value worth saving.
    hydro_->update(0.2f);
    const auto copy = items_test::loaded<sun_vale::Vegetation>(items_test::saved(plant_));
    ASSERT_TRUE(copy);
    const auto* read = function_of<HydroVegetationFunction>(*copy);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->storages().size(), 2u);
    EXPECT_EQ(read->storages()[0].water, 2);
    EXPECT_EQ(read->storages()[1].water, 1);
    EXPECT_FLOAT_EQ(read->storages()[0].rain_timer, 0.3f);
    const auto gauge = read->storages()[1].capacity_renderable.lock();
    ASSERT_TRUE(gauge);
    EXPECT_FLOAT_EQ(gauge->fill(), 1.0f / 3.0f);
    ASSERT_TRUE(read->state_renderable());
    // The weak reference of the loaded storage must lead to the very gauge the loaded state draws.
    // An equal but separate object would never show later changes.
    EXPECT_EQ(read->state_renderable()->sub_renderables().at(1).at("normal"), gauge);
    EXPECT_TRUE(read->state_renderable()->body());
}

}  // namespace
