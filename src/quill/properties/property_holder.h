// The base of every object that keeps its settings in a property document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quill/properties/property_types.h"

namespace quill::properties {

class PropertyHolder {
public:
    // Bound to the manager's node of that name, created when missing. Without a manager the
    // holder has no node and every getter answers its default.
    PropertyHolder(PropertyManager* manager, const std::string& node_name);
    // A sub-holder: bound to `node`, reached through `owner`'s node (which inherits from it).
    PropertyHolder(PropertyManager* manager, PropertyHolder* owner, Properties* node);
    virtual ~PropertyHolder();
    PropertyHolder(const PropertyHolder&) = delete;
    PropertyHolder& operator=(const PropertyHolder&) = delete;

    // The node's name, or an empty text when the holder has no node.
    const std::string& name() const;
    PropertyManager* manager() const { return manager_; }
    Properties* node() const { return node_; }
    PropertyHolder* owner() const { return owner_; }

    // The property's effective value. A missing property is created with the default (as a
    // mirror of the template's property when the template has one). The updater, when given,
    // is registered for later changes and called at once with the value.
    virtual std::string get_string(std::string_view name, std::string_view default_text,
                                   const PropertyValueUpdaterPtr& updater = PropertyValueUpdaterPtr());
    // Exactly "true" is true.
    bool get_bool(std::string_view name, bool default_value,
                  const PropertyValueUpdaterPtr& updater = PropertyValueUpdaterPtr());
    int get_int(std::string_view name, int default_value,
                const PropertyValueUpdaterPtr& updater = PropertyValueUpdaterPtr());
    float get_float(std::string_view name, float default_value,
                    const PropertyValueUpdaterPtr& updater = PropertyValueUpdaterPtr());

    // Missing properties of this holder mirror the template's until they get a value.
    void set_template(const PropertyHolderPtr& template_holder);
    const PropertyHolderPtr& get_template() const { return template_; }

    // Reads the property (a node name), marks it as a reference and makes this holder's node
    // inherit from the node it names; that node, or null when there is none.
    Properties* referenced_node(std::string_view name, std::string_view default_text);
    // The same, creating the named node when it does not exist.
    Properties* referenced_node_or_create(std::string_view name, std::string_view default_text);

protected:
    // Records the value type for the property window (designer mode only).
    void announce(std::string_view property, const char* type_name) const;

private:
    friend class PropertyManager;

    void detach_node() { node_ = nullptr; }
    void detach_manager() {
        manager_ = nullptr;
        node_ = nullptr;
    }

    PropertyManager* manager_;
    PropertyHolderPtr template_;
    Properties* node_ = nullptr;
    PropertyHolder* owner_ = nullptr;
    // Sub-holders reached through this holder; they forget their owner when it goes first.
    std::vector<PropertyHolder*> sub_holders_;
};

}  // namespace quill::properties
