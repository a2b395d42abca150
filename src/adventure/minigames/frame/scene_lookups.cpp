/*
 * Reaches from a scene to the hint object and the input handler by dynamic casts, and builds on
 * these lookups the calls that redirect hints and hold input. Each call searches again from the
 * scene; no result is kept between calls.
 */
#include "adventure/minigames/frame/scene_lookups.h"

#include <cstdint>
#include <utility>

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

void route_scene_hints(const kestrel_game::logic::BaseScene* scene, HintGameObject::HintHandler handler, float& price) {
    HintGameObject* hint = scene_hint_object(scene);
    if (!hint) {
        price = 0;
        return;
    }
    // Tested before the move below, which may leave the handler empty. Giving the hints back with
    // an empty handler leaves the price as it was.
    if (handler) price = hint->direct_hint_price();
    hint->set_hint_handler(std::move(handler));
}

void lock_scene_input(const kestrel_game::logic::BaseScene* scene, bool lock) {
    // The argument is inverted: locking passes false and unlocking passes true. Without a handler
    // nothing happens.
    if (WanderTrailSceneInputHandler* handler = scene_input_handler(scene)) handler->change_input_lock(!lock, false);
}

}  // namespace quill::wander_trail
