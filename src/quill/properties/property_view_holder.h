// Designer-mode records for the property window: value types and captions per holder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace quill::properties {

// How the property window shows one property: its value type.
class PropertyView {
public:
    PropertyView(std::string type_name, std::string text) : type_name(std::move(type_name)), text(std::move(text)) {}
    virtual ~PropertyView() = default;

    std::string type_name;
    std::string text;  // left empty by the getters
};
using PropertyViewPtr = std::shared_ptr<PropertyView>;

PropertyViewPtr make_property_view(const std::string& type_name, const std::string& text);

class PropertyViewHolder {
public:
    virtual ~PropertyViewHolder() = default;
    // Stores or replaces.
    void set_view(const std::string& holder, const std::string& property, const PropertyViewPtr& view);
    PropertyView* view(const std::string& holder, const std::string& property) const;

private:
    std::map<std::string, std::map<std::string, PropertyViewPtr>> views_;
};

// The global view holder (designer mode), or null.
PropertyViewHolder* property_view_holder();
// A new empty global view holder, replacing any previous one.
PropertyViewHolder* create_property_view_holder();
// Drops the global view holder (tests; the program keeps it to the end).
void destroy_property_view_holder();
// The view through the global holder; null without one.
PropertyView* property_view(const std::string& holder, const std::string& property);

// A caption and flags the property window shows for a holder or a property.
struct ViewInfo {
    ViewInfo() = default;
    ViewInfo(std::string caption, std::int32_t first, bool flag1, bool flag2, bool flag3, bool flag4,
             std::int32_t second, bool flag5)
        : caption(std::move(caption)),
          first(first),
          flag1(flag1),
          flag2(flag2),
          flag3(flag3),
          flag4(flag4),
          flag5(flag5),
          second(second) {}

    std::string caption;
    std::int32_t first = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    bool flag5 = false;
    std::int32_t second = 0;
};

class PropertyWndStyleHolder {
public:
    virtual ~PropertyWndStyleHolder() = default;
    // Copies the record into the holder's entry.
    void set_style(const std::string& holder, const ViewInfo& info);
    const ViewInfo* style(const std::string& holder) const;
    const ViewInfo* style(const std::string& holder, const std::string& property) const;

private:
    std::map<std::string, ViewInfo> holder_styles_;
    std::map<std::string, std::map<std::string, ViewInfo>> property_styles_;
};

PropertyWndStyleHolder* property_wnd_style_holder();
PropertyWndStyleHolder* create_property_wnd_style_holder();
void destroy_property_wnd_style_holder();
const ViewInfo* holder_style(const std::string& holder);
const ViewInfo* property_style(const std::string& holder, const std::string& property);

}  // namespace quill::properties
