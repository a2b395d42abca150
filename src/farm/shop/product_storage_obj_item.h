// The level item of the product storage.
#pragma once

#include "farm/shop/change_capacity_item.h"
#include "quill/type_name.h"

namespace sun_vale {

class ProductStorageObjItem : public ChangeCapacityItem {
public:
    ProductStorageObjItem() = default;
    ProductStorageObjItem(const quill::SharedRef<GameHolder>& holder, const std::string& name)
        : ChangeCapacityItem(holder, name) {}

    // The same name and game holder.
    Ptr clone() const override;
    // The product storage of the game's current farm.
    ChangeCapacityObj* capacity_object() const override;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ProductStorageObjItem, "class quill::sun_vale::ProductStorageObjItem")
