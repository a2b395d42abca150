// Farm upgrades read from the items document.
#include "farm/plants/upgrade_farm_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/plants/items_document_values.h"
#include "quill/abstract_factory.h"
#include "quill/exception.h"
#include "quill/io/stream.h"

// Holds an upgrade's name and price, filled either from the items document by read or from a
// record by load. clone goes back to the document, so a copy of a loaded item takes the document's
// price, not the recorded one.
QUILL_REGISTER_FACTORY(sun_vale::UpgradeFarmItem)

namespace sun_vale {

// The argument must not refer to this item's own name_, which is emptied before the lookup uses
// it.
void UpgradeFarmItem::read(const std::string& name) {
    name_.clear();
    price_ = 0;
    const quill::kestrel::xml::NodePtr element = items_element("items/upgrade_farm_items/" + name);
    if (!element) QUILL_THROW(quill::Exception(("Can't find product: " + name).c_str()));
    name_ = name;
    items_attribute_int(*element, "price", price_);
}

const std::string& UpgradeFarmItem::type_name() const {
    static const std::string upgrade = "upgrade_farm";
    return upgrade;
}

InventoryItem::ShopImage UpgradeFarmItem::make_shop_image() const {
    return shop_image_from_skin("root/shop_items/upgrade_farm");
}

InventoryItem::Ptr UpgradeFarmItem::clone() const {
    auto copy = boost::make_shared<UpgradeFarmItem>();
    // The copy is read afresh, so cloning throws if the document has no element of this name.
    copy->read(name_);
    return copy;
}

quill::io::OStream& UpgradeFarmItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_int(price_);
    return out;
}

// Mirrors save field by field; the version is read but does not change what follows.
quill::io::IStream& UpgradeFarmItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_int(price_);
    return in;
}

}  // namespace sun_vale
