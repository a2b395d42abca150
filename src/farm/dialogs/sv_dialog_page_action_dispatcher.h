// Hands the actions of a dialog page that is left to the running game as action messages.
#pragma once

#include "game_base/dialogs/dialog_page_action_dispatcher.h"
#include "quill/type_name.h"

namespace sun_vale {

class Game;

// Saved with the dialogs waiting to be shown (version 0); one read back has no game and
// dispatches nothing.
class SVDialogPageActionDispatcher : public quill::kestrel_game::gui::DialogPageActionDispatcher {
public:
    SVDialogPageActionDispatcher() = default;
    explicit SVDialogPageActionDispatcher(Game* game) : game_(game) {}

    // Every action whose conditions hold, in order, as a "custom_action" message through the
    // game's dispatcher; then one "dialog_page_complete_action" message.
    void dispatch(const quill::kestrel_game::logic::ActionList& actions) override;

    Game* game() const { return game_; }

private:
    Game* game_ = nullptr;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::SVDialogPageActionDispatcher, "class quill::sun_vale::SVDialogPageActionDispatcher")
