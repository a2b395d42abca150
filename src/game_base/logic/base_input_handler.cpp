// Input handlers announce themselves to the game screen while their game runs.
#include "game_base/logic/base_input_handler.h"

#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"

namespace quill::kestrel_game::logic {

AttachInputHandlerAction::AttachInputHandlerAction(BaseInputHandler* handler)
    : BaseAction(action_names::attach_input_handler), handler(handler) {}

DetachInputHandlerAction::DetachInputHandlerAction(BaseInputHandler* handler)
    : BaseAction(action_names::detach_input_handler), handler(handler) {}

// Sent only while the chain to the session is whole: a scene torn down after its game left the
// session has nobody to tell.
void BaseInputHandler::on_game_attached() {
    if (ActionDispatcher* dispatcher = find_action_dispatcher()) dispatcher->dispatch(AttachInputHandlerAction(this));
}

void BaseInputHandler::on_game_detached() {
    if (ActionDispatcher* dispatcher = find_action_dispatcher()) dispatcher->dispatch(DetachInputHandlerAction(this));
}

}  // namespace quill::kestrel_game::logic
