// The water storage: water spread over the levels, its text, prices, automatic filling, the
// day's need, room, keys and the record.
#include "farm/shop/water_storage_obj.h"

#include <gtest/gtest.h>

#include "farm/rules/game.h"
#include "farm/shop/storage_fixtures.h"
#include "farm/shop/water_storage_obj_shop_item.h"
#include "quill/io/stream.h"

namespace {

using WaterStorageObjTest = storage_test::StorageTest;

}  // namespace

TEST_F(WaterStorageObjTest, WaterFillsTheLevelsFromTheFirstAndShowsInTheText) {
    levels("water_storage", {10, 20});
    set_text("root/water_storage/@value", u"%count% of %max%");
    sun_vale::WaterStorageObj& storage = farm().water_storage();
    // The level is set and the level data written before load_levels, so that the loaded levels
    // and the current level agree when the capacity is asked for.
    storage.set_level(2);
    storage.load_levels();
    // Capacity is the sum of the levels reached: 10 + 20.
    EXPECT_EQ(storage.capacity(), 30);
    add_water(25);
    storage.update_progress();
    // Of 25 water the first level takes its full 10 and the second the remaining 15.
    EXPECT_EQ(storage.level_settings(1)->fill, 10);
    EXPECT_EQ(storage.level_settings(2)->fill, 15);
    // Now 35 water stands against a capacity of 30. The fills stop at 10 and 20, while the text
    // still counts all 35.
    add_water(10);
    storage.update_progress();
    EXPECT_EQ(storage.level_settings(1)->fill, 10);
    EXPECT_EQ(storage.level_settings(2)->fill, 20);
    storage_test::RecordingIndicator* shown = indicator("water_storage", "water_count");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value_text, u"35 of 30");
    EXPECT_FALSE(shown->buttons_enabled) << "a full storage sells no water";

    // At level 0 no level counts, so the capacity is zero even though the level data is still
    // loaded.
    storage.set_level(0);
    EXPECT_EQ(storage.capacity(), 0);
}

TEST_F(WaterStorageObjTest, PricesFloorTheUnitAtOneAndMultiplyIt) {
    struct PriceCase {
        const char* water_price;
        int unit;
        int field;
    };
    // Zero and negative prices both become a unit of 1, and the field price is three units: 3 for
    // those two, 21 for a price of 7.
    for (const PriceCase& c : {PriceCase{"0", 1, 3}, PriceCase{"-4", 1, 3}, PriceCase{"7", 7, 21}}) {
        // The document changes under the same game, so both prices must follow it instead of
        // keeping a value read earlier.
        items_document(std::string("<items><water price=\"") + c.water_price + "\"/></items>");
        EXPECT_EQ(sun_vale::water_unit_price(*game_), c.unit) << c.water_price;
        EXPECT_EQ(farm().water_storage().water_price(), c.field) << c.water_price;
    }
}

TEST_F(WaterStorageObjTest, AutomaticFillingAddsAUnitPerExpiredDelayUpToTheCapacity) {
    // The test sets no delay and no level. The steps below show the defaults: a delay of 10 and a
    // level at which the capacity of 2 counts.
    levels("water_storage", {2});
    set(levels_node("water_storage"), "auto_fill_mode", "true");
    sun_vale::WaterStorageObj& storage = farm().water_storage();
    storage.load_levels();
    ASSERT_TRUE(storage.auto_fill_mode());
    // A unit comes once the elapsed time passes the delay, so 10.0 gives nothing and 10.5 gives
    // one. The timer then starts again from the whole delay, and the extra 0.5 does not shorten
    // the next wait.
    storage.update_building(10.0f);
    EXPECT_EQ(water(), 0) << "exactly the delay is not enough";
    storage.update_building(0.5f);
    EXPECT_EQ(water(), 1);
    storage.update_building(10.0f);
    EXPECT_EQ(water(), 1) << "the overshoot is dropped";
    storage.update_building(0.5f);
    EXPECT_EQ(water(), 2);
    // Each step of 11 is longer than the delay, but the storage already holds its 2 units, so five
    // of them add nothing.
    for (int n = 0; n < 5; ++n) storage.update_building(11.0f);
    EXPECT_EQ(water(), 2) << "never above the capacity";

    // Only while the day runs: the farm steps its buildings then.
    farm().inventory_manager().remove(sun_vale::Water(), 2);
    // With no time left in the day, a step well past the delay adds nothing. With 100 left the
    // same step adds one unit, although 25 covers the delay of 10 twice: an update gives at most
    // one.
    farm().set_time_left(0.0f);
    farm().field_step(25.0f);
    EXPECT_EQ(water(), 0);
    farm().set_time_left(100.0f);
    farm().field_step(25.0f);
    EXPECT_EQ(water(), 1);
}

TEST_F(WaterStorageObjTest, ThePlantsNeedTheirWateringsBeforeTheDayEnds) {
    // With 30 left, the first watering due in 2 and 10 between waterings, 28 / 10 + 0.5 is 3.3 and
    // truncates to 3. The added 1 is the first watering itself.
    EXPECT_EQ(sun_vale::waterings_before_day_end(30.0f, 2.0f, 10.0f), 4) << "trunc(28 / 10 + 0.5) + 1";
    EXPECT_EQ(sun_vale::waterings_before_day_end(30.0f, 31.0f, 10.0f), 0) << "due after the day";
    // A zero interval cannot be divided by, so just the first watering counts.
    EXPECT_EQ(sun_vale::waterings_before_day_end(30.0f, 2.0f, 0.0f), 1);
    EXPECT_EQ(sun_vale::water_needed_today(farm()), 0) << "no planted ridge";
}

TEST_F(WaterStorageObjTest, RoomIsLessWaterThanCapacityAndKeysNameTheLevelForSale) {
    levels("water_storage", {5, 5, 5});
    sun_vale::WaterStorageObj& storage = farm().water_storage();
    // At level 1 the first 5 counts and the other two levels do not, so 4 water leaves room and 7
    // is over.
    storage.set_level(1);
    storage.load_levels();
    add_water(4);
    EXPECT_TRUE(sun_vale::storage_has_room(*game_, farm().inventory_manager()));
    add_water(3);
    EXPECT_FALSE(sun_vale::storage_has_room(*game_, farm().inventory_manager())) << "over full";

    // The key is built from the level after the current one, and its number is appended when the
    // game carries the mark of that name. At level 2 this is water_storage_3.
    sun_vale::WaterStorageObjShopItem entry(*game_);
    storage.set_level(2);
    EXPECT_EQ(entry.key(), "water_storage_") << "level 3 is not marked for sale";
    game_->set_mark("water_storage_3");
    EXPECT_EQ(entry.key(), "water_storage_3");
    // Level 3 is the last one. The mark for level 3 is still set, but there is no next level to
    // name, so the bare prefix returns.
    storage.set_level(3);
    EXPECT_EQ(entry.key(), "water_storage_");
}

TEST_F(WaterStorageObjTest, ARecordOfVersionZeroStartsTheTimerAtTheDelay) {
    levels("water_storage", {5, 5});
    set(levels_node("water_storage"), "auto_fill_delay", "7");
    set(levels_node("water_storage"), "auto_fill_mode", "true");
    sun_vale::WaterStorageObj& storage = farm().water_storage();
    storage.load_levels();
    // The timer counts down from the delay: 7 - 3 leaves 4.
    storage.update_building(3.0f);
    ASSERT_FLOAT_EQ(storage.auto_fill_timer(), 4.0f);
    // Two records lie back to back in this buffer: one from save with the timer at 4, then one
    // written by hand that carries no timer.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        storage.save(out);
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{2});
        out.write_std_string("water_storage");
        out.write_int(std::int32_t{1});
    }
    quill::io::IStream in(&buffer);
    // The first load must consume exactly what save wrote, or the second would start in the wrong
    // place. The second record has no timer, so the timer goes back to the whole delay of 7.
    storage.load(in);
    EXPECT_FLOAT_EQ(storage.auto_fill_timer(), 4.0f) << "the timer saved";
    storage.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(storage.level(), 2);
    EXPECT_FLOAT_EQ(storage.auto_fill_timer(), 7.0f);
    EXPECT_FALSE(storage.water_short());
}

TEST_F(WaterStorageObjTest, BuyingOnTheFieldAndTheShopsClickFollowRoomMarkAndHit) {
    items_document("<items><water price=\"7\"/></items>");
    levels("water_storage", {5});
    // The building's picture is a 30 by 30 rectangle, which makes the point {10, 10} below a hit.
    give_animation("data/game/farms/changecapacity/location_1/water_storage/water_storage_1.a3d",
                   items_test::rectangle_animation(0, 0, 30, 30, 0xff0000ffu));
    sun_vale::WaterStorageObj& storage = farm().water_storage();
    storage.set_level(1);
    storage.load_levels();
    game_->set_money(100);
    // A unit bought on the field costs 3 * 7 = 21, leaving 79 of 100.
    storage.buy_one_water();
    EXPECT_EQ(water(), 1);
    EXPECT_EQ(game_->money(), 79) << "three times the unit price";

    sun_vale::WaterStorageObjShopItem entry(*game_);
    EXPECT_TRUE(entry.on_click(nullptr)) << "the click is always taken";
    EXPECT_EQ(views_.buy_water_screens, 0) << "the art was not hit";
    // This call does more than answer: the entry remembers the hit, and the click and the cursor
    // that follow depend on it. The same click before it opened no screen.
    ASSERT_TRUE(entry.contains({10, 10}));
    EXPECT_EQ(entry.cursor(), 7);
    entry.on_click(nullptr);
    EXPECT_EQ(views_.buy_water_screens, 1);
    // The mark blocks the sale even though the hit is still remembered: the cursor falls back to 1
    // and the screen count stays at 1.
    game_->set_mark("cant_buy_water");
    EXPECT_EQ(entry.cursor(), 1);
    entry.on_click(nullptr);
    EXPECT_EQ(views_.buy_water_screens, 1);
}
