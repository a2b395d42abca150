// The farm's page action dispatcher.
#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"

#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "quill/abstract_factory.h"

// Carries a dialog page's actions into the running game. Each condition is tested just before its
// own action is sent, so what an earlier handler changed in the game can decide whether a later
// action goes out.
QUILL_REGISTER_FACTORY(sun_vale::SVDialogPageActionDispatcher)

namespace sun_vale {

void SVDialogPageActionDispatcher::dispatch(const quill::kestrel_game::logic::ActionList& actions) {
    namespace logic = quill::kestrel_game::logic;
    if (!game_) return;
    // A copy: a handler may change the list's page.
    const logic::ActionList list = actions;
    logic::ActionDispatcher& dispatcher = game_->action_dispatcher();
    for (const logic::Action& action : list) {
        if (utils::try_condition(action, *game_)) dispatcher.dispatch(logic::ActionMessage(action));
    }
    // Also sent when the list is empty or no condition held.
    dispatcher.dispatch(logic::ActionMessage(logic::action_names::dialog_page_complete_action));
}

}  // namespace sun_vale
