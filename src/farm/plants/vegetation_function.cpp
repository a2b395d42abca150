// The plant functions' base record.
#include "farm/plants/vegetation_function.h"

#include <typeinfo>

#include "farm/plants/vegetation.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/type_name.h"

QUILL_REGISTER_FACTORY(sun_vale::VegetationFunction)

namespace sun_vale {

quill::io::OStream& VegetationFunction::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_object(vegetation_,
                     vegetation_ ? quill::dynamic_type_name(typeid(*vegetation_)) : quill::type_name<Vegetation>());
    return out;
}

quill::io::IStream& VegetationFunction::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // The plant is written before its functions: its record here is a reference back to it.
    quill::io::Object* plant = in.read_back_reference();
    if (!in) return in;
    vegetation_ = dynamic_cast<Vegetation*>(plant);
    return in;
}

}  // namespace sun_vale
