// The producing plant function's record.
#include "farm/plants/producing_vegetation_function.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::ProducingVegetationFunction)

namespace sun_vale {

quill::io::OStream& ProducingVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(slots_.size()));
    for (const ProductSlot& slot : slots_) {
        out.write_int(std::int32_t{0});
        out.write_int(slot.full_time);
        out.write_int(slot.time_left);
        out.write_int(slot.node);
        out.write_std_string(slot.product_name);
    }
    return out;
}

quill::io::IStream& ProducingVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    slots_.clear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (!in.read_int(version) || !in.read_count(count, true)) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        ProductSlot slot;
        std::int32_t slot_version = 0;
        in.read_int(slot_version);
        in.read_int(slot.full_time);
        in.read_int(slot.time_left);
        in.read_int(slot.node);
        in.read_string(slot.product_name);
        if (!in) return in;
        slots_.push_back(slot);
    }
    return in;
}

}  // namespace sun_vale
