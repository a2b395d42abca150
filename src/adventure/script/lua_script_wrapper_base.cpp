// Script objects of Lua script scene objects: method calls in protected mode.
#include "adventure/script/lua_script_wrapper_base.h"

#include <luabind/lua_include.hpp>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/script_scene_object.h"
#include "adventure/script/lua_graphics_wrapper.h"
#include "adventure/script/scene_script_view.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_values.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

// The userdata a script's methods reach their wrapper through; the wrapper clears it when it goes,
// so a script holding on to a method calls nothing.
struct ScriptMethodHandle {
    // Points back without owning; the wrapper's destructor sets it to null, and functions that use
    // it must test for that.
    LuaScriptWrapperBase* wrapper;
};

// The script object whose method runs; null once it has gone.
LuaScriptSceneObject* script_method_object(lua_State* state) {
    LuaScriptWrapperBase* wrapper = LuaScriptWrapperBase::script_method_owner(state);
    return wrapper ? wrapper->owner() : nullptr;
}

// The renderable object of the owner's scene named by the text; empty when none.
boost::shared_ptr<RenderableSceneObject> script_named_object(LuaScriptSceneObject& owner, const char* name) {
    WanderTrailScene* scene = owner.wander_trail_scene();
    return scene ? scene->find_renderable_object(name) : nullptr;
}

// Every argument is checked before anything is made: a bad one raises the script's error.
int script_finish(lua_State* state) {
    if (LuaScriptSceneObject* owner = script_method_object(state)) owner->finish();
    return 0;
}

// Index 1 is self, so the name is at 2 and scripts must call with a colon. Called as
// object.start_drag("gear"), the name lands at 1 and the check at 2 raises an error.
int script_start_drag(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    if (LuaScriptSceneObject* owner = script_method_object(state)) owner->start_drag(script_named_object(*owner, name));
    return 0;
}

int script_stop_drag(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    if (LuaScriptSceneObject* owner = script_method_object(state)) owner->stop_drag(script_named_object(*owner, name));
    return 0;
}

// The centre's x and y are both required; a numeric string passes the check, but nil raises the
// script's error before the owner is reached.
int script_start_cursor_rotation(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    const auto x = static_cast<float>(luaL_checknumber(state, 3));
    const auto y = static_cast<float>(luaL_checknumber(state, 4));
    if (LuaScriptSceneObject* owner = script_method_object(state))
        owner->start_cursor_rotation(script_named_object(*owner, name), math::Point2<float>(x, y));
    return 0;
}

int script_stop_cursor_rotation(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    if (LuaScriptSceneObject* owner = script_method_object(state))
        owner->stop_cursor_rotation(script_named_object(*owner, name));
    return 0;
}

// Arguments after self are name, angle, centre x, centre y and speed, at indices 2 to 6; none has
// a default.
int script_rotate_to(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    const auto angle = static_cast<float>(luaL_checknumber(state, 3));
    const auto x = static_cast<float>(luaL_checknumber(state, 4));
    const auto y = static_cast<float>(luaL_checknumber(state, 5));
    const auto speed = static_cast<float>(luaL_checknumber(state, 6));
    if (LuaScriptSceneObject* owner = script_method_object(state))
        owner->rotate_to(script_named_object(*owner, name), angle, math::Point2<float>(x, y), speed);
    return 0;
}

int script_stop_rotate_to(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    if (LuaScriptSceneObject* owner = script_method_object(state))
        owner->stop_rotate_to(script_named_object(*owner, name));
    return 0;
}

int script_is_rotating(lua_State* state) {
    const char* name = luaL_checkstring(state, 2);
    // Stays false when the script object has gone, so the script still gets a boolean rather than
    // nil.
    bool rotating = false;
    if (LuaScriptSceneObject* owner = script_method_object(state))
        rotating = owner->is_rotating(script_named_object(*owner, name));
    lua_pushboolean(state, rotating ? 1 : 0);
    return 1;
}

int script_scene(lua_State* state) {
    LuaScriptSceneObject* owner = script_method_object(state);
    WanderTrailScene* scene = owner ? owner->wander_trail_scene() : nullptr;
    if (scene) push_scene_script_view(state, scene->lua_wrapper());
    else lua_pushnil(state);
    return 1;
}

}  // namespace

// Compares plain ASCII ranges, so the locale has no influence. "gears.make" and "_a1" pass, "1a"
// and ".a" fail on their first character, and "a..b" passes here but fails later in the look-up on
// its empty part.
bool is_script_name(const std::string& name) {
    if (name.empty()) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front())) return false;
    for (const char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

// Walks the dotted name with a single value on the stack at a time. For "puzzles.gears.make" it
// pushes the global puzzles, replaces it by its field gears, then by make, and succeeds only if
// that last value is a function. On success exactly one value is added to the stack; on failure
// the original height is restored.
bool push_script_function(lua_State* state, const std::string& name) {
    if (!state || !is_script_name(name)) return false;
    const int top = lua_gettop(state);
    std::size_t begin = 0;
    bool first = true;
    while (true) {
        const std::size_t end = name.find('.', begin);
        const std::string part = name.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // Catches doubled and trailing dots: for "a." the second part starts at the end of the
        // name and is empty.
        if (part.empty()) break;
        if (first) {
            lua_getglobal(state, part.c_str());
            first = false;
        } else {
            // Indexing nil or a number would raise a Lua error, and this walk is not itself run in
            // protected mode.
            if (!lua_istable(state, -1)) break;
            lua_getfield(state, -1, part.c_str());
            lua_remove(state, -2);
        }
        if (end == std::string::npos) {
            if (lua_isfunction(state, -1)) return true;
            break;
        }
        begin = end + 1;
    }
    lua_settop(state, top);
    return false;
}

// The value is held through the registry, so it survives after the caller clears its stack. Only a
// table gets the handle and the methods; a userdata value keeps LUA_NOREF as its handle, which the
// other members test.
LuaScriptWrapperBase::LuaScriptWrapperBase(lua_State* state, int index)
    : state_(state), serial_(sun_vale::script_state_serial()), handle_(LUA_NOREF) {
    // luaL_ref pops this copy, so a relative index such as -1 still denotes the same value in the
    // table test below.
    lua_pushvalue(state, index);
    reference_ = luaL_ref(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, index)) return;
    auto* handle = static_cast<ScriptMethodHandle*>(lua_newuserdata(state, sizeof(ScriptMethodHandle)));
    handle->wrapper = this;
    // Must be stored before the first add_script_method, which does nothing while the handle is
    // LUA_NOREF.
    handle_ = luaL_ref(state, LUA_REGISTRYINDEX);
    add_script_method("finish", &script_finish);
    add_script_method("start_drag", &script_start_drag);
    add_script_method("stop_drag", &script_stop_drag);
    add_script_method("start_cursor_rotation", &script_start_cursor_rotation);
    add_script_method("stop_cursor_rotation", &script_stop_cursor_rotation);
    add_script_method("rotate_to", &script_rotate_to);
    add_script_method("stop_rotate_to", &script_stop_rotate_to);
    add_script_method("is_rotating", &script_is_rotating);
    add_script_method("scene", &script_scene);
}

LuaScriptWrapperBase::~LuaScriptWrapperBase() {
    // When the state has been closed or replaced, its registry went with it, so there is nothing
    // to release and the old pointer must not be used.
    if (!alive()) return;
    if (handle_ != LUA_NOREF) {
        lua_rawgeti(state_, LUA_REGISTRYINDEX, handle_);
        // Methods the script has kept still hold the userdata after the unref, so its pointer is
        // cleared first.
        if (auto* handle = static_cast<ScriptMethodHandle*>(lua_touserdata(state_, -1))) handle->wrapper = nullptr;
        lua_pop(state_, 1);
        luaL_unref(state_, LUA_REGISTRYINDEX, handle_);
    }
    luaL_unref(state_, LUA_REGISTRYINDEX, reference_);
}

// The function becomes a closure with the handle as its first upvalue, where script_method_owner
// looks for it. It is written into the script's own table, so a field of the same name there is
// replaced.
void LuaScriptWrapperBase::add_script_method(const char* name, int (*function)(lua_State*)) {
    if (handle_ == LUA_NOREF || !push_self()) return;
    if (lua_istable(state_, -1)) {
        lua_rawgeti(state_, LUA_REGISTRYINDEX, handle_);
        lua_pushcclosure(state_, function, 1);
        lua_setfield(state_, -2, name);
    }
    lua_pop(state_, 1);
}

// Valid only inside a C function registered through add_script_method, since it reads the running
// function's first upvalue.
LuaScriptWrapperBase* LuaScriptWrapperBase::script_method_owner(lua_State* state) {
    const auto* handle = static_cast<const ScriptMethodHandle*>(lua_touserdata(state, lua_upvalueindex(1)));
    return handle ? handle->wrapper : nullptr;
}

bool LuaScriptWrapperBase::alive() const {
    // A reopened state may get the same address as the old one, so the serial is compared along
    // with the pointer.
    return state_ && state_ == sun_vale::script_lua_state() && serial_ == sun_vale::script_state_serial();
}

// Every script callback goes through here. It stacks the function, self and the arguments, calls
// in protected mode and discards any results. For on_update that is the function, self and the
// seconds, so lua_pcall is told 2 arguments. The callback must push exactly as many values as
// `arguments` says, or the call would take the wrong slots.
template <class PushArguments>
bool LuaScriptWrapperBase::call_with(const char* method, int arguments, PushArguments push_arguments) {
    if (!alive() || reference_ == LUA_NOREF || reference_ == LUA_REFNIL) return false;
    const int top = lua_gettop(state_);
    lua_rawgeti(state_, LUA_REGISTRYINDEX, reference_);
    const int self = lua_gettop(state_);
    // Other types could raise an error on the field look-up below, which happens outside the
    // protected call.
    if (!lua_istable(state_, self) && !lua_isuserdata(state_, self)) {
        lua_settop(state_, top);
        return false;
    }
    lua_getfield(state_, self, method);
    // An absent method is normal, since callbacks are optional, so it returns false without
    // logging.
    if (!lua_isfunction(state_, -1)) {
        lua_settop(state_, top);
        return false;
    }
    lua_pushvalue(state_, self);
    push_arguments();
    const bool ok = lua_pcall(state_, 1 + arguments, 0, 0) == 0;
    if (!ok) {
        // An error value that is neither a string nor a number, such as a table, gives null here,
        // so the log falls back to "error".
        const char* text = lua_tostring(state_, -1);
        sun_vale::log_script_error(std::string("script ") + method + ": " + (text ? text : "error"));
    }
    // Removes the value, and the error text after a failure, so that repeated calls don't grow the
    // stack.
    lua_settop(state_, top);
    return ok;
}

bool LuaScriptWrapperBase::call(const char* method) {
    return call_with(method, 0, []() {});
}

bool LuaScriptWrapperBase::call_with_string(const char* method, const std::string& argument) {
    // Passing the length keeps strings with embedded zero bytes whole.
    return call_with(method, 1, [this, &argument]() { lua_pushlstring(state_, argument.data(), argument.size()); });
}

void LuaScriptWrapperBase::on_update(float seconds) {
    call_with("on_update", 1, [this, seconds]() { lua_pushnumber(state_, seconds); });
}

void LuaScriptWrapperBase::draw_debug(Brio::Graphics& graphics) {
    LuaGraphicsWrapper wrapper(graphics);
    on_debug_draw(wrapper);
}

void LuaScriptWrapperBase::on_debug_draw(LuaGraphicsWrapper& graphics) {
    if (!alive()) return;
    call_with("on_debug_draw", 1, [this, &graphics]() { graphics.push_script_table(state_); });
    // Runs whether or not the call succeeded, because the wrapper is a local of draw_debug and the
    // script may have kept its table. If the method was absent, no table was pushed and this does
    // nothing.
    graphics.release_script_table(state_);
}

// On true the caller owns one extra stack slot and must remove it.
bool LuaScriptWrapperBase::push_self() const {
    if (!alive() || reference_ == LUA_NOREF || reference_ == LUA_REFNIL) return false;
    lua_rawgeti(state_, LUA_REGISTRYINDEX, reference_);
    return true;
}

bool LuaScriptWrapperBase::have_lua_function_implementation(const std::string& name) const {
    ProfileScope profile("LuaScriptWrapper::have_lua_function_implementation");
    if (!push_self()) return false;
    // The height before push_self, so restoring it also drops the value itself.
    const int top = lua_gettop(state_) - 1;
    // A class chain longer than this is taken as a loop.
    constexpr int kMaxClassDepth = 16;
    bool found = false;
    // Each round looks in one table, then swaps it for its metatable's "__index". The walk ends at
    // a hit, at a missing metatable, or when "__index" is not a table. A userdata value fails the
    // test at once and gives false.
    for (int depth = 0; depth < kMaxClassDepth && lua_istable(state_, -1); ++depth) {
        lua_pushlstring(state_, name.data(), name.size());
        lua_rawget(state_, -2);
        if (!lua_isnil(state_, -1)) {
            found = true;
            break;
        }
        lua_pop(state_, 1);
        if (!lua_getmetatable(state_, -1)) break;
        lua_pushliteral(state_, "__index");
        lua_rawget(state_, -2);
        // The two removals drop the metatable and then the table just searched, leaving only the
        // next table to look in.
        lua_remove(state_, -2);
        lua_remove(state_, -2);
    }
    lua_settop(state_, top);
    return found;
}

void LuaScriptWrapperBase::stream_call(const char* method, kestrel_game::LuaIOStreamWrapper& stream) {
    // The choice depends on whether the method is defined, not on its success: a "save" that
    // raises an error is logged and "serialize" is not tried. Both directions share that one
    // fallback.
    const char* chosen = have_lua_function_implementation(method) ? method : "serialize";
    call_with(chosen, 1, [this, &stream]() { kestrel_game::push_io_stream(state_, stream); });
}

void LuaScriptWrapperBase::save(io::OStream& out) {
    // Tested before the stream wrapper is built, because that takes the state pointer; with a dead
    // state nothing is written.
    if (!alive()) return;
    kestrel_game::LuaIOStreamWrapper stream(out, state_);
    stream_call("save", stream);
}

void LuaScriptWrapperBase::load(io::IStream& in) {
    if (!alive()) return;
    kestrel_game::LuaIOStreamWrapper stream(in, state_);
    stream_call("load", stream);
}

}  // namespace quill::wander_trail
