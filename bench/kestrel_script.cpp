// Script calls and coroutine resumes per second through the game's script host, beside the same
// calls made directly with luabind and with the Lua C API on the same state.
#include <benchmark/benchmark.h>

#include <luabind/luabind.hpp>

#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "kestrel/script/script_host.h"
#include "kestrel/script/script_list.h"
#include "quill/profile/profiler.h"

#include "beside_peer.h"

namespace {

using namespace quill::sun_vale;

constexpr char kBenchScript[] =
    "function ready() return true end\n"
    "function loop() while true do coroutine.yield() end end\n";

// The host's state opened on a boot script written into a folder of its own, left again at exit.
class HostState {
public:
    HostState() {
        folder_ = std::filesystem::temp_directory_path() / ("sunvale-bench-script-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_ / kScriptsFolder);
        std::ofstream(folder_ / kBootScript) << kBenchScript;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        script_init();
    }
    ~HostState() {
        script_close();
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    lua_State* state() const { return script_lua_state(); }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

HostState& host() {
    static HostState* state = new HostState();
    return *state;
}

// A condition text as the game evaluates it every update.
void BM_CallHostText(benchmark::State& state) {
    host();
    bool all = true;
    for (auto _ : state) all &= script_run_text("return ready()");
    if (!all) state.SkipWithError("the script said false");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallHostText);

void BM_CallLuabind(benchmark::State& state) {
    lua_State* lua = host().state();
    bool all = true;
    for (auto _ : state) all &= luabind::call_function<bool>(lua, "ready");
    if (!all) state.SkipWithError("the script said false");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallLuabind);

void BM_CallLuaCApi(benchmark::State& state) {
    lua_State* lua = host().state();
    bool all = true;
    for (auto _ : state) {
        lua_getglobal(lua, "ready");
        all &= lua_pcall(lua, 0, 1, 0) == LUA_OK && lua_toboolean(lua, -1);
        lua_pop(lua, 1);
    }
    if (!all) state.SkipWithError("the call failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallLuaCApi);

// One started script resumed once per game update.
void BM_ResumeHostScript(benchmark::State& state) {
    host();
    ScriptList scripts;
    scripts.start_script("loop");
    for (auto _ : state) scripts.update();
    if (scripts.size() != 1) state.SkipWithError("the script ended");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResumeHostScript);

void BM_ResumeLuabind(benchmark::State& state) {
    lua_State* lua = host().state();
    lua_State* thread = lua_newthread(lua);
    const int ref = luaL_ref(lua, LUA_REGISTRYINDEX);
    luabind::resume_function<void>(thread, "loop");
    for (auto _ : state) luabind::resume<void>(thread);
    luaL_unref(lua, LUA_REGISTRYINDEX, ref);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResumeLuabind);

void BM_ResumeLuaCApi(benchmark::State& state) {
    lua_State* lua = host().state();
    lua_State* thread = lua_newthread(lua);
    const int ref = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_getglobal(thread, "loop");
    bool yielded = true;
    for (auto _ : state) {
        yielded &= lua_resume(thread, lua, 0) == LUA_YIELD;
        lua_settop(thread, 0);
    }
    luaL_unref(lua, LUA_REGISTRYINDEX, ref);
    if (!yielded) state.SkipWithError("the coroutine ended");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResumeLuaCApi);

// The host's call and resume beside luabind's, a thousand of each in turn an iteration:
// "vs_luabind" is the ratio of their times measured side by side.
void BM_CallBesideLuabind(benchmark::State& state) {
    lua_State* lua = host().state();
    const std::string text = "return ready()";
    bool all = true;
    beside_peer::Time(
        state, "vs_luabind",
        [&] {
            for (int k = 0; k < 1000; ++k) all &= script_run_text(text);
        },
        [&] {
            for (int k = 0; k < 1000; ++k) all &= luabind::call_function<bool>(lua, "ready");
        });
    if (!all) state.SkipWithError("the script said false");
}
BENCHMARK(BM_CallBesideLuabind)->UseManualTime();

void BM_ResumeBesideLuabind(benchmark::State& state) {
    lua_State* lua = host().state();
    ScriptList scripts;
    scripts.start_script("loop");
    lua_State* thread = lua_newthread(lua);
    const int ref = luaL_ref(lua, LUA_REGISTRYINDEX);
    luabind::resume_function<void>(thread, "loop");
    beside_peer::Time(
        state, "vs_luabind",
        [&] {
            for (int k = 0; k < 1000; ++k) scripts.update();
        },
        [&] {
            for (int k = 0; k < 1000; ++k) luabind::resume<void>(thread);
        });
    luaL_unref(lua, LUA_REGISTRYINDEX, ref);
    if (scripts.size() != 1) state.SkipWithError("the script ended");
}
BENCHMARK(BM_ResumeBesideLuabind)->UseManualTime();

// The profiler section that every script's step opens, alone, with the profiler off (as a player's
// game runs, and as the resumes above) and on (as a developer's with the debug keys).
void BM_ProfilerSectionAlone(benchmark::State& state) {
    quill::set_profiler_on(state.range(0) != 0);
    for (auto _ : state) {
        quill::ProfileScope scope("Script::on_update()");
        benchmark::ClobberMemory();
    }
    quill::set_profiler_on(false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfilerSectionAlone)->ArgName("on")->Arg(0)->Arg(1);

}  // namespace
