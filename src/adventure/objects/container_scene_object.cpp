// The container's factory.
#include "adventure/objects/container_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::ContainerSceneObject)
