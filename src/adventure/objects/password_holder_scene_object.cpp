// The password holder's record.
#include "adventure/objects/password_holder_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Stores one password string in a scene and saves it behind a version number, without calling a
// base record.
QUILL_REGISTER_FACTORY(quill::wander_trail::PasswordHolderSceneObject)

namespace quill::wander_trail {

io::OStream& PasswordHolderSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(password_);
    return out;
}

io::IStream& PasswordHolderSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // Read only to reach the password behind it; the value selects no other layout.
    in.read_int(version);
    in.read_string(password_);
    return in;
}

}  // namespace quill::wander_trail
