// The farm and its ridges in the scripts.
#include "farm/script/farm_api.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/product.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/product_bouquet_item.h"
#include "kestrel/script/script_global.h"
#include "kestrel/script/script_host.h"

namespace {

// Scripts receive the fixture's farm and ridge as globals, and the tests check values in both
// directions: set from C++ and read in Lua, or set in Lua and read from C++. The script state
// opens in the constructor, before a test can publish a global, and closes in the destructor.
class FarmApiTest : public farm_field_test::FarmTest {
protected:
    FarmApiTest() { quill::sun_vale::script_init(); }
    ~FarmApiTest() override { quill::sun_vale::script_close(); }
};

TEST_F(FarmApiTest, ScriptsReadAndSwitchTheFarm) {
    // Written before farm() is first called, so that the farm starts with this total time.
    farm_node("time=\"60\"");
    set(ridges_node("at_start") + "/ridge_1", "position", "100; 200");
    sun_vale::Farm& f = farm();
    // The script works on this very farm and not on a copy: time_left() read from f below shows
    // what the script set.
    quill::sun_vale::script_set_global("g_farm", f);
    quill::sun_vale::script_set_global("g_ridge", *f.ridges().front());
    // Asking for bouquet 0 of an empty farm answers nil and raises no error. The quality of 4 is
    // the increase just added.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "g_farm:set_time_left(12.5) g_farm:set_disable_pour_vegetation(true) g_farm:add_to_quality_increse(4) "
        "return g_farm:total_time() == 60 and g_farm:bouquets_count() == 0 and g_farm:bouquet(0) == nil "
        "and g_farm:bouquet_targets_count() == 4 and g_farm:quality() == 4"));
    EXPECT_FLOAT_EQ(f.time_left(), 12.5f);
    EXPECT_TRUE(f.disable_pour_vegetation());
    set("root/auto_bouquet_level/" + f.location(), "levels_array", "10; 20; 30");
    // The scripts' names of the level record: "count" is what the next level still needs.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "local l = g_farm:autobouquet_level() l:inc(35) "
        "return l:level() == 2 and l:levels() == 3 and l:count() == 25 and not l:complete() "
        "and math.abs(l:level_complete_percent() - 5 / 30) < 1e-6"));
    // The total keeps the whole 35, not the 5 left over after the passed levels.
    EXPECT_EQ(sun_vale::farm_auto_bouquet_level(f)->total(), 35);
    EXPECT_TRUE(
        quill::sun_vale::script_run_text("local p = g_ridge:center_position() return p:x() == 100 and p:y() == 200"));
}

TEST_F(FarmApiTest, ScriptsReadABouquetsPlacesAndItems) {
    sun_vale::Farm& f = farm();
    set("root/bouquets_screen/bouquet_points/c1/p1", "position", "5; 6");
    auto product = boost::make_shared<sun_vale::Product>();
    product->init("bq_rose", kLocation);
    auto order = boost::make_shared<sun_vale::Bouquet>("buqet_1", "root/bouquets_screen/bouquet_points", &f);
    order->add_place(boost::make_shared<sun_vale::ProductBouquetItem>(product));
    // Laying out comes after the place is added, since it is the places that receive the
    // configured points.
    order->lay_out();
    order->set_position({100, 200});
    f.add_bouquet(order);
    quill::sun_vale::script_set_global("g_farm", f);
    // A place's global position is the bouquet's position plus its point: 100 + 5 = 105 and 200 +
    // 6 = 206. Nothing has been put into the place, so placed_item(0) is nil and the bouquet
    // cannot be sold, while request(0) still names what is wanted.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "local b = g_farm:bouquet(0) local p = b:global_place_position(0) "
        "return b:n_places() == 1 and p:x() == 105 and p:y() == 206 and b:placed_item(0) == nil "
        "and not b:can_be_salled() and b:request(0):inventory_name() == 'product' "
        "and b:request(0):inventory_item_name() == 'bq_rose'"));
}

}  // namespace
