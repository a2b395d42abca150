// Drawing an input mask at the object's position plus the mask's offset.
#include "adventure/objects/material_object_input_mask_renderable.h"

#include "adventure/objects/material_scene_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace quill::wander_trail {

void MaterialObjectInputMaskRenderable::on_draw(Brio::Graphics& g) {
    const boost::shared_ptr<MaterialSceneObject> object = object_.lock();
    if (!object || !object->input_mask()) return;
    const auto at = object->position();
    g.DrawImage(object->input_mask().get(), at.x + object->input_offset().x, at.y + object->input_offset().y);
}

}  // namespace quill::wander_trail
