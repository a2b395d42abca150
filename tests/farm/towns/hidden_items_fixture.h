// What the tests of a town's hidden items share: a game of the career with the first location's
// hidden items document, its layer table listing "Ring" at (10, 10) and a half-faint "bell" at
// (15, 15), both 20 x 20, and the items' pictures on demand.
#pragma once

#include <memory>
#include <string>

#include "../base/visuals/visuals_fixtures.h"
#include "town_fixtures.h"

namespace hidden_items_test {

constexpr char kHiddenDocument[] = "hidden_items_location_1";
constexpr char kHiddenNode[] = "root/locations/location_1/town/hidden_items";

class HiddenItemsTest : public towns_test::TownTest {
protected:
    HiddenItemsTest() {
        documents_.create_manager(kHiddenDocument, "");
        game_ = new_game();
        scratch_.put("data/game/towns/hidden_items/location_1/layer_positions.xml",
                     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                     "<Ring position=\"10; 10\" dimensions=\"20; 20\"/>"
                     "<bell position=\"15; 15\" dimensions=\"20; 20\" alpha=\"0.5\"/></root>\n");
    }
    ~HiddenItemsTest() override { documents_.erase(kHiddenDocument); }

    static void hidden_set(const std::string& node, const std::string& key, const std::string& value) {
        farm_test::set_node_property(kHiddenDocument, node, key, value);
    }
    // A picture of the item: opaque, with a transparent and a faint pixel at its corner.
    void item_picture(const std::string& name, std::uint32_t argb = 0xFFFFFFFF) {
        auto image = farm_test::plain_image(20, 20, argb);
        image->GetBits()[0] = 0x00FFFFFF;
        image->GetBits()[1] = 0x01FFFFFF;
        image->MarkBitsChanged();
        const std::string key = "data/game/towns/hidden_items/location_1/" + name;
        threaded_.loader->existing.insert(key);
        threaded_.loader->pictures[key] = image;
    }

    std::unique_ptr<sun_vale::Game> game_;
};

}  // namespace hidden_items_test
