// The helper creature.
#include "farm/pests/helper.h"

#include <cstdint>

#include "kestrel/sound/sound_functions.h"
#include "quill/io/stream.h"

namespace sun_vale {

Helper::Helper(const StopwatchClock& clock) : call_stopwatch_(clock) {}

Helper::~Helper() = default;

void Helper::whistle() {
    call_stopwatch_.restart();
    quill::kestrel::play_sound_by_name("data/sounds/whistle_to_helper", false, false);
}

void Helper::save(quill::io::OStream& out) const { out.write_int(std::int32_t{0}); }

void Helper::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
}

}  // namespace sun_vale
