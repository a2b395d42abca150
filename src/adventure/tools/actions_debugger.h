// The optional actions debugger of design mode: a developer library, "libactions_debugger.so" in
// the program folder only, that is handed every action record about to run and shows its own
// window. Without the library, or outside design mode, there is no hook and nothing is forwarded.
#pragma once

#include <memory>
#include <string>

#include "platform/os/library.h"

namespace quill::kestrel_game::logic {
class Action;
}

namespace quill::kestrel_game::actions_debugger {

// What the tool may ask of the game.
class ActionsDebuggerCallbackInterface {
public:
    virtual ~ActionsDebuggerCallbackInterface() = default;
    // Selects the node of that property manager in the property window, when it is open.
    virtual void show_property_node(const std::string& node_name, const std::string& manager_id) = 0;
    // The game's main window, as the platform's native handle.
    virtual void* main_window_handle() = 0;
};

// What the library's export "actions_debugger_interface" returns; the slot order is binding.
class ActionsDebuggerInterface {
public:
    virtual ~ActionsDebuggerInterface() = default;
    // The game's callback, and null before the library goes.
    virtual void set_callback(ActionsDebuggerCallbackInterface* callback) = 0;
    virtual void show_window() = 0;
    virtual void hide_window() = 0;
    virtual void on_action(const logic::Action& action) = 0;
    virtual bool is_window_shown() = 0;
};

}  // namespace quill::kestrel_game::actions_debugger

namespace quill::wander_trail {

// The game's side handed to the tool: a node of a property document shown in the property
// window (nothing when the window's library is not loaded or the manager or node is unknown),
// and the main window's native handle.
class ActionsDebuggerCallback : public kestrel_game::actions_debugger::ActionsDebuggerCallbackInterface {
public:
    void show_property_node(const std::string& node_name, const std::string& manager_id) override;
    void* main_window_handle() override;
};

class ActionsDebuggerHook {
public:
    ActionsDebuggerHook() = default;
    // Takes the callback back from the tool, then unloads the library.
    ~ActionsDebuggerHook();
    ActionsDebuggerHook(const ActionsDebuggerHook&) = delete;
    ActionsDebuggerHook& operator=(const ActionsDebuggerHook&) = delete;

    // Once: loads the library at `path` and asks its export for the tool; true when it answered.
    bool load(const std::string& path);

    void forward_action(const kestrel_game::logic::Action& action);
    void show_window();
    void hide_window();
    bool is_window_shown();
    // hide_window when shown, else show_window (the game screen's F10).
    void toggle_window();

    bool load_tried() const { return tried_; }
    ActionsDebuggerCallback& callback() { return callback_; }

private:
    platform::os::Library library_;
    bool tried_ = false;
    ActionsDebuggerCallback callback_;
    kestrel_game::actions_debugger::ActionsDebuggerInterface* tool_ = nullptr;
};

// The library's file: "libactions_debugger.so" in the program's folder, never a search path.
std::string actions_debugger_library_path();
// The process's hook: decided on the first call (design mode only, the library loaded and its tool
// obtained); null otherwise, without trying again.
ActionsDebuggerHook* actions_debugger();
// Hands an action about to run to the debugger, when one is loaded.
void forward_action_to_debugger(const kestrel_game::logic::Action& action);
// Unloads it (the adventure application's end); the next call of actions_debugger() decides again.
void release_actions_debugger();

}  // namespace quill::wander_trail
