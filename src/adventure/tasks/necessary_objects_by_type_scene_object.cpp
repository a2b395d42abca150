// The find-by-type task's factory.
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByTypeSceneObject)
