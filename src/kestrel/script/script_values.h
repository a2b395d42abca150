// Script values in object streams: a nil flag, the value's type name, then bytes written by the
// writer registered under that name.
#pragma once

#include <string>

struct lua_State;

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game {

// Appends the bytes of the value at `index`.
using ScriptValueWriter = void (*)(io::OStream& out, lua_State* state, int index);
// Reads what the matching writer wrote and pushes one value.
using ScriptValueReader = void (*)(io::IStream& in, lua_State* state);

// The name values are filed under: a userdata's "__typename" function called with the value
// (empty when it has none or it fails), else the Lua type name ("nil", "table", ...).
std::string script_type_name(lua_State* state, int index);

// Names the sample value on top of the stack (and pops it); a non-empty name files the writer
// and the reader under it for every state of the process, replacing earlier ones.
void register_script_value(lua_State* state, ScriptValueWriter writer, ScriptValueReader reader);
// Null when nothing is filed under the name.
ScriptValueWriter find_script_value_writer(const std::string& type_name);
ScriptValueReader find_script_value_reader(const std::string& type_name);

// The script object IOStream: reads or writes script values on a stream the game code owns.
class LuaIOStreamWrapper {
public:
    LuaIOStreamWrapper(io::OStream& out, lua_State* state) : out_(&out), state_(state) {}
    LuaIOStreamWrapper(io::IStream& in, lua_State* state) : in_(&in), state_(state) {}

    bool loading() const { return in_ != nullptr; }
    // Writes the value at `index` of `state` (a thread of the stream's state, or that state
    // itself); nothing without an output stream.
    void save(lua_State* state, int index);
    // Pushes the value read, or nil (no input stream, a nil flag, a name without a reader, a
    // failed stream).
    void load(lua_State* state);
    // Loading: pushes what load reads; else saves the value at `index` and pushes it again.
    void serialize(lua_State* state, int index);

    lua_State* state() const { return state_; }

private:
    io::OStream* out_ = nullptr;
    io::IStream* in_ = nullptr;
    lua_State* state_;
};

// Pushes the stream as a script IOStream object that refers to it (the stream must outlive
// the script's use of it).
void push_io_stream(lua_State* state, LuaIOStreamWrapper& stream);

}  // namespace quill::kestrel_game
