// What the optional script debugger library and the game offer each other.
#pragma once

#include <map>
#include <string>

struct lua_State;

namespace quill::luadebug_wnd {

// The game's side, handed to the library when it attaches.
class LuaDebugCallback {
public:
    virtual ~LuaDebugCallback() = default;
    // The state the debugger shows; null when none is open.
    virtual lua_State* lua_state() = 0;
    // Help texts by key (a function name followed by "(", or a call form).
    virtual const std::map<std::string, std::string>& help_texts() = 0;
};

// The library's side: the object its export "lua_debug_interface" returns, valid for the life of
// the process. Texts are zero-terminated 8-bit strings.
class LuaDebugInterface {
public:
    // Not used by the game; keeps the operations below in their places.
    virtual void reserved() {}
    // Null detaches.
    virtual void attach(LuaDebugCallback* callback) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void clear() = 0;
    virtual void print(const char* text) = 0;
    virtual void print_html(const char* text) = 0;

protected:
    ~LuaDebugInterface() = default;
};

// The library's export, looked up by this name.
using LuaDebugInterfaceFunction = LuaDebugInterface* (*)();
constexpr char kLuaDebugExport[] = "lua_debug_interface";
// The library's name; it is looked for in the program's folder only.
constexpr char kLuaDebugLibrary[] = "LuaDebug";

}  // namespace quill::luadebug_wnd
