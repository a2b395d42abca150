// The script plant function's record.
#include "farm/plants/vegetation_function_script.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Writes and reads a script function's record, which wraps the base record with the plant and adds
// the name and a flag for script data.
QUILL_REGISTER_FACTORY(sun_vale::VegetationFunctionScript)

namespace sun_vale {

quill::io::OStream& VegetationFunctionScript::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    VegetationFunction::save(out);
    out.write_std_string(name_);
    // Always false, since this object holds no script data, so load accepts whatever save has
    // written.
    out.write_bool(false);
    return out;
}

quill::io::IStream& VegetationFunctionScript::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    VegetationFunction::load(in);
    bool has_script = false;
    if (!in.read_string(name_) || !in.read_bool(has_script)) return in;
    if (has_script) in.fail_logged("A script plant function's data cannot be read without its script object.");
    return in;
}

}  // namespace sun_vale
