// The holder of a scene's ambient sounds: the least the scene builder and the scene switch need
// of it so far (a scene object of its class); the ambient sounds come with the scene sounds' own
// work.
#pragma once

#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class SoundsSceneObject : public WTSceneObject {};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::SoundsSceneObject, "class quill::wander_trail::SoundsSceneObject")
