// The record of the blinks object.
#include "adventure/objects/blinks_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::BlinksSceneObject)

namespace quill::wander_trail {

io::OStream& BlinksSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return WTSceneObject::save(out);
}

io::IStream& BlinksSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return WTSceneObject::load(in);
}

}  // namespace quill::wander_trail
