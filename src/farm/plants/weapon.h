// Weapons: the tool the player attacks pests with; the strongest one bought is equipped.
#pragma once

#include <string>

#include "farm/plants/inventory_item.h"
#include "quill/type_name.h"

namespace sun_vale {

class Weapon : public InventoryItem {
public:
    Weapon() = default;

    // From the weapons read so far, else from the items document's "weapons/<name>" ("attack",
    // "cursor", "price"; absent ones keep their values), which is then remembered for the rest
    // of the process. A name without element throws a quill::Exception "Can't find product: "
    // and the name.
    void read(const std::string& name);

    float attack() const { return attack_; }
    const std::string& cursor() const { return cursor_; }

    std::int32_t price() const override { return price_; }
    std::int32_t sell_price() const override { return price_; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override;
    // A weapon read again by name; a name the items document no longer has (a saved game from an
    // older document) gives a copy of this weapon's settings instead of an error.
    Ptr clone() const override;
    // Offers itself to the game when the game's inventory holds this very object.
    void apply(Game& game) override;
    const std::string& group_name() const override { return type_name(); }

    // Version 1, the base part, name, attack, price, cursor. A version-0 record has no cursor
    // and keeps "attack". Loading reads nothing from the document.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string cursor_ = "attack";
    std::string name_;
    float attack_ = 1.0f;
    std::int32_t price_ = 0;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Weapon, "class quill::sun_vale::Weapon")
