// The plant functions that keep their settings on their plant type's node.
#include "farm/plants/settings_vegetation_function.h"

#include <cstdint>

#include "farm/plants/vegetation.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"

namespace sun_vale {

// Ties a plant function's settings to a property node below its plant's name. Loading takes the
// base record and the version, then calls read_settings, which gets a holder from open_settings
// only if a plant is set by then.
SettingsVegetationFunction::~SettingsVegetationFunction() = default;

quill::kestrel::KestrelPropertyHolder* SettingsVegetationFunction::open_settings() {
    if (!vegetation()) return nullptr;
    // The member keeps the holder alive behind the returned raw pointer, which is good until the
    // next call replaces it.
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/" + node_, true);
    return holder_.get();
}

quill::io::OStream& SettingsVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    return out;
}

quill::io::IStream& SettingsVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    std::int32_t version = 0;
    // If the version cannot be read, the settings keep their current values.
    if (in.read_int(version)) read_settings();
    return in;
}

}  // namespace sun_vale
