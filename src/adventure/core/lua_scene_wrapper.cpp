// The script view's record.
#include "adventure/core/lua_scene_wrapper.h"

#include <cstdint>

#include "quill/io/stream.h"

namespace quill::wander_trail {

io::OStream& LuaSceneWrapper::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& LuaSceneWrapper::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

}  // namespace quill::wander_trail
