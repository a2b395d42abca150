// The script object a Lua script scene object drives: the Lua value (a table or a userdata) that
// the script's function returned, whose methods on_create, on_attach, on_detach, on_update,
// on_mouse_move, on_lb_down, on_lb_up, on_debug_draw, save and load it calls when they exist
// ("save" and "load" fall back to "serialize"). A method's error is logged to "lua_error" and the
// game goes on.
//
// A table gets the operations a script asks of its object, as methods (objects named as in the
// scene; angles in degrees, speeds in degrees per second, centres relative to the object):
//   self:finish()                                      the script has ended; the object leaves
//   self:start_drag(name), self:stop_drag(name)        the object follows the cursor
//   self:start_cursor_rotation(name, cx, cy), self:stop_cursor_rotation(name)
//   self:rotate_to(name, angle, cx, cy, speed), self:stop_rotate_to(name), self:is_rotating(name)
//   self:scene()                                       the scene's script view (nil in no scene)
// They do nothing once the script object has gone.
#pragma once

#include <cstdint>
#include <string>

#include "adventure/objects/scene_object_script.h"

struct lua_State;

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game {
class LuaIOStreamWrapper;
}

namespace quill::wander_trail {

class LuaGraphicsWrapper;
class LuaScriptSceneObject;

// Pushes the function a script name denotes and answers true, or pushes nothing and answers
// false. Only names of the form [A-Za-z_][A-Za-z0-9_.]* are looked up: a global, then a field of
// it per ".", so a name never becomes Lua source.
bool push_script_function(lua_State* state, const std::string& name);
bool is_script_name(const std::string& name);

class LuaScriptWrapperBase : public SceneObjectScript {
public:
    // Keeps the value at `index` of the game's script state.
    LuaScriptWrapperBase(lua_State* state, int index);
    ~LuaScriptWrapperBase() override;
    LuaScriptWrapperBase(const LuaScriptWrapperBase&) = delete;
    LuaScriptWrapperBase& operator=(const LuaScriptWrapperBase&) = delete;

    void on_create() override { call("on_create"); }
    void on_attach() override { call("on_attach"); }
    void on_detach() override { call("on_detach"); }
    void on_update(float seconds) override;
    void on_mouse_move() override { call("on_mouse_move"); }
    void on_lb_down() override { call("on_lb_down"); }
    void on_lb_up() override { call("on_lb_up"); }
    // "on_debug_draw" through a graphics wrapper of the context.
    void draw_debug(Brio::Graphics& graphics) override;
    // The script gets a table of the wrapper's drawing operations, valid for this call only.
    virtual void on_debug_draw(LuaGraphicsWrapper& graphics);
    // Through a script IOStream on the stream: "save" or "load", else "serialize".
    void save(io::OStream& out) override;
    void load(io::IStream& in) override;

    // Whether the value's class defines the method: a raw look-up in the value itself, then
    // along its metatables' "__index" tables, metamethods never run. The stack is left as it was.
    bool have_lua_function_implementation(const std::string& name) const;

    LuaScriptSceneObject* owner() const { return owner_; }
    void set_owner(LuaScriptSceneObject* owner) { owner_ = owner; }
    // Whether the script state that made the value is still the open one.
    bool alive() const;

    // The wrapper whose method the running C function is (its handle, the function's first
    // upvalue); null once that wrapper has gone.
    static LuaScriptWrapperBase* script_method_owner(lua_State* state);

protected:
    // Sets self[name] (on a table) to a function that reaches this wrapper while it lives.
    void add_script_method(const char* name, int (*function)(lua_State*));

    // Calls the method with self and the values pushed by `push_arguments`; false when the
    // value, the method or the state has gone, or the call failed (logged).
    template <class PushArguments>
    bool call_with(const char* method, int arguments, PushArguments push_arguments);
    bool call(const char* method);
    bool call_with_string(const char* method, const std::string& argument);
    lua_State* state() const { return state_; }
    // Pushes the value; false (nothing pushed) when it or its state has gone.
    bool push_self() const;

private:
    void stream_call(const char* method, kestrel_game::LuaIOStreamWrapper& stream);

    lua_State* state_;
    std::uint64_t serial_;
    int reference_;
    // The registry reference of the scripts' handle on this wrapper, cleared when it goes.
    int handle_;
    LuaScriptSceneObject* owner_ = nullptr;
};

}  // namespace quill::wander_trail
