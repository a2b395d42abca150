// The dispatcher reached through a scene object's owner links.
#include "game_base/logic/base_scene_object.h"

#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_scene.h"
#include "quill/assertion.h"

namespace quill::kestrel_game::logic {

ActionDispatcher* BaseSceneObject::find_action_dispatcher() const {
    if (!scene_) return nullptr;
    BaseGame* game = scene_->game();
    if (!game || !game->session()) return nullptr;
    return &game->session()->action_dispatcher();
}

ActionDispatcher& BaseSceneObject::action_dispatcher() const {
    ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) raise_runtime_error(QUILL_HERE, "A scene object outside a running game has no action dispatcher");
    return *dispatcher;
}

}  // namespace quill::kestrel_game::logic
