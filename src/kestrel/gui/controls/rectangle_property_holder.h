// Property holders that own a rectangle ("position" and "dimensions") and move the control or spot
// bound to them whenever the properties change.
#pragma once

#include <string>

#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::kestrel {

class BasicSpot;
class Control;

class RectanglePropertyHolderBase : public KestrelPropertyHolder {
public:
    using KestrelPropertyHolder::KestrelPropertyHolder;

    virtual Point position() = 0;
    virtual Dimensions dimensions() = 0;
    virtual void set_position(const Point& position) = 0;
    virtual void set_dimensions(const Dimensions& dimensions) = 0;
    // The top-left corner in window coordinates, where the editor draws and picks the rectangle.
    virtual Point screen_position() = 0;
    // Whether the editor may pick the rectangle at all.
    virtual bool is_editable() = 0;
};

// Reads the document every time (the constructors create both properties). Setting a value runs
// every updater registered on it and marks the document modified. Registered with the layout
// editor, when there is one, for its whole life.
class RectanglePropertyHolder : public RectanglePropertyHolderBase {
public:
    // Defaults (0, 0) and 50 x 50; given dimensions below 1 become 50.
    RectanglePropertyHolder(const std::string& name, bool common);
    RectanglePropertyHolder(const std::string& name, const Point& position, const Dimensions& dimensions, bool common);
    RectanglePropertyHolder(const std::string& name, const std::string& manager_id);
    RectanglePropertyHolder(const std::string& name, const char* manager_id);
    RectanglePropertyHolder(const std::string& name, const Point& position, const Dimensions& dimensions,
                            const std::string& manager_id);
    ~RectanglePropertyHolder() override;

    Point position() override;
    Dimensions dimensions() override;
    void set_position(const Point& position) override;
    void set_dimensions(const Dimensions& dimensions) override;
    Point screen_position() override { return position(); }
    bool is_editable() override { return true; }

protected:
    // The node's property of that name, created with the text when missing.
    properties::Property* property(const char* name, const std::string& text);
    // Binds the control's position and size to the two properties.
    void bind_control(Control* control);

private:
    void construct(const Point& position, const Dimensions& dimensions);
};

// A control whose node decides where it is: without the properties it goes to (0, 0), 50 x 50.
class ControlPropertyHolder : public RectanglePropertyHolder {
public:
    ControlPropertyHolder(Control* control, const std::string& name);
    ControlPropertyHolder(Control* control, const std::string& name, const std::string& manager_id);

    Dimensions dimensions() override;
    Point screen_position() override;
    // Solid, visible and on the top screen.
    bool is_editable() override;

private:
    Control* control_;
};

// A control that keeps its current rectangle as the default of its node.
class PropertyControlHolder : public RectanglePropertyHolder {
public:
    PropertyControlHolder(Control* control, const std::string& name, bool common);
    PropertyControlHolder(Control* control, const std::string& name, const std::string& manager_id);
    PropertyControlHolder(Control* control, const std::string& name, const Point& position,
                          const Dimensions& dimensions, bool common);
    PropertyControlHolder(Control* control, const std::string& name, const Point& position,
                          const Dimensions& dimensions, const std::string& manager_id);

    Point screen_position() override;
    bool is_editable() override;

private:
    Control* control_;
};

// A spot inside a control; with `position_only` the spot keeps its own size.
class PropertySpotHolder : public RectanglePropertyHolder {
public:
    PropertySpotHolder(BasicSpot* spot, Control* container, const std::string& name, bool position_only, bool common);
    PropertySpotHolder(BasicSpot* spot, Control* container, const std::string& name, bool position_only,
                       const std::string& manager_id);
    PropertySpotHolder(BasicSpot* spot, Control* container, const std::string& name, const Point& position,
                       const Dimensions& dimensions, bool position_only, const std::string& manager_id);

    Point screen_position() override;
    bool is_editable() override;

private:
    void bind(bool position_only);

    BasicSpot* spot_;
    Control* container_;
};

}  // namespace quill::kestrel
