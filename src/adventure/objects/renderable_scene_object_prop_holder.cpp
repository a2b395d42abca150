// A renderable scene object's property node.
#include "adventure/objects/renderable_scene_object_prop_holder.h"

#include "adventure/objects/renderable_scene_object.h"
#include "framework/host/image_host.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::wander_trail {

// Answers questions about an object's rectangle from the live object, and sends edits the other
// way, as text into the property node. A written position or size reaches the object through the
// updaters bound to that property, not through a direct call. The object is held by a plain
// pointer, so it must outlive the calls made here.
RenderableSceneObjectPropHolder::RenderableSceneObjectPropHolder(RenderableSceneObject* object, const std::string& path,
                                                                 const std::string& manager_id)
    : RectanglePropertyHolderBase(path, manager_id), object_(object) {}

RenderableSceneObjectPropHolder::Point RenderableSceneObjectPropHolder::position() { return object_->position(); }

RenderableSceneObjectPropHolder::Dimensions RenderableSceneObjectPropHolder::dimensions() {
    // Works on a copy and tests each side alone: 0 by 120 gives 50 by 120, and the object keeps
    // its own size.
    Dimensions size = object_->dimensions();
    if (size.width < 1) size.width = 50;
    if (size.height < 1) size.height = 50;
    return size;
}

RenderableSceneObjectPropHolder::Point RenderableSceneObjectPropHolder::screen_position() {
    Point at = position();
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Without a process host the offset stays (0, 0) and the result equals position().
    if (const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) host->GetViewOffset(x, y);
    return Point(at.x - x, at.y - y);
}

void RenderableSceneObjectPropHolder::set_text(const std::string& name, const std::string& text) {
    if (!node()) return;
    // The read comes first because it creates a missing property, which own_property can then
    // find.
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
