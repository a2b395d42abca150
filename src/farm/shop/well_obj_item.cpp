// The level item of the well.
#include "farm/shop/well_obj_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "quill/abstract_factory.h"

// Links the well's level item to its building: capacity_object looks up the current farm's well on
// each call, null without a farm, and clone keeps holder and name.
QUILL_REGISTER_FACTORY(sun_vale::WellObjItem)

namespace sun_vale {

InventoryItem::Ptr WellObjItem::clone() const { return boost::make_shared<WellObjItem>(game_holder(), name()); }

ChangeCapacityObj* WellObjItem::capacity_object() const {
    Farm* farm = current_farm_of(game_holder());
    return farm ? &farm->well() : nullptr;
}

}  // namespace sun_vale
