// The registered maker of the adventure's dialog control.
#include "adventure/objects/wt_dialog_control_creator.h"

#include "quill/wired_slot.h"

namespace quill::wander_trail {

namespace {

// Keeps one replaceable maker in a function-local static, built on first use, so registration
// during another file's static initialisation works. Setter and getter share it.
WTDialogControlMaker& registered_dialog_control_maker() {
    static WTDialogControlMaker maker;
    return maker;
}

const WiredSlot dialog_control_slot("set_wt_dialog_control_maker", "wire_adventure",
                                    [] { return static_cast<bool>(registered_dialog_control_maker()); });

}  // namespace

const WTDialogControlMaker& wt_dialog_control_maker() { return registered_dialog_control_maker(); }

// An empty maker is accepted too and puts the slot back to unregistered.
void set_wt_dialog_control_maker(const WTDialogControlMaker& maker) { registered_dialog_control_maker() = maker; }

}  // namespace quill::wander_trail
