// The engine's script state: null for the whole run.
#include "kestrel/script/engine_script_state.h"

namespace quill::kestrel {

namespace {
lua_State* const engine_script_state = nullptr;
}

lua_State* engine_lua_state() { return engine_script_state; }

}  // namespace quill::kestrel
