// What a mini-game asks of the scene it runs in: the game's hint object and the scene's input
// handler. Both answer null when the scene, its game or the object is missing.
#pragma once

#include "adventure/objects/hint_game_object.h"

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class WanderTrailSceneInputHandler;

// The first hint object among the game objects of the scene's game.
HintGameObject* scene_hint_object(const kestrel_game::logic::BaseScene* scene);
// The adventure scene's input handler.
WanderTrailSceneInputHandler* scene_input_handler(const kestrel_game::logic::BaseScene* scene);

// Hands the hint button's requests to `handler`, or gives them back with an empty one. While a
// handler serves, `price` is the hint object's direct price; without a hint object the button has
// nothing to ask and a hint costs 0.
void route_scene_hints(const kestrel_game::logic::BaseScene* scene, HintGameObject::HintHandler handler, float& price);
// Holds the scene's input (true) or lets it go.
void lock_scene_input(const kestrel_game::logic::BaseScene* scene, bool lock);

}  // namespace quill::wander_trail
