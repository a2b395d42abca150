// The registries of script-value writers and readers, and the plain kinds.
#include "kestrel/script/script_values.h"

#include <lua.hpp>

#include <map>

#include "kestrel/script/script_registration.h"
#include "quill/io/stream.h"

namespace quill::kestrel_game {

namespace {

// Both maps are keyed by the name script_type_name gives, and register_script_value fills them
// together, so a stored name with a writer also has its reader. The entries are plain function
// pointers and hold nothing of a Lua state.
struct Serialisers {
    std::map<std::string, ScriptValueWriter> writers;
    std::map<std::string, ScriptValueReader> readers;
};

// Built on first use and never deleted, so the tables stay valid until the process ends.
Serialisers& serialisers() {
    static Serialisers* tables = new Serialisers();
    return *tables;
}

// Runs protected: a userdata without a usable "__typename" raises an error, not a fault.
int call_typename(lua_State* state) {
    // The lookup itself can raise an error, for example on a userdata without an index metamethod,
    // which is why it happens inside the protected call.
    lua_getfield(state, 1, "__typename");
    // Without a result here, lua_pcall fills its one expected slot with nil and the name stays
    // empty.
    if (!lua_isfunction(state, -1)) return 0;
    lua_pushvalue(state, 1);
    lua_call(state, 1, 1);
    return lua_type(state, -1) == LUA_TSTRING ? 1 : 0;
}

void write_boolean(io::OStream& out, lua_State* state, int index) { out.write_bool(lua_toboolean(state, index) != 0); }

void read_boolean(io::IStream& in, lua_State* state) {
    bool value = false;
    in.read_bool(value);
    lua_pushboolean(state, value);
}

// Numbers are stored as float: whole numbers are exact up to 16777216, while 16777217 comes back
// as 16777216.
void write_number(io::OStream& out, lua_State* state, int index) {
    out.write_int(static_cast<float>(lua_tonumber(state, index)));
}

void read_number(io::IStream& in, lua_State* state) {
    float value = 0;
    in.read_int(value);
    lua_pushnumber(state, value);
}

void write_string(io::OStream& out, lua_State* state, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    out.write_block(text, length);
}

void read_string(io::IStream& in, lua_State* state) {
    std::string text;
    in.read_string(text);
    lua_pushlstring(state, text.data(), text.size());
}

}  // namespace

std::string script_type_name(lua_State* state, int index) {
    const int type = lua_type(state, index);
    if (type != LUA_TUSERDATA && type != LUA_TLIGHTUSERDATA) return lua_typename(state, type);
    const int top = lua_gettop(state);
    // Made absolute before anything is pushed: an index of -1 would otherwise mean call_typename
    // itself after the next line.
    const int value = lua_absindex(state, index);
    lua_pushcfunction(state, call_typename);
    lua_pushvalue(state, value);
    std::string name;
    if (lua_pcall(state, 1, 1, 0) == LUA_OK && lua_type(state, -1) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        name.assign(text, length);
    }
    // The name is copied out by now; once popped, the Lua string may be collected.
    lua_settop(state, top);
    return name;
}

void register_script_value(lua_State* state, ScriptValueWriter writer, ScriptValueReader reader) {
    const std::string name = script_type_name(state, -1);
    // The sample goes before the empty-name check, so the stack is balanced on both paths.
    lua_pop(state, 1);
    if (name.empty()) return;
    serialisers().writers[name] = writer;
    serialisers().readers[name] = reader;
}

ScriptValueWriter find_script_value_writer(const std::string& type_name) {
    auto found = serialisers().writers.find(type_name);
    return found == serialisers().writers.end() ? nullptr : found->second;
}

ScriptValueReader find_script_value_reader(const std::string& type_name) {
    auto found = serialisers().readers.find(type_name);
    return found == serialisers().readers.end() ? nullptr : found->second;
}

// A nil is the single flag 1. The value true becomes flag 0, the name "boolean" and its payload. A
// table has no writer here, so only flag 0 and "table" are stored; load finds no reader, pushes
// nil and has no payload to skip.
void LuaIOStreamWrapper::save(lua_State* state, int index) {
    if (!out_) return;
    if (lua_isnoneornil(state, index)) {
        out_->write_char(1);
        return;
    }
    out_->write_char(0);
    const std::string name = script_type_name(state, index);
    out_->write_std_string(name);
    if (ScriptValueWriter writer = find_script_value_writer(name)) writer(*out_, state, index);
}

void LuaIOStreamWrapper::load(lua_State* state) {
    // Starts as the nil flag. The chain below stops at the first failed read, leaving reader null.
    char flag = 1;
    std::string name;
    ScriptValueReader reader = nullptr;
    if (in_ && in_->read_char(flag) && flag == 0 && in_->read_string(name)) reader = find_script_value_reader(name);
    if (reader) reader(*in_, state);
    else lua_pushnil(state);
}

// Pushes one value in both directions, so a script can write the same assignment for saving and
// loading.
void LuaIOStreamWrapper::serialize(lua_State* state, int index) {
    if (loading()) {
        load(state);
        return;
    }
    const int value = lua_absindex(state, index);
    save(state, value);
    lua_pushvalue(state, value);
}

}  // namespace quill::kestrel_game

namespace quill::sun_vale::detail {

void register_plain_script_values(lua_State* state) {
    using namespace kestrel_game;
    // Only the type of each sample matters, since it supplies the name to file under.
    lua_pushboolean(state, 1);
    register_script_value(state, write_boolean, read_boolean);
    lua_pushnumber(state, 0);
    register_script_value(state, write_number, read_number);
    lua_pushstring(state, "");
    register_script_value(state, write_string, read_string);
}

}  // namespace quill::sun_vale::detail
