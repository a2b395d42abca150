// Rectangle holders and their bindings to controls and spots.
#include "kestrel/gui/controls/rectangle_property_holder.h"

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel {

namespace {

using Point = KestrelPropertyHolder::Point;
using Dimensions = KestrelPropertyHolder::Dimensions;

const Dimensions kDefaultDimensions{50, 50};

Dimensions at_least_one(Dimensions d) {
    if (d.width < 1) d.width = 50;
    if (d.height < 1) d.height = 50;
    return d;
}

const char* manager_of(bool common) { return common ? kCommonPropertyManagerId : kLangPropertyManagerId; }

VisualHoldersRegistry* g_visual_holders = nullptr;

}  // namespace

VisualHoldersRegistry* visual_holders_manager() { return g_visual_holders; }
void set_visual_holders_manager(VisualHoldersRegistry* manager) { g_visual_holders = manager; }

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& name, bool common)
    : RectanglePropertyHolderBase(name, common) {
    construct(Point(), kDefaultDimensions);
}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& name, const Point& position,
                                                 const Dimensions& dimensions, bool common)
    : RectanglePropertyHolderBase(name, common) {
    construct(position, at_least_one(dimensions));
}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& name, const std::string& manager_id)
    : RectanglePropertyHolderBase(name, manager_id) {
    construct(Point(), kDefaultDimensions);
}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& name, const char* manager_id)
    : RectanglePropertyHolder(name, std::string(manager_id)) {}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& name, const Point& position,
                                                 const Dimensions& dimensions, const std::string& manager_id)
    : RectanglePropertyHolderBase(name, manager_id) {
    construct(position, at_least_one(dimensions));
}

RectanglePropertyHolder::~RectanglePropertyHolder() {
    if (VisualHoldersRegistry* editor = visual_holders_manager()) editor->unregister_holder(this);
}

void RectanglePropertyHolder::construct(const Point& position, const Dimensions& dimensions) {
    if (VisualHoldersRegistry* editor = visual_holders_manager()) editor->register_holder(this);
    get_point("position", position);
    get_dimensions("dimensions", dimensions);
}

properties::Property* RectanglePropertyHolder::property(const char* name, const std::string& text) {
    if (!node()) return nullptr;
    if (properties::Property* found = node()->find_property(name)) return found;
    get_string(name, text);
    return node()->find_property(name);
}

KestrelPropertyHolder::Point RectanglePropertyHolder::position() {
    const properties::Property* p = node() ? node()->find_property("position") : nullptr;
    return p ? parse_point(p->value()) : Point();
}

KestrelPropertyHolder::Dimensions RectanglePropertyHolder::dimensions() {
    const properties::Property* p = node() ? node()->find_property("dimensions") : nullptr;
    return p ? parse_dimensions(p->value()) : Dimensions();
}

void RectanglePropertyHolder::set_position(const Point& position) {
    const std::string text = point_text(position.x, position.y);
    if (properties::Property* p = property("position", text)) p->set_value(text);
}

void RectanglePropertyHolder::set_dimensions(const Dimensions& dimensions) {
    const std::string text = point_text(dimensions.width, dimensions.height);
    if (properties::Property* p = property("dimensions", text)) p->set_value(text);
}

void RectanglePropertyHolder::bind_control(Control* control) {
    get_point(
        "position", control->position(),
        properties::make_property_value_updater<const Point&>([control](const Point& p) { control->set_position(p); }));
    get_dimensions("dimensions", control->dimensions(),
                   properties::make_property_value_updater<const Dimensions&>(
                       [control](const Dimensions& d) { control->set_dimensions(d); }));
}

ControlPropertyHolder::ControlPropertyHolder(Control* control, const std::string& name)
    : ControlPropertyHolder(control, name, std::string(kLangPropertyManagerId)) {}

ControlPropertyHolder::ControlPropertyHolder(Control* control, const std::string& name, const std::string& manager_id)
    : RectanglePropertyHolder(name, manager_id), control_(control) {
    bind_control(control);
}

KestrelPropertyHolder::Dimensions ControlPropertyHolder::dimensions() { return control_->dimensions(); }

KestrelPropertyHolder::Point ControlPropertyHolder::screen_position() { return control_->absolute_position(); }

bool ControlPropertyHolder::is_editable() {
    return control_->is_solid() && control_->is_visible() && control_->is_on_top_screen();
}

PropertyControlHolder::PropertyControlHolder(Control* control, const std::string& name, bool common)
    : PropertyControlHolder(control, name, control->position(), control->dimensions(), common) {}

PropertyControlHolder::PropertyControlHolder(Control* control, const std::string& name, const std::string& manager_id)
    : PropertyControlHolder(control, name, control->position(), control->dimensions(), manager_id) {}

PropertyControlHolder::PropertyControlHolder(Control* control, const std::string& name, const Point& position,
                                             const Dimensions& dimensions, bool common)
    : PropertyControlHolder(control, name, position, dimensions, std::string(manager_of(common))) {}

PropertyControlHolder::PropertyControlHolder(Control* control, const std::string& name, const Point& position,
                                             const Dimensions& dimensions, const std::string& manager_id)
    : RectanglePropertyHolder(name, position, dimensions, manager_id), control_(control) {
    bind_control(control);
}

KestrelPropertyHolder::Point PropertyControlHolder::screen_position() { return control_->absolute_position(); }

bool PropertyControlHolder::is_editable() { return control_->is_visible() && control_->is_on_top_screen(); }

PropertySpotHolder::PropertySpotHolder(BasicSpot* spot, Control* container, const std::string& name, bool position_only,
                                       bool common)
    : PropertySpotHolder(spot, container, name, position_only, std::string(manager_of(common))) {}

PropertySpotHolder::PropertySpotHolder(BasicSpot* spot, Control* container, const std::string& name, bool position_only,
                                       const std::string& manager_id)
    : RectanglePropertyHolder(name, manager_id), spot_(spot), container_(container) {
    bind(position_only);
}

PropertySpotHolder::PropertySpotHolder(BasicSpot* spot, Control* container, const std::string& name,
                                       const Point& position, const Dimensions& dimensions, bool position_only,
                                       const std::string& manager_id)
    : RectanglePropertyHolder(name, position, dimensions, manager_id), spot_(spot), container_(container) {
    bind(position_only);
}

void PropertySpotHolder::bind(bool position_only) {
    BasicSpot* spot = spot_;
    get_point("position", spot->position(),
              properties::make_property_value_updater<const Point&>([spot](const Point& p) { spot->set_position(p); }));
    if (position_only) return;
    get_dimensions("dimensions", spot->dimensions(),
                   properties::make_property_value_updater<const Dimensions&>(
                       [spot](const Dimensions& d) { spot->set_dimensions(d); }));
}

KestrelPropertyHolder::Point PropertySpotHolder::screen_position() {
    const Point corner = container_->absolute_position();
    return Point(corner.x + spot_->left(), corner.y + spot_->top());
}

bool PropertySpotHolder::is_editable() { return container_->is_on_top_screen(); }

}  // namespace quill::kestrel
