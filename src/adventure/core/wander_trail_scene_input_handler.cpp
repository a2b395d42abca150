// The input handler's record.
#include "adventure/core/wander_trail_scene_input_handler.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::WanderTrailSceneInputHandler)

namespace quill::wander_trail {

io::OStream& WanderTrailSceneInputHandler::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    out.write_int(input_locks_);
    return out;
}

io::IStream& WanderTrailSceneInputHandler::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version >= 1) in.read_int(input_locks_);
    return in;
}

}  // namespace quill::wander_trail
