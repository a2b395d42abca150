// Runs the action lists of a dialog's pages and answers its conditions; the game supplies it.
#pragma once

#include <string>

#include "game_base/logic/action.h"
#include "quill/io/object.h"

namespace quill::kestrel_game::gui {

// Saved with the dialogs waiting to be shown, by the class name its factory registers; the record
// is a 4-byte version 0 unless a class keeps more.
class DialogPageActionDispatcher : public io::Object {
public:
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
    virtual void dispatch(const logic::ActionList& actions) = 0;
    // Whether the condition node at the property path holds; without conditions of its own a
    // dispatcher lets everything through.
    virtual bool try_condition(const std::string& /*path*/) { return true; }
};

}  // namespace quill::kestrel_game::gui
