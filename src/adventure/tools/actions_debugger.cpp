// The optional actions debugger.
#include "adventure/tools/actions_debugger.h"

#include "adventure/core/design_tools.h"

#include "adventure/core/debug_values.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"
#include "platform/window/main_window.h"
#include "quill/properties/property_manager.h"

namespace quill::wander_trail {

namespace {

using ActionsDebuggerExport = kestrel_game::actions_debugger::ActionsDebuggerInterface* (*)();

// The process's single hook together with the answer to whether it was looked for. The flag tells
// "not asked yet" from "asked, and there is none", since the hook is null in both cases. Every
// forwarded action passes through actions_debugger(), so once the flag is set an absent tool costs
// only that test.
struct ActionsDebuggerHolder {
    bool decided = false;
    std::unique_ptr<ActionsDebuggerHook> hook;
};

// Never destroyed: at exit the library's own objects may already be gone, so a hook left until
// then must not call into it; the application releases the hook while both still stand.
ActionsDebuggerHolder& actions_debugger_holder() {
    static ActionsDebuggerHolder* const holder = new ActionsDebuggerHolder;
    return *holder;
}

}  // namespace

void ActionsDebuggerCallback::show_property_node(const std::string& node_name, const std::string& manager_id) {
    // The tool never loads the window itself.
    if (!kestrel::PropertyWnd::is_loaded()) return;
    properties::PropertyManager* manager = kestrel::manager(manager_id);
    if (!manager) return;
    properties::Properties* node = manager->find_node(node_name);
    if (!node) return;
    kestrel::PropertyWnd& window = kestrel::PropertyWnd::instance();
    window.show();
    window.select(node);
}

// The handle goes through void* so that the interface shared with the library names no platform
// type.
void* ActionsDebuggerCallback::main_window_handle() {
    return reinterpret_cast<void*>(platform::window::main_window_handle());
}

// The order matters: set_callback runs code inside the library, so it must be called before the
// library is closed. The callback is a member of this hook, and the tool must not keep a pointer
// to it past this point.
ActionsDebuggerHook::~ActionsDebuggerHook() {
    if (tool_) tool_->set_callback(nullptr);
    tool_ = nullptr;
    library_.close();
}

bool ActionsDebuggerHook::load(const std::string& path) {
    if (!tried_) {
        // Set before the attempt, so a failure counts too: a later call ignores its path and
        // repeats the first result.
        tried_ = true;
        if (library_.open(path))
            if (auto make = library_.function<ActionsDebuggerExport>("actions_debugger_interface")) {
                // The export may answer null; load then reports false, as it does for a library
                // that did not open or lacks the export.
                tool_ = make();
                if (tool_) tool_->set_callback(&callback_);
            }
    }
    return tool_ != nullptr;
}

void ActionsDebuggerHook::forward_action(const kestrel_game::logic::Action& action) {
    if (tool_) tool_->on_action(action);
}

void ActionsDebuggerHook::show_window() {
    if (tool_) tool_->show_window();
}

void ActionsDebuggerHook::hide_window() {
    if (tool_) tool_->hide_window();
}

bool ActionsDebuggerHook::is_window_shown() { return tool_ && tool_->is_window_shown(); }

void ActionsDebuggerHook::toggle_window() {
    if (is_window_shown()) hide_window();
    else show_window();
}

std::string actions_debugger_library_path() { return platform::os::program_folder() + "/libactions_debugger.so"; }

ActionsDebuggerHook* actions_debugger() {
    ActionsDebuggerHolder& holder = actions_debugger_holder();
    if (holder.decided) return holder.hook.get();
    // Marked before the design mode test, so a first call outside design mode settles on null
    // until release_actions_debugger() clears the flag.
    holder.decided = true;
    if (!is_design_mode()) return nullptr;
    auto hook = std::make_unique<ActionsDebuggerHook>();
    // Only a hook with a tool is kept. Otherwise the local pointer destroys it on return, which
    // closes the library again.
    if (hook->load(actions_debugger_library_path())) holder.hook = std::move(hook);
    return holder.hook.get();
}

// Pointers obtained earlier from actions_debugger() dangle after this. An action forwarded later
// in design mode would load the library again.
void release_actions_debugger() {
    ActionsDebuggerHolder& holder = actions_debugger_holder();
    holder.hook.reset();
    holder.decided = false;
}

void forward_action_to_debugger(const kestrel_game::logic::Action& action) {
    if (ActionsDebuggerHook* debugger = actions_debugger()) debugger->forward_action(action);
}

}  // namespace quill::wander_trail
