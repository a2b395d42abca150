// The scene's marks and their record.
#include "adventure/objects/key_holder_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::KeyHolderSceneObject)

namespace quill::wander_trail {

io::OStream& KeyHolderSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    WTSceneObject::save(out);
    out.write_string_set(marks_);
    return out;
}

io::IStream& KeyHolderSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    WTSceneObject::load(in);
    in.read_string_set(marks_);
    return in;
}

}  // namespace quill::wander_trail
