// The level item of the product storage.
#include "farm/shop/product_storage_obj_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "quill/abstract_factory.h"

// Links a level item to the building it enlarges, looking the farm up through the game holder at
// each call, so the answer follows the current farm and is null without one.
QUILL_REGISTER_FACTORY(sun_vale::ProductStorageObjItem)

namespace sun_vale {

InventoryItem::Ptr ProductStorageObjItem::clone() const {
    return boost::make_shared<ProductStorageObjItem>(game_holder(), name());
}

ChangeCapacityObj* ProductStorageObjItem::capacity_object() const {
    Farm* farm = current_farm_of(game_holder());
    return farm ? &farm->product_storage() : nullptr;
}

}  // namespace sun_vale
