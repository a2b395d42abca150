// The optional design-mode dialogs.
#include "adventure/core/extension_library.h"

#include <memory>

#include "adventure/core/debug_values.h"

namespace quill::wander_trail {

namespace {

using ConditionsDialogExport = kestrel_game::mfc_extentions::GameConditionsDialogInterface* (*)();
using TextDialogExport = kestrel_game::mfc_extentions::EnterTextDialogInterface* (*)();

// The two fields give three states: not tried yet, tried and loaded, and tried with a null
// library, which means the attempt failed and is not repeated.
struct ExtensionsHolder {
    bool tried = false;
    std::unique_ptr<ExtensionLibrary> library;
};

ExtensionsHolder& extensions_holder() {
    static ExtensionsHolder holder;
    return holder;
}

}  // namespace

ExtensionLibrary::~ExtensionLibrary() {
    // The callback is a member of this object and the call runs code inside the library, so
    // detaching has to come before the close.
    if (conditions_) conditions_->set_callback(nullptr);
    conditions_ = nullptr;
    text_ = nullptr;
    library_.close();
}

bool ExtensionLibrary::load(const std::string& path) {
    if (!tried_) {
        // Set before the attempt, so a failed open is not repeated by a second call, which only
        // reports the earlier result.
        tried_ = true;
        if (library_.open(path)) {
            if (auto make = library_.function<ConditionsDialogExport>("game_conditions_dialog_interface")) {
                conditions_ = make();
                if (conditions_) conditions_->set_callback(&callback_);
            }
            if (auto make = library_.function<TextDialogExport>("enter_text_dialog_interface")) text_ = make();
        }
    }
    return conditions_ && text_;
}

ExtensionLibrary* extensions() {
    ExtensionsHolder& holder = extensions_holder();
    if (holder.tried) return holder.library.get();
    // Leaves the holder untried, so a later call with design mode on can still load the library.
    if (!is_design_mode()) return nullptr;
    holder.tried = true;
    auto library = std::make_unique<ExtensionLibrary>();
    if (library->load(platform::os::program_library_path("mfc_extentions"))) holder.library = std::move(library);
    return holder.library.get();
}

void release_extensions() {
    ExtensionsHolder& holder = extensions_holder();
    // Destroys the library object, so pointers obtained earlier from extensions() or its dialogs
    // must not be used afterwards.
    holder.library.reset();
    holder.tried = false;
}

}  // namespace quill::wander_trail
