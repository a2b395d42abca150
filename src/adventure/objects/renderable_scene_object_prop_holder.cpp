// A renderable scene object's property node.
#include "adventure/objects/renderable_scene_object_prop_holder.h"

#include "adventure/objects/renderable_scene_object.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::wander_trail {

RenderableSceneObjectPropHolder::RenderableSceneObjectPropHolder(RenderableSceneObject* object, const std::string& path,
                                                                 const std::string& manager_id)
    : RectanglePropertyHolderBase(path, manager_id), object_(object) {}

RenderableSceneObjectPropHolder::Point RenderableSceneObjectPropHolder::position() { return object_->position(); }

RenderableSceneObjectPropHolder::Dimensions RenderableSceneObjectPropHolder::dimensions() {
    return object_->dimensions();
}

void RenderableSceneObjectPropHolder::set_text(const std::string& name, const std::string& text) {
    if (!node()) return;
    get_string(name, text);
    if (properties::Property* property = node()->own_property(name)) property->set_value(text);
}

void RenderableSceneObjectPropHolder::set_position(const Point& position) {
    set_text("position", point_text(position.x, position.y));
}

void RenderableSceneObjectPropHolder::set_dimensions(const Dimensions& dimensions) {
    set_text("dimensions", point_text(dimensions.width, dimensions.height));
}

bool RenderableSceneObjectPropHolder::is_editable() { return object_->is_visible(); }

}  // namespace quill::wander_trail
