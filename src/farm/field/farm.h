// One location's farm as the items see it: its inventories, its storage buildings and their
// capacities, the weather of the day, the way map and the products lying on the field.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>

#include "farm/field/way_map.h"
#include "farm/field/whether_koefs.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_manager.h"
#include "farm/shop/change_capacity_obj.h"

namespace sun_vale {

class Game;
class InventoryItem;

class Farm {
public:
    // An empty field of 1024 x 768 pixels in cells of 24 x 15, the inventories "product" and
    // "bug_item", and the three storage buildings with their levels read.
    Farm(Game& game, const std::string& location);
    ~Farm();
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    Game* game() const { return game_; }
    const std::string& location() const { return location_; }
    InventoryManager& inventory_manager() { return inventory_manager_; }

    ChangeCapacityObj& water_storage() { return water_storage_; }
    ChangeCapacityObj& product_storage() { return product_storage_; }
    ChangeCapacityObj& well() { return well_; }
    std::int32_t water_capacity() const { return water_storage_.capacity(); }
    std::int32_t product_capacity() const { return product_storage_.capacity(); }

    // The weather of the current day, drawn at the start of each day.
    WhetherType whether() const { return whether_; }
    void set_whether(WhetherType whether) { whether_ = whether; }

    WayMap& grid_map() { return grid_map_; }
    // Products lying on the field; in play nothing adds one, saved farms may hold some.
    std::list<FlyingProduct>& flying_products() { return flying_products_; }

    // Plants the item on a free ridge at random; false when no ridge is free. The farm has no
    // ridges yet, so nothing is planted.
    bool plant_on_random_ridge(const boost::shared_ptr<InventoryItem>& item);

    // The start of a day: the weather is drawn (normal before day 5, then any of the three),
    // the farm's items start their day, and the products lying on the field are cleared away
    // with their blockers and drop animations.
    void start_day();

private:
    Game* game_;
    std::string location_;
    InventoryManager inventory_manager_;
    WhetherType whether_ = whether_normal;
    WayMap grid_map_;
    std::list<FlyingProduct> flying_products_;
    ChangeCapacityObj water_storage_;
    ChangeCapacityObj product_storage_;
    ChangeCapacityObj well_;
};

}  // namespace sun_vale
