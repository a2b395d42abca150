// The storage entries of the shop: listing by mark, texts and price of the level for sale, the
// purchase with its blink, the cheap chance, the sold-out entry and the hit test.
#include "farm/shop/change_capacity_shop_item.h"

#include <gtest/gtest.h>

#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/shop/storage_fixtures.h"
#include "farm/shop/well_obj_shop_item.h"

namespace {

// Drives the shop's entry for the next level of the well, from its listing to its sold-out state.
// The entry reads its level from the farm's well and is listed by a mark such as "well_1". It has
// to be prepared before its texts and price are read. A purchase raises the well's level, takes
// the money and starts a blink that runs down in update_item. The hit test works on the well's own
// art and leaves its result in the well as the selected level.
class ChangeCapacityShopItemTest : public storage_test::StorageTest {
protected:
    ChangeCapacityShopItemTest() {
        // Three levels of 10 each, priced 40, 60 and 75, so each expected sum below points to one
        // level.
        levels("well", {10, 10, 10}, {40, 60, 75});
        set(levels_node("well"), "own_name", "true");
        set_text("root/location_1/item_names/@well_1", u"Well %well_level%");
        set_text("root/location_1/item_names/@well_3", u"Deep well %well_level%");
        game_->set_money(1000);
    }
    sun_vale::WellObj& well() { return farm().well(); }
};

}  // namespace

TEST_F(ChangeCapacityShopItemTest, AnEntryIsListedOnlyWhenItsLevelIsMarkedForSale) {
    sun_vale::WellObjShopItem entry(*game_);
    EXPECT_FALSE(entry.is_available(*game_));
    // The well is still at level 0, so the entry looks for the mark of level 1, the one it would
    // sell.
    game_->set_mark("well_1");
    ASSERT_TRUE(entry.is_available(*game_));
    entry.prepare();
    EXPECT_EQ(entry.price(), 40);
    // The placeholder in the text is replaced by the number of the level for sale, not by the
    // level already owned.
    EXPECT_EQ(entry.name(), u"Well 1");
    EXPECT_EQ(entry.cursor(), 7);
    EXPECT_EQ(entry.key(), "well_1");
    EXPECT_TRUE(entry.granted_item());
}

TEST_F(ChangeCapacityShopItemTest, BuyingBlinksTheNewLevelThenOffersTheNext) {
    well().set_level(1);
    game_->set_mark("well_2");
    game_->set_mark("well_3");
    sun_vale::WellObjShopItem entry(*game_);
    entry.prepare();
    entry.buy();
    EXPECT_EQ(well().level(), 2) << "the level item bought it";
    // Level 2 is the one sold, so 60 is taken; 75 would mean that the entry had moved on before
    // charging.
    EXPECT_EQ(game_->money(), 1000 - 60);
    EXPECT_FLOAT_EQ(entry.blink_left(), 2.0f);
    bool toggled = false;
    float seconds = 0.0f;
    // Steps of 0.01 run the blink down from 2 seconds. The limit of 5 seconds ends the loop if the
    // blink never does, and the check on the elapsed time then fails.
    for (; entry.blink_left() > 0.0f && seconds < 5.0f; seconds += 0.01f) {
        const bool phase = entry.blink_phase();
        entry.update_item(0.01f);
        toggled = toggled || phase != entry.blink_phase();
    }
    EXPECT_TRUE(toggled);
    // The tolerance of two steps allows for the rounding that about 200 float subtractions gather.
    EXPECT_NEAR(seconds, 2.0f, 0.02f);
    EXPECT_EQ(entry.name(), u"Deep well 3") << "the texts of level 3 after the purchase";
    EXPECT_EQ(entry.price(), 75);

    // The last level: sold out, blocked and the ordinary cursor.
    entry.buy();
    EXPECT_EQ(well().level(), 3);
    EXPECT_TRUE(entry.sold_out());
    EXPECT_TRUE(entry.is_blocked());
    // The qualified call asks the general entry, which falls back to cursor 1 when sold out; the
    // well's own version answers differently.
    EXPECT_EQ(entry.ChangeCapacityShopItem::cursor(), 1);
    EXPECT_EQ(entry.cursor(), 7) << "the well's entry keeps its buy cursor until its art is hit";
    // No level is left to name, so the key ends after the underscore.
    EXPECT_EQ(entry.key(), "well_");
}

TEST_F(ChangeCapacityShopItemTest, ACheapPurchaseHalvesThePriceBeforeRounding) {
    well().set_level(2);
    game_->set_mark("well_3");
    // A chance above 1 makes the cheap price certain, so the test does not depend on luck.
    game_->bonuses()->percent_chance_buy_items_cheap = 2.0f;
    sun_vale::WellObjShopItem entry(*game_);
    entry.buy();
    // Halving comes before rounding: 37.5 + 0.5 gives 38.
    EXPECT_EQ(game_->money(), 1000 - 38) << "75 / 2 + 0.5, truncated";
}

TEST_F(ChangeCapacityShopItemTest, TheHitTestSelectsTheLevelUnderThePoint) {
    for (int n = 1; n <= 3; ++n) {
        // Each level gets a 30 x 30 rectangle at x 100, 200 or 300 and y 10, so the areas do not
        // overlap and a point can mean only one level.
        give_animation("data/game/farms/changecapacity/location_1/well/well_" + std::to_string(n) + ".a3d",
                       items_test::rectangle_animation(0, 0, 30, 30, 0xff00ff00u));
        set(level_node("well", n), "position", std::to_string(100 * n) + "; 10");
    }
    well().set_level(3);
    // The levels are loaded after the art and positions are in place.
    well().load_levels();
    sun_vale::WellObjShopItem entry(*game_);
    EXPECT_FALSE(entry.contains({5, 5}));
    EXPECT_FALSE(entry.was_hit());
    // (210, 20) lies in the area of level 2, x 200 to 229 and y 10 to 39. The current level is 3,
    // so the selection comes from the point and not from the level owned.
    EXPECT_TRUE(entry.contains({210, 20}));
    EXPECT_EQ(well().selected_level(), 2);
    EXPECT_TRUE(entry.was_hit());
    EXPECT_TRUE(entry.is_blocked()) << "the well's entry once its art was hit";
    // A step of zero time refreshes the draw list without moving any clock; it then holds one part
    // for each of the three levels.
    entry.update_item(0.0f);
    EXPECT_EQ(entry.draw_list().size(), 3u);
}
