// The find-by-contour task list's factory.
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByContourSceneObject)
