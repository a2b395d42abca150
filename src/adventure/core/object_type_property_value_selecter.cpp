// The designer's chooser of scene object types.
#include "adventure/core/object_type_property_value_selecter.h"

#include <string>
#include <vector>

namespace quill::wander_trail {

// Offers the designer a fixed list of object type names, passed to the string-list base class in
// the order written here. object_type_selecter makes the shared instance on its first call and
// returns the same one afterwards.
ObjectTypePropertyValueSelecter::ObjectTypePropertyValueSelecter()
    : StringsContainerPropertyValueSelecter(
          std::vector<std::string>{"image", "material", "circles", "container", "item_by_name", "item_by_type",
                                   "item_by_contour", "inventory_item", "global_inventory_item", "phantom_owner",
                                   "ultra_violet", "darkness", "button", "object_in_hand", "text"},
          false, false, false) {}

const std::shared_ptr<ObjectTypePropertyValueSelecter>& object_type_selecter() {
    // A local static is initialised once, even if first calls arrive on several threads, so the
    // returned reference stays good between calls.
    static const std::shared_ptr<ObjectTypePropertyValueSelecter> chooser =
        std::make_shared<ObjectTypePropertyValueSelecter>();
    return chooser;
}

}  // namespace quill::wander_trail
