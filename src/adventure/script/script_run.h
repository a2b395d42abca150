// One run of a script function for a scene: a coroutine of the game's script state that gets the
// scene's script view as its argument and is resumed once a scene frame until it ends or is
// stopped.
#pragma once

#include <cstdint>
#include <string>

#include "adventure/core/lua_scene_wrapper.h"

struct lua_State;

namespace quill::wander_trail {

class ScriptRun : public SceneScriptRun {
public:
    explicit ScriptRun(std::string function_name);
    // Lets the coroutine go (the collector reclaims it) when its state is still open.
    ~ScriptRun() override;
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // The first step calls the global function (a plain script name, "table.name" allowed) with
    // the scene's script view; later steps resume it after its last yield. An error is reported
    // on "lua_error" and ends the run, as do a missing function and a state that has closed.
    void step(LuaSceneWrapper& scene) override;
    // Ends the run where it stands: it is never resumed again.
    void stop() override;

    bool running() const override { return !ended_; }
    const std::string& function_name() const { return function_name_; }

private:
    void release_thread();

    std::string function_name_;
    bool ended_ = false;
    bool stepping_ = false;
    lua_State* thread_ = nullptr;
    // Keeps the suspended coroutine from the collector while nothing else refers to it.
    int thread_ref_;
    std::uint64_t state_serial_ = 0;
};

}  // namespace quill::wander_trail
