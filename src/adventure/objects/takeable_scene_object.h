// A material object the player can take: the least the scene's lookups need of it so far.
#pragma once

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class TakeableSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;

    void set_takeable(bool takeable) { takeable_ = takeable; }
    bool is_takeable() const { return takeable_; }

private:
    bool takeable_ = true;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TakeableSceneObject, "class quill::wander_trail::TakeableSceneObject")
