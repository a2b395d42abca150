// The designer-mode view and style records and their global instances.
#include "quill/properties/property_view_holder.h"

namespace quill::properties {

namespace {

std::unique_ptr<PropertyViewHolder>& view_holder_slot() {
    static std::unique_ptr<PropertyViewHolder> slot;
    return slot;
}

std::unique_ptr<PropertyWndStyleHolder>& style_holder_slot() {
    static std::unique_ptr<PropertyWndStyleHolder> slot;
    return slot;
}

}  // namespace

PropertyViewPtr make_property_view(const std::string& type_name, const std::string& text) {
    return std::make_shared<PropertyView>(type_name, text);
}

void PropertyViewHolder::set_view(const std::string& holder, const std::string& property, const PropertyViewPtr& view) {
    views_[holder][property] = view;
}

PropertyView* PropertyViewHolder::view(const std::string& holder, const std::string& property) const {
    const auto by_holder = views_.find(holder);
    if (by_holder == views_.end()) return nullptr;
    const auto found = by_holder->second.find(property);
    return found == by_holder->second.end() ? nullptr : found->second.get();
}

PropertyViewHolder* property_view_holder() { return view_holder_slot().get(); }

PropertyViewHolder* create_property_view_holder() {
    view_holder_slot() = std::make_unique<PropertyViewHolder>();
    return view_holder_slot().get();
}

void destroy_property_view_holder() { view_holder_slot().reset(); }

PropertyView* property_view(const std::string& holder, const std::string& property) {
    PropertyViewHolder* views = property_view_holder();
    return views ? views->view(holder, property) : nullptr;
}

void PropertyWndStyleHolder::set_style(const std::string& holder, const ViewInfo& info) {
    holder_styles_[holder] = info;
}

const ViewInfo* PropertyWndStyleHolder::style(const std::string& holder) const {
    const auto found = holder_styles_.find(holder);
    return found == holder_styles_.end() ? nullptr : &found->second;
}

const ViewInfo* PropertyWndStyleHolder::style(const std::string& holder, const std::string& property) const {
    const auto by_holder = property_styles_.find(holder);
    if (by_holder == property_styles_.end()) return nullptr;
    const auto found = by_holder->second.find(property);
    return found == by_holder->second.end() ? nullptr : &found->second;
}

PropertyWndStyleHolder* property_wnd_style_holder() { return style_holder_slot().get(); }

PropertyWndStyleHolder* create_property_wnd_style_holder() {
    style_holder_slot() = std::make_unique<PropertyWndStyleHolder>();
    return style_holder_slot().get();
}

void destroy_property_wnd_style_holder() { style_holder_slot().reset(); }

const ViewInfo* holder_style(const std::string& holder) {
    PropertyWndStyleHolder* styles = property_wnd_style_holder();
    return styles ? styles->style(holder) : nullptr;
}

const ViewInfo* property_style(const std::string& holder, const std::string& property) {
    PropertyWndStyleHolder* styles = property_wnd_style_holder();
    return styles ? styles->style(holder, property) : nullptr;
}

}  // namespace quill::properties
