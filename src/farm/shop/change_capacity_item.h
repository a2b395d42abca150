// The inventory item that stands for the next level of a storage building.
#pragma once

#include <string>

#include "farm/plants/inventory_item.h"
#include "farm/rules/game_holder.h"
#include "quill/shared_ref.h"

namespace sun_vale {

class ChangeCapacityObj;

// Every answer comes from the building at the moment of the question; the item keeps no level,
// price or capacity of its own. An item whose holder reaches no game with a current farm has no
// building: it costs nothing, is full and not tradeable, and applying it does nothing.
class ChangeCapacityItem : public InventoryItem {
public:
    ChangeCapacityItem() = default;
    // The type name is the name followed by "_inventory".
    ChangeCapacityItem(const quill::SharedRef<GameHolder>& holder, const std::string& name);

    const quill::SharedRef<GameHolder>& game_holder() const { return holder_; }
    // The building of the game's current farm, or null.
    virtual ChangeCapacityObj* capacity_object() const = 0;

    std::int32_t price() const override;
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override { return type_name_; }
    ShopImage make_shop_image() const override { return ShopImage(); }
    // The building buys one more level.
    void apply(Game& game) override;
    bool farm_inventory() const override { return true; }
    bool storage_full(Game& game) const override;
    bool tradeable() const override;
    bool is_capacity_item() const override { return true; }
    std::int32_t level() const override;

    // Version 0, the base part, the game holder as a shared reference, the name, the type name.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    quill::SharedRef<GameHolder> holder_;
    std::string name_;
    std::string type_name_;
};

}  // namespace sun_vale
