// The stored state's record.
#include "farm/towns/town_stored_state.h"

#include "quill/io/stream.h"

namespace sun_vale {

// Writes a snapshot to a stream and reads it back as a plain run of fields without names, so both
// functions must keep the same order and types. The two flag rows carry no count: each is
// kStoredStateLocations bools long, so changing that constant changes the record's layout.
void write_town_stored_state(quill::io::OStream& out, const TownStoredState& state) {
    out.write_int(std::int32_t{0});
    out.write_bool(state.valid);
    out.write_bool(state.manual_work);
    out.write_std_string(state.pests_key);
    // The count goes before the names, as the reader takes the whole list in one call.
    out.write_int(static_cast<std::int32_t>(state.buyable_vegetations.size()));
    for (const std::string& name : state.buyable_vegetations) out.write_std_string(name);
    out.write_bool(state.has_helper);
    for (bool enabled : state.farm_enabled) out.write_bool(enabled);
    for (bool enabled : state.town_enabled) out.write_bool(enabled);
    out.write_std_string(state.weapon_name);
    out.write_int(state.water_count);
}

void read_town_stored_state(quill::io::IStream& in, TownStoredState& state) {
    // Read to step past it; no branch depends on its value.
    std::int32_t version = 0;
    in.read_int(version);
    in.read_bool(state.valid);
    in.read_bool(state.manual_work);
    in.read_string(state.pests_key);
    in.read_string_vector(state.buyable_vegetations);
    in.read_bool(state.has_helper);
    for (bool& enabled : state.farm_enabled) in.read_bool(enabled);
    for (bool& enabled : state.town_enabled) in.read_bool(enabled);
    in.read_string(state.weapon_name);
    in.read_int(state.water_count);
}

}  // namespace sun_vale
