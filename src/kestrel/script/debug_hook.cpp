// The debugger hook over a library loaded from the program's folder.
#include "kestrel/script/debug_hook.h"

#include <utility>

namespace quill::lua_debug_wnd {

// Forwards window commands and text to a debugger library that may be absent. The first show or
// hide tries to load it and attaches this object as its callback; each forwarded call asks the
// export for the interface again and does nothing on null. Clearing and printing never trigger the
// load, so text sent before it is dropped.
DebugLuaWndCallback::DebugLuaWndCallback(std::string library) : library_name_(std::move(library)) {}

DebugLuaWndCallback::~DebugLuaWndCallback() {
    // The library got this object's address in load and must let go of it before the object is
    // gone.
    if (luadebug_wnd::LuaDebugInterface* debugger = interface()) debugger->attach(nullptr);
}

void DebugLuaWndCallback::set_help(const std::string& key, const std::string& text) {
    if (!key.empty()) help_texts_[key] = text;
}

void DebugLuaWndCallback::load() {
    // Set before the attempt, so a missing library or export is not tried again by later show or
    // hide calls.
    load_attempted_ = true;
    if (!module_.open_beside_program(library_name_)) return;
    interface_function_ = module_.function<luadebug_wnd::LuaDebugInterfaceFunction>(luadebug_wnd::kLuaDebugExport);
    if (!interface_function_) return;
    debug_interface_ = interface_function_();
    if (debug_interface_) debug_interface_->attach(this);
}

luadebug_wnd::LuaDebugInterface* DebugLuaWndCallback::interface() const {
    return interface_function_ ? interface_function_() : nullptr;
}

void DebugLuaWndCallback::show() {
    if (!load_attempted_) load();
    if (luadebug_wnd::LuaDebugInterface* debugger = interface()) {
        // Changed only when there is an interface: without the library the flag stays false and
        // toggle takes the show branch each time.
        shown_ = true;
        debugger->show();
    }
}

void DebugLuaWndCallback::hide() {
    if (!load_attempted_) load();
    if (luadebug_wnd::LuaDebugInterface* debugger = interface()) {
        shown_ = false;
        debugger->hide();
    }
}

void DebugLuaWndCallback::toggle() {
    if (is_shown()) hide();
    else show();
}

void DebugLuaWndCallback::clear() {
    if (luadebug_wnd::LuaDebugInterface* debugger = interface()) debugger->clear();
}

void DebugLuaWndCallback::print(const std::string& text) {
    if (luadebug_wnd::LuaDebugInterface* debugger = interface()) debugger->print(text.c_str());
}

void DebugLuaWndCallback::print_html(const std::string& text) {
    if (luadebug_wnd::LuaDebugInterface* debugger = interface()) debugger->print_html(text.c_str());
}

DebugLuaWndCallback& debug_hook() {
    static DebugLuaWndCallback* hook = new DebugLuaWndCallback();
    return *hook;
}

}  // namespace quill::lua_debug_wnd
