// The ambient sounds holder's factory.
#include "adventure/objects/sounds_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::SoundsSceneObject)
