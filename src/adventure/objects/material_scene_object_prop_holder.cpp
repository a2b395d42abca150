// The material object's holder in the layout editor.
#include "adventure/objects/material_scene_object_prop_holder.h"

#include "adventure/objects/material_scene_object.h"
#include "framework/graphics/image.h"

namespace quill::wander_trail {

// Presents a material object to the editor as its input mask when it has one, and as the base
// class does otherwise. position() and dimensions() report the mask's corner and size, and
// set_position() turns such a corner back into stored values, so the two conversions must stay
// inverse. The object is held by a plain pointer and must outlive the calls.
MaterialSceneObjectPropHolder::MaterialSceneObjectPropHolder(MaterialSceneObject* object, const std::string& path,
                                                             const std::string& manager_id)
    : RenderableSceneObjectPropHolder(object, path, manager_id), material_(object) {}

MaterialSceneObjectPropHolder::Point MaterialSceneObjectPropHolder::position() {
    if (!material_->input_mask()) return RenderableSceneObjectPropHolder::position();
    const Point at = material_->position();
    return Point(at.x + material_->input_offset().x, at.y + material_->input_offset().y);
}

MaterialSceneObjectPropHolder::Dimensions MaterialSceneObjectPropHolder::dimensions() {
    const auto& mask = material_->input_mask();
    if (!mask) return RenderableSceneObjectPropHolder::dimensions();
    return Dimensions(mask->GetWidth(), mask->GetHeight());
}

void MaterialSceneObjectPropHolder::set_position(const Point& position) {
    if (!material_->input_mask()) {
        RenderableSceneObjectPropHolder::set_position(position);
        return;
    }
    const Point at = material_->position();
    // A 1 by 1 object stays put and only its mask moves: with the object at (100, 50), a move to
    // (120, 55) writes an "input_offset" of 20 and 5.
    if (material_->dimensions() == Dimensions(1, 1)) {
        set_text("input_offset", point_text(position.x - at.x, position.y - at.y));
        return;
    }
    const Point offset = material_->input_offset();
    // Undoes the shift made in position(): with an offset of (5, 6), a corner at (105, 56) passes
    // on (100, 50).
    RenderableSceneObjectPropHolder::set_position(Point(position.x - offset.x, position.y - offset.y));
}

}  // namespace quill::wander_trail
