// The plant's identity and record.
#include "farm/plants/vegetation.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/ridge.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::Vegetation)

namespace sun_vale {

const std::string& Vegetation::type_name() const {
    static const std::string vegetation = "vegetation";
    return vegetation;
}

InventoryItem::Ptr Vegetation::clone() const { return boost::make_shared<Vegetation>(name_, location_); }

Vegetation::PointF Vegetation::anchor_position() { return ridge_ ? ridge_->center_position_f() : PointF(0.0f, 0.0f); }

quill::io::OStream& Vegetation::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_std_string(location_);
    return out;
}

quill::io::IStream& Vegetation::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_string(location_);
    return in;
}

}  // namespace sun_vale
