// The records of the script objects.
#include "adventure/objects/script_scene_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::ScriptSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::LuaScriptSceneObject)

namespace quill::wander_trail {

io::OStream& ScriptSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return WTSceneObject::save(out);
}

io::IStream& ScriptSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return WTSceneObject::load(in);
}

io::OStream& LuaScriptSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    ScriptSceneObject::save(out);
    out.write_std_string(name_);
    return out;
}

io::IStream& LuaScriptSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    ScriptSceneObject::load(in);
    in.read_string(name_);
    return in;
}

}  // namespace quill::wander_trail
