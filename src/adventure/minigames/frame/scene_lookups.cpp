#include "adventure/minigames/frame/scene_lookups.h"

#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/hint_game_object.h"
#include "game_base/logic/base_game.h"

namespace quill::wander_trail {

HintGameObject* scene_hint_object(const kestrel_game::logic::BaseScene* scene) {
    kestrel_game::logic::BaseGame* game = scene ? scene->game() : nullptr;
    if (!game) return nullptr;
    for (std::int32_t i = 0; i < game->object_count(); ++i)
        if (auto* hint = dynamic_cast<HintGameObject*>(game->object_at(i).get())) return hint;
    return nullptr;
}

WanderTrailSceneInputHandler* scene_input_handler(const kestrel_game::logic::BaseScene* scene) {
    const auto* owner = dynamic_cast<const WanderTrailScene*>(scene);
    return owner ? dynamic_cast<WanderTrailSceneInputHandler*>(owner->input_handler().get()) : nullptr;
}

}  // namespace quill::wander_trail
