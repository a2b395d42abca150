// The find-the-differences mini-game's factory, by which saved scenes restore it.
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::FindDifferenciesMiniGameSceneObject)

namespace quill::wander_trail {

io::OStream& FindDifferenciesMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    return out;
}

io::IStream& FindDifferenciesMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    return in;
}

}  // namespace quill::wander_trail
