// The mini-game object's record.
#include "adventure/objects/base_mini_game_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::BaseMiniGameSceneObject)

namespace quill::wander_trail {

io::OStream& BaseMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    WTSceneObject::save(out);
    out.write_std_string(name_);
    out.write_bool(leave_);
    out.write_bool(complete_);
    out.write_bool(skipped_);
    return out;
}

io::IStream& BaseMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    WTSceneObject::load(in);
    in.read_string(name_);
    in.read_bool(leave_);
    in.read_bool(complete_);
    in.read_bool(skipped_);
    return in;
}

}  // namespace quill::wander_trail
