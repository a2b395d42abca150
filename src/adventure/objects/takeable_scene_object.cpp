// The takeable object's factory.
#include "adventure/objects/takeable_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::TakeableSceneObject)
