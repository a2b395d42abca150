// The older pest item, read back from saved games.
#include "farm/plants/bug_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Registers the item with the factory and gives its copy and its record; save and load handle the
// same fields in the same order, so a change to one needs the matching change in the other.
QUILL_REGISTER_FACTORY(sun_vale::BugItem)

namespace sun_vale {

const std::string& BugItem::type_name() const {
    static const std::string bug_item = "bug_item";
    return bug_item;
}

// The copy gets the name alone; the field position is not carried over.
InventoryItem::Ptr BugItem::clone() const { return boost::make_shared<BugItem>(name_); }

quill::io::OStream& BugItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_pod8(field_position_);
    return out;
}

quill::io::IStream& BugItem::load(quill::io::IStream& in) {
    // Read to move the stream past it; no branch here depends on the number.
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_pod8(field_position_);
    return in;
}

}  // namespace sun_vale
