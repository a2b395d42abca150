// The hook to the optional script debugger window: loaded on demand, silent when absent.
#pragma once

#include <map>
#include <string>

#include "kestrel/script/lua_debug_interface.h"
#include "platform/os/library.h"

namespace quill::lua_debug_wnd {

class DebugLuaWndCallback : public luadebug_wnd::LuaDebugCallback {
public:
    // `library` is the name looked for in the program's folder (tests name others).
    explicit DebugLuaWndCallback(std::string library = luadebug_wnd::kLuaDebugLibrary);
    // Detaches from a library that is attached.
    ~DebugLuaWndCallback() override;
    DebugLuaWndCallback(const DebugLuaWndCallback&) = delete;
    DebugLuaWndCallback& operator=(const DebugLuaWndCallback&) = delete;

    lua_State* lua_state() override { return lua_state_; }
    const std::map<std::string, std::string>& help_texts() override { return help_texts_; }

    // Null forgets the state.
    void set_lua_state(lua_State* state) { lua_state_ = state; }
    // Replaces an older text of the key; an empty key is ignored.
    void set_help(const std::string& key, const std::string& text);

    // Load the library on their first call (once, whatever the outcome), then show or hide the
    // window when the library gives its interface.
    void show();
    void hide();
    bool is_shown() const { return shown_; }
    // The F8 key: hides a shown window, else shows it.
    void toggle();

    // Forwarded only while the library gives its interface; nothing is kept for later.
    void clear();
    void print(const std::string& text);
    void print_html(const std::string& text);

    bool load_attempted() const { return load_attempted_; }

private:
    void load();
    // The library's interface as its export answers now, or null.
    luadebug_wnd::LuaDebugInterface* interface() const;

    std::string library_name_;
    lua_State* lua_state_ = nullptr;
    luadebug_wnd::LuaDebugInterface* debug_interface_ = nullptr;
    std::map<std::string, std::string> help_texts_;
    platform::os::Library module_;
    luadebug_wnd::LuaDebugInterfaceFunction interface_function_ = nullptr;
    bool shown_ = false;
    bool load_attempted_ = false;
};

// The process's hook: made at the first call, never destroyed.
DebugLuaWndCallback& debug_hook();

}  // namespace quill::lua_debug_wnd
