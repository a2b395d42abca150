// The swap-blocks mini-game's factory, by which saved scenes restore it.
#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::SwapBlocksMiniGameSceneObject)
