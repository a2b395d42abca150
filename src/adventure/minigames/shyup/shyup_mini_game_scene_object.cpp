// The shyup mini-game's factory, by which saved scenes restore it.
#include "adventure/minigames/shyup/shyup_mini_game_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::ShyupMiniGameSceneObject)
