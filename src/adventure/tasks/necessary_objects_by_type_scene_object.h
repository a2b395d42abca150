// The scene's find-by-type task: the least the scene builder needs of it so far (a scene object
// of its class); its type entries, panel and record come with the task objects' own work.
#pragma once

#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class NecessaryObjectsByTypeSceneObject : public WTSceneObject {};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByTypeSceneObject,
                "class quill::wander_trail::NecessaryObjectsByTypeSceneObject")
