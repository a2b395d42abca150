// One named text value of a property node, possibly mirroring a template's property.
#pragma once

#include <memory>
#include <string>

#include "quill/properties/property_types.h"

namespace quill::properties {

class Property : public std::enable_shared_from_this<Property> {
public:
    Property(std::string name, std::string value);
    ~Property();
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const std::string& name() const { return name_; }

    // The effective value: the own text of the last property along the chain of links.
    const std::string& value() const;
    // The text this property holds itself (its default while it mirrors a template).
    const std::string& own_value() const { return value_; }

    // Gives the property this text as its own value, ending a link to a template, and tells
    // the updaters, referring nodes and listeners. An equal effective value changes nothing.
    void set_value(const std::string& text);

    // A flagged property is never written to a file.
    void set_flag(bool flag);
    bool flag() const { return flag_; }

    // Its value names a node that its node references.
    bool is_reference() const { return reference_; }
    void set_reference(bool reference) { reference_ = reference; }

    // The node that holds it; null once removed.
    Properties* node() const { return node_; }
    // The template's property this one mirrors, and the template holder; null when it has a
    // value of its own.
    Property* link() const { return link_; }
    PropertyHolder* link_holder() const { return link_holder_; }

private:
    friend class Properties;
    friend class PropertyHolder;

    // Leaves the links table of the template's node and forgets the template.
    void unlink();

    std::string name_;
    std::string value_;
    Properties* node_ = nullptr;
    Property* link_ = nullptr;
    PropertyHolder* link_holder_ = nullptr;
    bool flag_ = false;
    bool reference_ = false;
};

}  // namespace quill::properties
