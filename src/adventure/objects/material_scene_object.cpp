// The material object's record.
#include "adventure/objects/material_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::MaterialSceneObject)

namespace quill::wander_trail {

io::OStream& MaterialSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return RenderableSceneObject::save(out);
}

io::IStream& MaterialSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return RenderableSceneObject::load(in);
}

}  // namespace quill::wander_trail
