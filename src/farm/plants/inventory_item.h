// The base of everything the player can own: its removed flag, its virtual operations, the
// saved base part and the prices after the player's skills and the difficulty.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "farm/base/object_serial.h"
#include "quill/io/object.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class AnimationSpot;
}

namespace sun_vale {

class Game;
class Skills;

// Items are held through shared pointers, often by several owners at once (an inventory, the
// field, a bouquet, an effect); the owner that takes one away sets `removed`, so the others know.
// Each concrete class registers its factory under its class name, so saved inventories and
// prototype tables re-create items of the right class.
class InventoryItem : public quill::io::Object {
public:
    using Ptr = boost::shared_ptr<InventoryItem>;
    using ShopImage = boost::shared_ptr<quill::kestrel::AnimationSpot>;

    // Version 0, then `removed` as one byte. A derived class with fields writes its own version
    // first, then this, then its fields.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    void set_removed() { removed_ = true; }
    void clear_removed() { removed_ = false; }
    bool is_removed() const { return removed_; }
    // Which item this is, never that of another one made where it stood; a clone is another.
    ObjectSerial::Value serial() const { return serial_.value(); }

    // The buy and sale prices before skills and difficulty.
    virtual std::int32_t price() const = 0;
    virtual std::int32_t sell_price() const = 0;
    // The key of the item's settings, of its count in an inventory and of its prototype. The
    // texts live as long as the item and its name.
    virtual const std::string& name() const = 0;
    // Selects the inventory that holds the item.
    virtual const std::string& type_name() const = 0;
    // The picture of shop, inventory and bouquet controls; may be empty.
    virtual ShopImage make_shop_image() const = 0;
    // A new, independent item of the same class and identity.
    virtual Ptr clone() const = 0;
    // Called by an inventory that knows its game right after adding the item.
    virtual void apply(Game& /*game*/) {}
    virtual void on_new_day(Game& /*game*/) {}
    // An inventory holds one item per name and group; empty: no group.
    virtual const std::string& group_name() const;
    // True: the item lives in the current farm's inventory manager, else in the game's.
    virtual bool farm_inventory() const { return false; }
    // True when the farm has no room for one more item of this kind.
    virtual bool storage_full(Game& /*game*/) const { return false; }
    virtual bool tradeable() const { return true; }
    virtual bool is_capacity_item() const { return false; }
    virtual std::int32_t level() const { return 0; }
    // True when the item, lying on the field, shows at the point (items off the field never do).
    virtual bool hit_test(const quill::math::Point2<int>& /*point*/) const { return false; }

private:
    bool removed_ = false;
    ObjectSerial serial_;
};

// A new picture spot set up from the skin entry at the path ("root/shop_items/<name>").
InventoryItem::ShopImage shop_image_from_skin(const std::string& path);

// The product storage holds products and pest drops: full when the "product" and "bug_item"
// inventories of the manager that holds the item count at least the current farm's product
// capacity, and when either inventory is missing.
bool product_storage_full(Game& game, const InventoryItem& item);

// In designer mode, the range editor (1, 1, 768) of the holder's "height" and "height_for_shop".
void register_height_selecters(const std::string& holder_name);

// What the player pays: trunc(k_skill x price x k_diff + 0.5) with the skill "buy_goods" and the
// difficulty's buy factor (each 1.0 when missing), single-precision factors worked in double.
std::int32_t skill_buy_price(const InventoryItem& item, const Skills& skills);
// What the player gets: the same with "sell_goods", the sale price and the sell factor.
std::int32_t skill_sell_price(const InventoryItem& item, const Skills& skills);
// The buy rule for a bare price (the storage buildings price their levels so).
std::int32_t skill_buy_price(std::int32_t price, const Skills& skills);
// The sell rule for a bare price (a plant's own sale price, before the bonuses its item adds).
std::int32_t skill_sell_price(std::int32_t price, const Skills& skills);

}  // namespace sun_vale
