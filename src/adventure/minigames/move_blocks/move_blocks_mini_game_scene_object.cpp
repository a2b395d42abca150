// The move-blocks mini-game's factory, by which saved scenes restore it.
#include "adventure/minigames/move_blocks/move_blocks_mini_game_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::MoveBlocksMiniGameSceneObject)
