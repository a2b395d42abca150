// The find-the-differences spot's factory.
#include "adventure/objects/find_differencies_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::FindDifferenciesSceneObject)
