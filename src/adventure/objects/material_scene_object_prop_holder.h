// The property holder of a material object: with an input mask, the layout editor shows and
// moves the input area instead of the picture.
#pragma once

#include "adventure/objects/renderable_scene_object_prop_holder.h"

namespace quill::wander_trail {

class MaterialSceneObject;

class MaterialSceneObjectPropHolder : public RenderableSceneObjectPropHolder {
public:
    MaterialSceneObjectPropHolder(MaterialSceneObject* object, const std::string& path, const std::string& manager_id);

    // The input area: the object's position plus the input offset, the mask's size.
    Point position() override;
    Dimensions dimensions() override;
    // A 1 x 1 object (a bare click area) moves only its "input_offset"; a larger one moves with
    // its input area. Resizing still resizes the object.
    void set_position(const Point& position) override;

private:
    MaterialSceneObject* material_;
};

}  // namespace quill::wander_trail
