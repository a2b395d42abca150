// The property holder of a renderable scene object: its node, with the object's rectangle
// presented to the layout editor.
#pragma once

#include <string>

#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace quill::wander_trail {

class RenderableSceneObject;

// Creates no property at construction: the object's first reads do, with its own defaults.
class RenderableSceneObjectPropHolder : public kestrel::RectanglePropertyHolderBase {
public:
    RenderableSceneObjectPropHolder(RenderableSceneObject* object, const std::string& path,
                                    const std::string& manager_id);

    Point position() override;
    // The object's size; a side below 1 counts as 50, so the editor always has a rectangle to
    // pick.
    Dimensions dimensions() override;
    // Write the node's "position" or "dimensions", which runs their updaters.
    void set_position(const Point& position) override;
    void set_dimensions(const Dimensions& dimensions) override;
    // The position less the game area's offset on the screen.
    Point screen_position() override;
    // Visible objects only.
    bool is_editable() override;

    // Writes a property's text, creating it when missing, so that its updaters run.
    void set_text(const std::string& name, const std::string& text);

private:
    RenderableSceneObject* object_;
};

}  // namespace quill::wander_trail
