// The sample content gives the bouquet shop what the first farm's day needs on screen: the plants
// bear the fruit the orders ask for, and every control the shop lays out has a place, a font and
// a text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/sample_data_test.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "framework/host/image_host.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "support/scratch_folder.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;

class SampleBouquets : public farm_test::SampleDataTest {};

// The first location sells only these plants, and its orders ask for apples and pears: a plant
// that bears nothing leaves the bouquet shop with nothing to sell.
TEST_F(SampleBouquets, TheFirstFarmsPlantsBearWhatItsOrdersAskFor) {
    std::set<std::string> asked;
    for (int n = 1; n <= 3; ++n) {
        const std::string list =
            KestrelPropertyHolder("root/locations/location_1/bouquet_set/bouquet." + std::to_string(n), true)
                .get_string("bouquet", "");
        for (std::size_t start = 0; start < list.size();) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos) end = list.size();
            std::string name = list.substr(start, end - start);
            name.erase(0, name.find_first_not_of(' '));
            if (!name.empty()) asked.insert(name);
            start = end + 1;
        }
    }
    ASSERT_FALSE(asked.empty());
    for (const char* type : {"sunflower", "carrot"}) {
        sun_vale::Vegetation plant;
        sun_vale::ProductOnVegetation products(&plant);
        plant.init(type, "location_1");
        products.reload();
        EXPECT_GT(products.slot_count(), 0) << type;
        std::set<std::string> borne;
        for (const auto& entry : products.available_products()) borne.insert(entry->product);
        for (const std::string& name : borne) EXPECT_TRUE(asked.count(name)) << type << " bears " << name;
        EXPECT_FALSE(borne.empty()) << type;
    }
}

// Each node the bouquet shop reads from the language layout, with what it must hold: a control a
// size, a text a font.
TEST_F(SampleBouquets, EveryControlOfTheShopHasItsPlaceFontAndText) {
    Brio::ImageHost host;
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    quill::kestrel::create_skin(nullptr);
    const std::string screen = "root/bouquets_screen/";
    struct Node {
        const char* path;
        bool sized;
        bool font;
    };
    for (const Node& node :
         {Node{"money_holder", true, false}, Node{"money_holder/money_count", true, true},
          Node{"sell_one_bi/caption", true, true}, Node{"sell_all_bi/caption", true, true},
          Node{"bouquets_control/text_spot", false, true}, Node{"bouquets_control/timed_bouquet/timer", true, true},
          Node{"info_free_bouqets_control", true, false}, Node{"info_free_bouqets_control/text", true, true}}) {
        KestrelPropertyHolder holder(screen + node.path, quill::kestrel::kLangPropertyManagerId);
        if (node.sized) {
            const auto size = holder.get_dimensions("dimensions", {});
            EXPECT_GT(size.width, 0) << node.path;
            EXPECT_GT(size.height, 0) << node.path;
        }
        if (node.font) {
            EXPECT_EQ(holder.get_string("font", ""), "main_font") << node.path;
        }
    }
    // The barn's count stands over the boxes, not in the screen's corner, and the back button has a face.
    KestrelPropertyHolder count(screen + "product_count/info_count_control", true);
    EXPECT_GT(count.get_dimensions("dimensions", {}).width, 0);
    EXPECT_NE(count.get_point("position", {}), (KestrelPropertyHolder::Point{0, 0}));
    EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image(
        KestrelPropertyHolder(screen + "exit/back", true).get_string("normal_image", "")));
    // The sell buttons take their size from their pictures.
    for (const char* button : {"sell_one_bi", "sell_all_bi"}) {
        KestrelPropertyHolder holder(screen + button, quill::kestrel::kLangPropertyManagerId);
        for (const char* key : {"normal_image", "active_image"})
            EXPECT_TRUE(
                sun_vale::SVResourcesLoader().load_image(holder.get_string(key, "data/bouquets_shop/sell_all_bi")))
                << button << " " << key;
    }
    for (const char* key : {"root/shop/buttons/@sell_one_item", "root/shop/buttons/@sell_all_item",
                            "root/hint/bouquet_hint/@text", "root/hint/bouquet_price/@text"})
        EXPECT_FALSE(quill::kestrel::skin()->string_value(key).empty()) << key;
    quill::kestrel::destroy_skin();
}

}  // namespace
