// Prices after the player's skills and the difficulty, and the removed flag through an inventory.
#include "farm/plants/inventory_item.h"

#include <gtest/gtest.h>

#include "farm/base/difficulty_table.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory.h"
#include "items_fixtures.h"

using items_test::CountingItem;

TEST(InventoryItemPrices, SkillsAndDifficultyRoundHalfUpInSinglePrecision) {
    sunvale_test::PropertyDocuments documents;
    const struct {
        std::int32_t price;
        float skill;
        std::int32_t buys;
    } cases[] = {
        {15, 0.5f, 8},   // 7.5 + 0.5
        {13, 0.5f, 7},   // 6.5 + 0.5
        {10, 0.95f, 9},  // 0.95f is just below 0.95
        {0, 3.0f, 0},
    };
    for (const auto& c : cases) {
        // A fresh set of skills for each case keeps one factor from leaking into the next. Both
        // keys get the same factor, so one expected column serves buying and selling.
        sun_vale::Skills skills;
        skills.set_skill_k("buy_goods", c.skill);
        skills.set_skill_k("sell_goods", c.skill);
        const CountingItem item("thing", "product", "", false, c.price);
        // The half is added before the fraction is cut off. A free item therefore stays free under
        // any factor here: 0 * 3 + 0.5 is cut to 0.
        EXPECT_EQ(sun_vale::skill_buy_price(item, skills), c.buys) << c.price << " at " << c.skill;
        EXPECT_EQ(sun_vale::skill_sell_price(item, skills), c.buys) << c.price << " at " << c.skill;
    }

    // Without the skills only the difficulty counts.
    items_test::set_common_property("root/difficult/dif_0_casual", "buy_price", "1.5");
    items_test::set_common_property("root/difficult/dif_0_casual", "sell_price", "0.5");
    sun_vale::DifficultyTable table;
    // The table is installed through a global pointer, while the table itself is local to the
    // test.
    sun_vale::set_difficulty_table(&table);
    const CountingItem item("thing", "product", "", false, 15);
    EXPECT_EQ(sun_vale::skill_buy_price(item, sun_vale::Skills()), 23);  // 22.5 + 0.5
    EXPECT_EQ(sun_vale::skill_sell_price(item, sun_vale::Skills()), 8);  // 7.5 + 0.5
    // The pointer must be cleared before the table goes out of scope, or later price calls would
    // read a dead object. The checks above are EXPECTs, so a failed one still reaches this line.
    sun_vale::set_difficulty_table(nullptr);
}

TEST(InventoryItemPrices, AnItemTakenOutAndAddedAgainIsNoLongerRemoved) {
    sun_vale::Inventory inventory;
    const auto item = boost::make_shared<CountingItem>("carrot", "vegetation");
    inventory.add(item);
    // Removing flags the item itself, and the test's own pointer keeps it alive. Adding the same
    // object again has to clear the flag, or a later purge would drop it.
    EXPECT_EQ(inventory.remove(*item, 1), 1);
    EXPECT_TRUE(item->is_removed());
    inventory.add(item);
    EXPECT_FALSE(item->is_removed());
}
