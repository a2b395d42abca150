// The task list's record.
#include "adventure/objects/tasks_game_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::TasksGameObject)

namespace quill::wander_trail {

io::OStream& TasksGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, active_);
    out.write_string_set(completed_);
    return out;
}

io::IStream& TasksGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, active_);
    in.read_string_set(completed_);
    return in;
}

}  // namespace quill::wander_trail
