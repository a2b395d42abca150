// The design-mode editing dialogs of the optional library "mfc_extentions": the game-state
// editor and the text entry. Looked up only in the program folder; absent (as on every ordinary
// installation), both dialogs are off and the design tools that need them do nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/os/library.h"

namespace quill::kestrel_game::mfc_extentions {

// One fact a condition tests, as the state editor shows it.
struct game_condition_record {
    bool value = false;
    std::string kind;  // "marks", "global_marks", "global_inventory_items", "object_visibility"
    std::string name;
};

class GameConditionsDialogCallbackInterface {
public:
    virtual ~GameConditionsDialogCallbackInterface() = default;
};

class GameConditionsDialogInterface {
public:
    virtual ~GameConditionsDialogInterface() = default;
    virtual void set_callback(GameConditionsDialogCallbackInterface* callback) = 0;
    // True when the designer confirmed the (changed) records.
    virtual bool edit_game_conditions(std::vector<game_condition_record>& records) = 0;
};

class EnterTextDialogInterface {
public:
    virtual ~EnterTextDialogInterface() = default;
    virtual bool enter_text(std::string& text) = 0;
};

}  // namespace quill::kestrel_game::mfc_extentions

namespace quill::wander_trail {

class GameConditionsDialogCallback : public kestrel_game::mfc_extentions::GameConditionsDialogCallbackInterface {};

class ExtensionLibrary {
public:
    ExtensionLibrary() = default;
    // Detaches the callback and unloads the library.
    ~ExtensionLibrary();
    ExtensionLibrary(const ExtensionLibrary&) = delete;
    ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

    // Once: loads the library from `path` and asks both exports; true when both dialogs exist.
    bool load(const std::string& path);

    kestrel_game::mfc_extentions::GameConditionsDialogInterface* conditions_dialog() const { return conditions_; }
    kestrel_game::mfc_extentions::EnterTextDialogInterface* text_dialog() const { return text_; }

private:
    bool tried_ = false;
    platform::os::Library library_;
    GameConditionsDialogCallback callback_;
    kestrel_game::mfc_extentions::GameConditionsDialogInterface* conditions_ = nullptr;
    kestrel_game::mfc_extentions::EnterTextDialogInterface* text_ = nullptr;
};

// The process's library: tried on the first call in design mode only, kept when both dialogs
// were found; null otherwise, without trying again.
ExtensionLibrary* extensions();
// Unloads it (the adventure application's end); the next call of extensions() tries again.
void release_extensions();

}  // namespace quill::wander_trail
