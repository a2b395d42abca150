// The player's hand on a plant: watering before the upgrade choice within 25 pixels, as the pointer
// shows, the pour cursor only with water, no gather cursor without a product storage, the water
// the click takes, the script's pour with its water flight, the refill where buying water is forbidden,
// and a thirsty plant watered at its bed to its last second (and in the frame it dries out), before
// the fruit lying on the bed but after a pest eating there, while a click on its fruit picks it.
#include <gtest/gtest.h>

#include <boost/smart_ptr/weak_ptr.hpp>

#include "farm/base/cursor_kinds.h"
#include "farm/base/visuals/visuals_fixtures.h"
#include "farm/field/farm.h"
#include "farm/pests/bug.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/products_fixtures.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game.h"
#include "framework/host/image_host.h"

namespace {

// A thirsty rose (its thirst lasts 40 s) with a choice of two upgrades.
class VegetationHandTest : public products_test::ProductsOnPlantTest {
protected:
    VegetationHandTest() {
        storage_levels(kLocation, "water_storage", 1, 3);
        game_ = make_game();
        game_->events().add_listener(&events);
        ridge_ = farm().ridges().front();
        ridge_->set_vegetation(plant_);
        plant_->set_ridge(ridge_.get());
        set("root/vegetations/rose", "hunger_min", "40");
        set("root/vegetations/rose", "hunger_max", "40");
        set("root/vegetations/rose", "upgrade_to_vegetation", "rose2; rose3");
        set("root/vegetations/rose", "functions", "");
        plant_->init("rose", kLocation);
        centre_ = ridge_->center_position();
    }
    void make_thirsty() {
        plant_->update(0.0f);
        plant_->update(30.0f);
        ASSERT_TRUE(plant_->wants_water());
    }
    void make_upgrade_ready() {
        plant_->set_upgrade_time(0.0f);
        plant_->update(0.0f);
        ASSERT_TRUE(plant_->upgrade_ready());
    }
    void add_water(int count) {
        for (int i = 0; i < count; ++i) game_->add_to_inventory(boost::make_shared<sun_vale::Water>(kLocation));
    }
    int water() { return game_->water_count(); }
    sun_vale::Vegetation::Point at(int dx, int dy) const { return {centre_.x + dx, centre_.y + dy}; }

    sun_vale::Ridge::Point centre_;
};

}  // namespace

// The click does what the pointer shows: a thirsty plant ready to upgrade shows the watering can
// and is watered, then shows the upgrade pointer and opens its choice within 25 pixels.
TEST_F(VegetationHandTest, AThirstyPlantReadyToUpgradeIsWateredFirstThenChoosesAsThePointerSays) {
    make_upgrade_ready();
    make_thirsty();
    add_water(2);
    const auto pointer = [&](int dx) { return plant_->cursor_kind(at(dx, 0), *ridge_, farm().inventory_manager()); };
    EXPECT_EQ(pointer(24), sun_vale::kCursorPour) << "thirsty: the watering can";
    EXPECT_TRUE(plant_->click(at(24, 0), *ridge_, *game_));
    EXPECT_EQ(game_->upgrade_vegetation(), nullptr) << "no choice while it thirsts";
    EXPECT_FALSE(plant_->wants_water());
    EXPECT_EQ(water(), 1);

    EXPECT_EQ(pointer(24), sun_vale::kCursorUpgrade) << "watered: the upgrade pointer";
    EXPECT_TRUE(plant_->click(at(24, 0), *ridge_, *game_));
    EXPECT_EQ(game_->upgrade_vegetation(), plant_);
    EXPECT_EQ(water(), 1);
    game_->set_upgrade_vegetation(nullptr);
    EXPECT_NE(pointer(25), sun_vale::kCursorUpgrade);
    plant_->click(at(25, 0), *ridge_, *game_);
    EXPECT_EQ(game_->upgrade_vegetation(), nullptr) << "at 25 pixels no choice";
}

// The farm frees a plant eaten or dried out in the frame before at its next step: a click in
// between opens no choice, and a choice made before the plant went is dropped with it.
TEST_F(VegetationHandTest, APlantGoingFromItsBedLeavesNoUpgradeChoice) {
    enum class End { eaten, dried_out, taken_off };
    struct Case {
        const char* name;
        bool click_first;
        End end;
    };
    const Case cases[] = {
        {"eaten, then clicked", false, End::eaten},
        {"dried out, then clicked", false, End::dried_out},
        {"clicked, then eaten", true, End::eaten},
        {"clicked, then taken off", true, End::taken_off},
    };
    holder_.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plant_ = boost::make_shared<sun_vale::Vegetation>("rose", kLocation);
        plant_->init("rose", kLocation);
        ridge_->set_vegetation(plant_);
        plant_->set_ridge(ridge_.get());
        make_upgrade_ready();
        if (c.click_first) {
            ASSERT_TRUE(plant_->click(at(0, 0), *ridge_, *game_));
            ASSERT_TRUE(game_->has_upgrade_vegetation());
        }
        if (c.end == End::eaten) plant_->take_damage(1e6f);
        if (c.end == End::dried_out) {
            make_thirsty();
            plant_->update(11.0f);
        }
        if (c.end == End::taken_off) ridge_->remove_vegetation();
        ASSERT_TRUE(plant_->is_dead() || plant_->dead_pending() || plant_->is_removed());
        if (!c.click_first) plant_->click(at(0, 0), *ridge_, *game_);
        EXPECT_FALSE(game_->has_upgrade_vegetation()) << "no choice for a plant going";
        const boost::weak_ptr<sun_vale::Vegetation> freed = plant_;
        plant_.reset();
        farm().update(0.01f);
        EXPECT_EQ(ridge_->vegetation(), nullptr);
        EXPECT_TRUE(freed.expired());
        EXPECT_EQ(game_->upgrade_vegetation(), nullptr) << "the game screen opens no window";
        game_->set_upgrade_vegetation(nullptr);
    }
}

TEST_F(VegetationHandTest, WithoutWaterTheClickTellsAndTheCursorIsNoPour) {
    make_thirsty();
    EXPECT_NE(plant_->cursor_kind(at(0, 0), *ridge_, farm().inventory_manager()), sun_vale::kCursorPour);
    struct NoWater : sun_vale::GameEventsListener {
        void no_water_for_plant(sun_vale::Vegetation&) override { ++count; }
        int count = 0;
    } no_water;
    game_->events().add_listener(&no_water);
    EXPECT_TRUE(plant_->click(at(0, 0), *ridge_, *game_));
    EXPECT_TRUE(plant_->wants_water());
    EXPECT_EQ(no_water.count, 1);
    EXPECT_TRUE(plant_->fake_pour());
    EXPECT_EQ(no_water.count, 2);
    game_->events().remove_listener(&no_water);

    add_water(1);
    EXPECT_TRUE(plant_->fake_pour());
    EXPECT_FALSE(plant_->wants_water());
    EXPECT_EQ(water(), 0);
}

namespace {

// A display that draws in 3D, where water flights show.
class ThreeDHost : public Brio::ImageHost {
public:
    ThreeDHost() : previous_(GetProcessHost()) { SetProcessHost(this); }
    ~ThreeDHost() override { SetProcessHost(previous_); }
    bool Is3D() const override { return true; }

private:
    Brio::ImageHost* previous_;
};

}  // namespace

TEST_F(VegetationHandTest, AScriptPourShowsTheWaterFlyingToThePlantOnlyWhenItPours) {
    ThreeDHost host;
    make_thirsty();
    EXPECT_TRUE(plant_->fake_pour());
    EXPECT_TRUE(farm().visual_effects().empty()) << "no water, no flight";
    add_water(1);
    EXPECT_TRUE(plant_->fake_pour());
    EXPECT_FALSE(plant_->wants_water());
    EXPECT_EQ(farm().visual_effects().size(), 1u) << "the water flies from the storage to the ridge";
}

TEST_F(VegetationHandTest, WhereWaterCannotBeBoughtTheLastPourFillsTheStock) {
    make_thirsty();
    add_water(1);
    game_->set_mark("cant_buy_water");
    EXPECT_TRUE(plant_->click(at(0, 0), *ridge_, *game_));
    EXPECT_FALSE(plant_->wants_water());
    EXPECT_EQ(water(), 3) << "up to the storage's capacity";
}

TEST_F(VegetationHandTest, NoGatherCursorWithoutAProductStorage) {
    nodes(1);
    plant_->init("rose", kLocation);
    plant_->product_on_vegetation().grow_product("apple", 0);
    EXPECT_EQ(plant_->cursor_kind(at(0, 0), *ridge_, farm().inventory_manager()), sun_vale::kCursorGatherProduct);
    storage_levels(kLocation, "product_storage", 1, 0);
    game_ = make_game();
    ridge_ = farm().ridges().front();
    plant_->set_ridge(ridge_.get());
    EXPECT_EQ(plant_->cursor_kind(at(0, 0), *ridge_, farm().inventory_manager()), sun_vale::kCursorNone);
    EXPECT_FALSE(plant_->click(at(0, 0), *ridge_, *game_));
    EXPECT_TRUE(plant_->has_products());
}

TEST_F(VegetationHandTest, HoveringShowsTheUpgradeProgressUntilThePointerLeaves) {
    plant_->hover(at(24, 0), *ridge_);
    EXPECT_TRUE(plant_->hovered());
    EXPECT_EQ(plant_->upgrade_progress_alpha(), 1.0f);
    plant_->hover(at(0, 25), *ridge_);
    EXPECT_FALSE(plant_->hovered());
}

namespace {

// The rose with an apple hanging at the ridge centre (no animation: the plant's anchor), water
// in the tank, and its thirst run down to the seconds a case names.
class ThirstyPlantClickTest : public VegetationHandTest {
protected:
    ThirstyPlantClickTest() {
        nodes(1);
        plant_->init("rose", kLocation);
        plant_->product_on_vegetation().grow_product("apple", 0);
        farm().set_time_left(60.0f);
        add_water(2);
    }
    void run_to(float seconds_left) {
        plant_->update(0.0f);
        plant_->update(40.0f - seconds_left);
        ASSERT_TRUE(plant_->wants_water());
    }
    int fruit() const { return static_cast<int>(plant_->product_on_vegetation().products().size()); }
    sun_vale::InventoryManager& stock() { return farm().inventory_manager(); }
};

}  // namespace

// Just thirsty, turning red, and dying: the bed beside the fruit waters in each, with one water.
TEST_F(ThirstyPlantClickTest, AClickOnTheBedPoursOneWaterAndKeepsThePlantAndItsFruit) {
    for (const float left : {19.0f, 5.0f, 0.5f}) {
        SCOPED_TRACE(left);
        plant_->init("rose", kLocation);
        plant_->product_on_vegetation().grow_product("apple", 0);
        run_to(left);
        const int water_before = water();
        const auto bed = at(0, 25);  // 25 pixels from the apple, inside the ridge
        EXPECT_EQ(plant_->cursor_kind(bed, *ridge_, stock()), sun_vale::kCursorPour);
        farm().click(bed);
        EXPECT_EQ(water(), water_before - 1);
        EXPECT_FALSE(plant_->wants_water());
        farm().update(0.01f);
        EXPECT_EQ(ridge_->vegetation(), plant_) << "still on its ridge";
        EXPECT_FALSE(plant_->is_dead());
        EXPECT_EQ(fruit(), 1);
        EXPECT_GT(plant_->thirst_left(), 30.0f) << "a new thirst time";
        add_water(1);
    }
    run_to(0.5f);
    farm().update(0.6f);
    farm().update(0.01f);
    EXPECT_EQ(ridge_->vegetation(), nullptr) << "left dry, the farm takes it off with its fruit";
}

// The fruit comes first: a click on it picks it and pours nothing, and the cursor there is the
// picking one; with the barn full the same click waters the plant and the fruit stays.
TEST_F(ThirstyPlantClickTest, AClickOnTheFruitOfAWiltingPlantPicksItAndThePointerSaysSo) {
    run_to(2.0f);
    const auto on_fruit = at(0, 10);
    EXPECT_EQ(plant_->cursor_kind(on_fruit, *ridge_, stock()), sun_vale::kCursorGatherProduct);
    farm().click(on_fruit);
    EXPECT_EQ(fruit(), 0);
    EXPECT_EQ(water(), 2) << "no water used";
    EXPECT_TRUE(plant_->wants_water());
    EXPECT_EQ(plant_->cursor_kind(on_fruit, *ridge_, stock()), sun_vale::kCursorPour);

    plant_->product_on_vegetation().grow_product("apple", 0);
    storage_levels(kLocation, "product_storage", 1, 0);
    game_ = make_game();
    ridge_ = farm().ridges().front();
    ridge_->set_vegetation(plant_);
    plant_->set_ridge(ridge_.get());
    farm().set_time_left(60.0f);
    add_water(1);
    EXPECT_EQ(plant_->cursor_kind(on_fruit, *ridge_, stock()), sun_vale::kCursorPour) << "no room to pick";
    farm().click(on_fruit);
    EXPECT_EQ(fruit(), 1);
    EXPECT_EQ(water(), 0);
    EXPECT_FALSE(plant_->wants_water());
}

// A fruit lying on a thirsty plant's bed waits for the next click: with water in the tank the
// plant is watered first, and with the tank empty the click reaches the fruit as before.
TEST_F(ThirstyPlantClickTest, TheBedOfAThirstyPlantWatersBeforeTheFruitLyingOnIt) {
    const auto bed = at(0, 25);
    auto apple = boost::make_shared<sun_vale::Product>();
    apple->init("apple", kLocation);
    farm().add_product_on_field(
        sun_vale::FlyingProduct(nullptr, plant_, apple, {static_cast<float>(bed.x), static_cast<float>(bed.y)}, -1));
    run_to(5.0f);
    EXPECT_EQ(farm().cursor_at(bed), sun_vale::kCursorPour);
    farm().click(bed);
    EXPECT_EQ(water(), 1);
    EXPECT_FALSE(plant_->wants_water());
    EXPECT_EQ(farm().flying_products().size(), 1u);
    EXPECT_EQ(farm().cursor_at(bed), sun_vale::kCursorGatherProduct) << "watered: the next click takes it";

    run_to(5.0f);
    game_->remove_from_inventory(sun_vale::Water(kLocation), water());
    game_->refresh_inventories();
    EXPECT_EQ(farm().cursor_at(bed), sun_vale::kCursorGatherProduct) << "no water: the fruit comes first";
    farm().click(bed);
    EXPECT_TRUE(farm().flying_products().empty());
    EXPECT_TRUE(plant_->wants_water());
}

// A pest eating on a thirsty plant's bed takes the click there, and the pointer shows the
// swatter: the swat lands, no water is spent, and the plant still asks. Beside the pest the bed
// waters as before.
TEST_F(ThirstyPlantClickTest, APestOnAThirstyPlantsBedTakesTheClickAndShowsTheSwatter) {
    farm_test::set_node_property("bugs", "root/bugs/ant", "life", "10");
    farm_test::set_node_property("bugs", "root/bugs/ant", "click_radius", "10");
    items_document("<weapons><hand_test_stick attack=\"2\"/></weapons>");
    auto stick = boost::make_shared<sun_vale::Weapon>();
    stick->read("hand_test_stick");
    user_->set_weapon(stick);
    plant_->product_on_vegetation().remove_all_products();
    const auto corner = ridge_->position();
    const sun_vale::Vegetation::Point on_pest{corner.x + 10, corner.y + 40};
    const sun_vale::Vegetation::Point beside{corner.x + 40, corner.y + 40};
    farm().add_bug("ant", {static_cast<float>(on_pest.x), static_cast<float>(on_pest.y)});
    const auto& ant = farm().bugs().front();
    run_to(5.0f);
    EXPECT_EQ(farm().cursor_at(on_pest), sun_vale::kCursorAttack);
    farm().click(on_pest);
    EXPECT_FLOAT_EQ(ant->life(), 8.0f);
    EXPECT_EQ(water(), 2) << "no water spent";
    EXPECT_TRUE(plant_->wants_water());

    EXPECT_EQ(farm().cursor_at(beside), sun_vale::kCursorPour);
    farm().click(beside);
    EXPECT_FLOAT_EQ(ant->life(), 8.0f);
    EXPECT_EQ(water(), 1);
    EXPECT_FALSE(plant_->wants_water());
}

// Water in the frame in which the plant has just dried out still comes in time: it is spent on
// a plant that stays.
TEST_F(ThirstyPlantClickTest, AClickInTheFrameThePlantDriesOutSavesIt) {
    run_to(0.5f);
    plant_->update(0.6f);
    ASSERT_TRUE(plant_->dead_pending());
    const int water_before = water();
    farm().click(at(0, 25));
    EXPECT_EQ(water(), water_before - 1);
    farm().update(0.01f);
    EXPECT_EQ(ridge_->vegetation(), plant_);
    EXPECT_FALSE(plant_->is_dead());
    EXPECT_GT(plant_->thirst_left(), 30.0f) << "a new thirst time";
}
