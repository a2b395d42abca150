// What the sample's farm shops offer over a career's first days: the strip shows what its list
// names (the beds for sale, the fountain, the water storage, the product storage and the well),
// and with the marks the days set, every level the data gives comes up for sale in turn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/installed_thread_resources.h"
#include "app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/field/set_mark_by_day.h"
#include "farm/rules/game.h"
#include "farm/shop/decoration.h"
#include "farm/shop/product_storage_obj.h"
#include "farm/shop/shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/shop/water_storage_obj.h"
#include "farm/shop/well_obj.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace {

class SampleShopOffer : public farm_test::SampleSkinTest {};

// The days the help names: a new farm's fountain, then from the second day (game day 1) more
// beds and a second tank, from the third a second barn and a well, from the fourth the finer
// fountain. Each day everything offered is bought, as a player with the money would.
TEST_F(SampleShopOffer, OverTheFirstDaysTheStripOffersEveryLevelItsListNames) {
    const std::map<std::string, int> first_offered = {{"fountain_1", 0},        {"ridge", 1},  {"water_storage_2", 1},
                                                      {"product_storage_2", 2}, {"well_1", 2}, {"fountain_2", 3}};
    for (const char* location : {"location_1", "location_2"}) {
        SCOPED_TRACE(location);
        const farm_test::SynchronousRequests synchronous;
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location(location);
        game.item_creator().register_all(game.game_holder());
        const boost::shared_ptr<sun_vale::Farm> farm = game.current_farm();
        ASSERT_TRUE(farm);
        for (const auto& decoration : farm->decorations()) decoration->register_shop_entry();
        quill::kestrel::KestrelPropertyHolder list(std::string("root/locations/") + location + "/farm/shop/buy", true);
        std::vector<std::string> keys;
        sun_vale::split_semicolon_list(keys, list.get_string("items", "").c_str());
        ASSERT_EQ(keys, (std::vector<std::string>{"ridges", "fountain", "water_storage", "product_storage", "well"}));

        std::map<std::string, int> offered;
        for (int day = 0; day <= 4; ++day) {
            game.set_mark_by_day().apply(game, day);
            for (const std::string& listed : keys) {
                // Bought one level at a time; a fresh entry each time, as the shop refills.
                for (int bought = 0; bought < 10; ++bought) {
                    const std::shared_ptr<sun_vale::ShopItem> entry = game.shop_items().create_shop_item(listed);
                    ASSERT_TRUE(entry) << listed;
                    if (!entry->is_available(game) || !entry->can_buy()) break;
                    const std::string key = entry->key();
                    if (!offered.count(key)) offered[key] = day;
                    EXPECT_GT(entry->price(), 0) << key << ": nothing in the strip is free";
                    game.set_money(entry->price());
                    if (key == "ridge") farm->install_ridge(farm->not_installed_ridges().front());
                    else entry->buy();
                }
            }
        }
        EXPECT_EQ(offered, first_offered);
        EXPECT_TRUE(farm->not_installed_ridges().empty()) << "every bed for sale was offered";
        EXPECT_EQ(farm->water_storage().level(), farm->water_storage().level_count());
        EXPECT_EQ(farm->product_storage().level(), farm->product_storage().level_count());
        EXPECT_EQ(farm->well().level(), farm->well().level_count());
        for (const auto& decoration : farm->decorations()) {
            if (decoration->key() == "fountain") {
                EXPECT_EQ(decoration->level(), decoration->max_level());
            }
        }
    }
}

// The info popup hangs above its button and reaches down into the strip's dock, where a raised
// button's top is: the cursor goes up from the button onto the popup's Buy without a gap between
// them, which would close the popup.
TEST_F(SampleShopOffer, TheInfoPopupReachesTheRaisedButton) {
    using Holder = quill::kestrel::KestrelPropertyHolder;
    const std::string strip = "root/shop/shop_items_control";
    Holder popup(strip + "/item_info_control", quill::kestrel::kLangPropertyManagerId);
    Holder panel(strip, quill::kestrel::kCommonPropertyManagerId);
    Holder dock(strip + "/panel", quill::kestrel::kCommonPropertyManagerId);
    const int popup_bottom = popup.get_point("position", {}).y + popup.get_dimensions("dimensions", {}).height;
    const int dock_top = panel.get_point("position", {}).y + dock.get_point("position", {}).y;
    EXPECT_GT(popup_bottom, dock_top);
    EXPECT_LT(popup.get_point("position", {}).y, dock_top) << "the popup stands above the strip";
}

}  // namespace
