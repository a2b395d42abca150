// A renderable scene object the player can click: the least the scene needs of it so far (its
// class, which the scene files into its list of material objects); cursors, contours and click
// actions come with the material objects' own work.
#pragma once

#include "adventure/objects/renderable_scene_object.h"

namespace quill::wander_trail {

class MaterialSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;

    // A 4-byte version 0, then the renderable object's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::MaterialSceneObject, "class quill::wander_trail::MaterialSceneObject")
