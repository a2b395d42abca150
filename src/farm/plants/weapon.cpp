// Weapons read from the items document.
#include "farm/plants/weapon.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <map>

#include "farm/plants/inventory_manager.h"
#include "farm/plants/items_document_values.h"
#include "farm/rules/game.h"
#include "quill/abstract_factory.h"
#include "quill/exception.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"

QUILL_REGISTER_FACTORY(sun_vale::Weapon)

namespace sun_vale {

namespace {

// Every weapon read from the document, by name; a later change of the document does not reach
// names read already.
std::map<std::string, Weapon>& weapon_cache() {
    static std::map<std::string, Weapon> cache;
    return cache;
}

}  // namespace

void Weapon::read(const std::string& name) {
    const auto cached = weapon_cache().find(name);
    if (cached != weapon_cache().end()) {
        *this = cached->second;
        return;
    }
    const quill::kestrel::xml::NodePtr element = items_element("weapons/" + name);
    if (!element) QUILL_THROW(quill::Exception(("Can't find product: " + name).c_str()));
    name_ = name;
    items_attribute_float(*element, "attack", attack_);
    items_attribute_text(*element, "cursor", cursor_);
    items_attribute_int(*element, "price", price_);
    weapon_cache()[name] = *this;
}

const std::string& Weapon::type_name() const {
    static const std::string weapon = "weapon";
    return weapon;
}

InventoryItem::ShopImage Weapon::make_shop_image() const { return shop_image_from_skin("root/shop_items/" + name_); }

InventoryItem::Ptr Weapon::clone() const {
    auto copy = boost::make_shared<Weapon>();
    if (items_element("weapons/" + name_) || weapon_cache().count(name_)) {
        copy->read(name_);
        return copy;
    }
    // A saved weapon whose name has left the items document: read by name, it would keep the
    // defaults; this one still knows its settings, so the copy takes them and the game loads.
    quill::log_warning().open() << "The weapon '" << name_
                                << "' is not in the items document; its saved settings stay\n";
    copy->name_ = name_;
    copy->attack_ = attack_;
    copy->price_ = price_;
    copy->cursor_ = cursor_;
    return copy;
}

void Weapon::apply(Game& game) {
    const InventoryItem::Ptr held = game.inventory_manager(*this).find_held(*this);
    if (held) game.add_weapon(boost::static_pointer_cast<Weapon>(held));
}

quill::io::OStream& Weapon::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{1});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_int(attack_);
    out.write_int(price_);
    out.write_std_string(cursor_);
    return out;
}

quill::io::IStream& Weapon::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_amount(attack_, "weapon's attack");
    in.read_int(price_);
    if (version > 0) in.read_string(cursor_);
    return in;
}

}  // namespace sun_vale
