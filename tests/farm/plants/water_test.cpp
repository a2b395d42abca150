// Water: its price per location and the water storage's room.
#include "farm/plants/water.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "items_fixtures.h"

namespace {

using WaterTest = items_test::ItemsTest;

}  // namespace

TEST_F(WaterTest, ThePriceIsTheLocationsOwnElseTheCommonOne) {
    // A location's own price counts when it reads as a number other than zero. "0" and "x" both
    // fall back to the common price, "5.9 coins" is read as far as the whole number 5, and a
    // document without a water element gives 0.
    const struct {
        const char* element;
        const char* location;
        std::int32_t price;
    } cases[] = {
        {"<water price=\"5\" forest_price=\"8\"/>", "forest", 8},
        {"<water price=\"5\" forest_price=\"8\"/>", "meadow", 5},
        {"<water price=\"5\" forest_price=\"0\"/>", "forest", 5},
        {"<water price=\"5.9 coins\" forest_price=\"x\"/>", "forest", 5},
        {"<fountain price=\"5\"/>", "forest", 0},
    };
    for (const auto& c : cases) {
        items_document(std::string("<items>") + c.element + "</items>");
        EXPECT_EQ(sun_vale::Water::location_price(c.location), c.price) << c.element << " at " << c.location;
        // The price set here is shared by the class: water made without a location takes it, as
        // the next line shows.
        sun_vale::Water::set_location_price(c.location);
        EXPECT_EQ(sun_vale::Water().price(), c.price);
        EXPECT_EQ(sun_vale::Water().sell_price(), 0);
    }
    items_document("<items><water price=\"5\" forest_price=\"8\"/></items>");
    // The last case above left the shared price at 0, so the 8 read below can come only from this
    // constructor.
    const sun_vale::Water bought("forest");
    EXPECT_EQ(sun_vale::Water::water_price(), 8) << "water made for a location sets its price";
}

TEST_F(WaterTest, TheStorageIsFullWhenTheFarmHoldsItsCapacity) {
    storage_levels("location_1", "water_storage", 2, 2);
    auto game = make_game();
    // At level 1 the storage has room for two. The check counts the water the farm holds, not the
    // object asked, so the same object answers differently as the inventory fills. Raising the
    // level makes room again without removing anything.
    game->current_farm()->water_storage().set_level(1);
    const auto water = boost::make_shared<sun_vale::Water>();
    EXPECT_FALSE(water->storage_full(*game));
    game->add_to_inventory(water);
    EXPECT_FALSE(water->storage_full(*game));
    game->add_to_inventory(boost::make_shared<sun_vale::Water>());
    EXPECT_TRUE(water->storage_full(*game)) << "2 of 2";
    EXPECT_EQ(game->current_farm()->inventory_manager().items_count(*water), 2) << "water is the farm's";
    game->current_farm()->water_storage().set_level(2);
    EXPECT_FALSE(water->storage_full(*game));
}
