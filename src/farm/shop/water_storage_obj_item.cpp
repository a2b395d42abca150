// The level item of the water storage.
#include "farm/shop/water_storage_obj_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "quill/abstract_factory.h"

// Links the water storage's level item to its building: capacity_object looks up the current
// farm's storage on each call and gives null without a farm, and clone keeps holder and name.
QUILL_REGISTER_FACTORY(sun_vale::WaterStorageObjItem)

namespace sun_vale {

InventoryItem::Ptr WaterStorageObjItem::clone() const {
    return boost::make_shared<WaterStorageObjItem>(game_holder(), name());
}

ChangeCapacityObj* WaterStorageObjItem::capacity_object() const {
    Farm* farm = current_farm_of(game_holder());
    return farm ? &farm->water_storage() : nullptr;
}

}  // namespace sun_vale
