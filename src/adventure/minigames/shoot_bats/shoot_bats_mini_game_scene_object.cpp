// The shoot-bats mini-game's factory, by which saved scenes restore it.
#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::ShootBatsMiniGameSceneObject)

namespace quill::wander_trail {

io::OStream& ShootBatsMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    return out;
}

io::IStream& ShootBatsMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    return in;
}

}  // namespace quill::wander_trail
