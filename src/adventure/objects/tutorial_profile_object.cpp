// The tutorial's profile record.
#include "adventure/objects/tutorial_profile_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::TutorialProfileObject)

namespace quill::wander_trail {

io::OStream& TutorialProfileObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& TutorialProfileObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

}  // namespace quill::wander_trail
