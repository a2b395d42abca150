// The bee-rondo mini-game's factory, by which saved scenes restore it.
#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::BeeRondoMiniGameSceneObject)
