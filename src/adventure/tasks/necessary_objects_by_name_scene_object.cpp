// The find-by-name task list's factory.
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByNameSceneObject)
