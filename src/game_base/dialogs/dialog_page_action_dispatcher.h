// Runs the action lists of a dialog's pages and answers its conditions; the game supplies it.
#pragma once

#include <string>

#include "game_base/logic/action.h"

namespace quill::kestrel_game::gui {

class DialogPageActionDispatcher {
public:
    virtual ~DialogPageActionDispatcher() = default;
    virtual void dispatch(const logic::ActionList& actions) = 0;
    // Whether the condition node at the property path holds; without conditions of its own a
    // dispatcher lets everything through.
    virtual bool try_condition(const std::string& /*path*/) { return true; }
};

}  // namespace quill::kestrel_game::gui
