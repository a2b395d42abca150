// One step of a script's coroutine, built into its callers: the script list's update resumes the
// coroutine from its own frame. After a coroutine yields, every return up to the resume's caller
// is mispredicted (the yield leaves by a long jump), so each call level between the list and the
// resume costs as much as the rest of the step.
#pragma once

#include <lua.hpp>

#include "kestrel/config/config_value.h"
#include "kestrel/script/script.h"
#include "kestrel/script/script_host.h"
#include "quill/profile/profiler.h"

namespace quill::sun_vale {

// "debug/@log_script_name": each step writes the script's name to the log.
extern const kestrel::ConfigValueReadOnly<bool> script_name_logging;

struct ScriptStep {
    // Script::on_update: starts or resumes the coroutine for one step, inside its profiler section.
    // A running coroutine of the open state is resumed here; the rest (the log line, a start, a
    // state that closed) goes through begin_step.
    static inline void run(Script& script) {
        ProfileScope scope("Script::on_update()");
        lua_State* state = script_lua_state();
        lua_State* thread = script.thread_;
        // Values a yield handed back need no clearing here: they lie below the arguments of the
        // resume (none), which drops them as it finishes the yield's call.
        if (!thread || !state || script.start_pending_ || script.finished_ || script_name_logging.value() ||
            script_state_serial() != script.state_serial_) {
            thread = script.begin_step(state);
            if (!thread) return;
        }
        const int status = lua_resume(thread, state, 0);
        script.start_pending_ = false;
        if (status != LUA_YIELD) script.end_step(status);
    }
};

}  // namespace quill::sun_vale
