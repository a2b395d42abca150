// The older pest item: nothing makes one any more, but saved games that hold one load it.
#pragma once

#include <string>

#include "farm/plants/inventory_item.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class BugItem : public InventoryItem {
public:
    using Point = quill::math::Point2<int>;

    BugItem() = default;
    explicit BugItem(const std::string& name) : name_(name) {}

    const Point& field_position() const { return field_position_; }

    std::int32_t price() const override { return 0; }
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override { return ShopImage(); }
    Ptr clone() const override;
    bool tradeable() const override { return false; }
    // storage_full keeps the base answer: the item lives in the game's inventory, outside every
    // farm's product storage, so it never fills one.

    // Version 0, the base part, name, field position.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string name_;
    Point field_position_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::BugItem, "class quill::sun_vale::BugItem")
