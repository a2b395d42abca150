// The hint's record.
#include "adventure/objects/hint_game_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::HintGameObject)

namespace quill::wander_trail {

io::OStream& HintGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(charge_);
    return out;
}

io::IStream& HintGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(charge_);
    return in;
}

}  // namespace quill::wander_trail
