// A property node: named properties, the nodes it inherits from, and the updaters and template
// mirrors registered on its properties.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quill/insertion_ordered.h"
#include "quill/properties/property_types.h"

namespace quill::properties {

class Properties : public std::enable_shared_from_this<Properties> {
public:
    // Updaters per holder, and mirrors per template holder, each under one property name. Each in
    // the order it was first registered, so a change reaches them in the same order in every run.
    using HolderUpdaters = InsertionOrderedMap<PropertyHolder*, std::vector<PropertyValueUpdaterPtr>>;
    using LinkedProperties = InsertionOrderedMap<Property*, std::vector<PropertyValueUpdaterPtr>>;
    using TemplateLinks = InsertionOrderedMap<PropertyHolder*, LinkedProperties>;
    // Nodes in the order they were referenced.
    using Nodes = InsertionOrderedSet<Properties*>;

    explicit Properties(std::string name);
    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // The node's full path, such as "root/loading".
    const std::string& name() const { return name_; }
    // The manager whose map holds the node; null while detached.
    PropertyManager* manager() const { return manager_; }

    // The own property of the name, else the first one found through the referenced nodes, asked
    // in the order they were referenced and followed transitively (each node asked once, so
    // cycles end); null when none has it.
    Property* find_property(std::string_view name) const;
    // The node's own property of the name, or null.
    Property* own_property(std::string_view name) const;

    // Adds the property (replacing an own property of the same name) and marks the document.
    void add_property(const PropertyPtr& property);
    // Removes the own property of the name with its updaters; template mirrors of it vanish
    // too. Nothing when there is none.
    void remove_property(std::string_view name);

    // Inherits from the manager's node of that name; answers it, or null when there is none.
    Properties* reference(const std::string& node_name);
    // Stops inheriting from the node referenced under that name; answers it, or null.
    Properties* unreference(const std::string& node_name);
    const Nodes& references() const { return references_; }
    const Nodes& referrers() const { return referrers_; }

    // A transient node is never written to a file.
    void set_transient();
    bool transient() const { return transient_; }

    // The own properties in the order they were added.
    const std::vector<Property*>& order() const { return order_; }

    // Registrations, for holders and updaters of this library.
    void add_updater(const std::string& name, PropertyHolder* holder, const PropertyValueUpdaterPtr& updater);
    void add_link(const std::string& name, PropertyHolder* template_holder, Property* linked,
                  const PropertyValueUpdaterPtr& updater);
    // Forgets every updater the holder registered here.
    void remove_holder_updaters(PropertyHolder* holder);
    // Removes the properties that mirror this node's properties through the template holder.
    void remove_template_links(PropertyHolder* template_holder);

    // Tells updaters, mirrors, referring nodes and listeners that `property` (of this node or
    // of one it references) changed from `old_value`.
    void propagate_change(Property* property, const std::string& old_value);

private:
    friend class PropertyManager;
    friend class Property;

    using Visited = std::set<std::pair<const Properties*, const Property*>>;

    Property* find_in_references(std::string_view name, std::uint64_t stamp, int depth) const;
    void propagate(Property* property, const std::string& old_value, Visited& visited);
    void unlink_from(Property* linked, PropertyHolder* template_holder);
    // Ends every link into and out of this node, and every reference (detaching it).
    void cut_ties();
    void mark_modified() const;

    PropertyManager* manager_ = nullptr;
    std::string name_;
    bool transient_ = false;
    // Keyed by the property's own name, so lookups by any text need no copy.
    std::unordered_map<std::string_view, PropertyPtr> properties_;
    std::vector<Property*> order_;
    Nodes references_;
    std::map<std::string, Properties*> reference_names_;
    Nodes referrers_;
    std::unordered_map<std::string, HolderUpdaters> updaters_;
    std::unordered_map<std::string, TemplateLinks> links_;
    // The lookup that last passed through this node (cycle guard without allocation).
    mutable std::uint64_t visit_stamp_ = 0;
};

}  // namespace quill::properties
