// The script object a Lua script scene object drives: the Lua value (a table or a userdata) that
// the script's function returned, whose methods on_create, on_attach, on_detach, on_update,
// on_mouse_move, on_lb_down, on_lb_up, on_debug_draw, save and load it calls when they exist.
// A method's error is logged to "lua_error" and the game goes on.
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class LuaScriptSceneObject;

// Pushes the function a script name denotes and answers true, or pushes nothing and answers
// false. Only names of the form [A-Za-z_][A-Za-z0-9_.]* are looked up: a global, then a field of
// it per ".", so a name never becomes Lua source.
bool push_script_function(lua_State* state, const std::string& name);
bool is_script_name(const std::string& name);

class LuaScriptWrapperBase {
public:
    // Keeps the value at `index` of the game's script state.
    LuaScriptWrapperBase(lua_State* state, int index);
    virtual ~LuaScriptWrapperBase();
    LuaScriptWrapperBase(const LuaScriptWrapperBase&) = delete;
    LuaScriptWrapperBase& operator=(const LuaScriptWrapperBase&) = delete;

    virtual void on_create() { call("on_create"); }
    virtual void on_attach() { call("on_attach"); }
    virtual void on_detach() { call("on_detach"); }
    virtual void on_update(float seconds);
    virtual void on_mouse_move() { call("on_mouse_move"); }
    virtual void on_lb_down() { call("on_lb_down"); }
    virtual void on_lb_up() { call("on_lb_up"); }
    // The graphics context goes to the script as a light user datum.
    virtual void on_debug_draw(void* graphics);
    // Through a script IOStream on the stream.
    virtual void save(io::OStream& out);
    virtual void load(io::IStream& in);

    LuaScriptSceneObject* owner() const { return owner_; }
    void set_owner(LuaScriptSceneObject* owner) { owner_ = owner; }
    // Whether the script state that made the value is still the open one.
    bool alive() const;

private:
    // Calls the method with self and the values pushed by `push_arguments`; false when the
    // value, the method or the state has gone, or the call failed (logged).
    template <class PushArguments>
    bool call_with(const char* method, int arguments, PushArguments push_arguments);
    bool call(const char* method);

    lua_State* state_;
    std::uint64_t serial_;
    int reference_;
    LuaScriptSceneObject* owner_ = nullptr;
};

}  // namespace quill::wander_trail
