// What a mini-game asks of the scene it runs in: the game's hint object and the scene's input
// handler. Both answer null when the scene, its game or the object is missing.
#pragma once

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class HintGameObject;
class WanderTrailSceneInputHandler;

// The first hint object among the game objects of the scene's game.
HintGameObject* scene_hint_object(const kestrel_game::logic::BaseScene* scene);
// The adventure scene's input handler.
WanderTrailSceneInputHandler* scene_input_handler(const kestrel_game::logic::BaseScene* scene);

}  // namespace quill::wander_trail
