// The difficulty rules' record.
#include "adventure/objects/game_difficult_rules.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::GameDifficultRules)

namespace quill::wander_trail {

io::OStream& GameDifficultRules::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_bool(expert_);
    return out;
}

io::IStream& GameDifficultRules::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_bool(expert_);
    return in;
}

}  // namespace quill::wander_trail
