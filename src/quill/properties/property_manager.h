// A property document: its nodes by name, its listeners and the holders bound to it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "quill/properties/property_types.h"

namespace quill::properties {

// What a document tells its listeners (the property window). All hooks do nothing here.
class PropertyManagerEvents {
public:
    virtual ~PropertyManagerEvents() = default;
    virtual void on_node_added(Properties* node) { (void)node; }
    virtual void on_property_changed(Property* property) { (void)property; }
    virtual void on_holder_added(PropertyHolder* holder) { (void)holder; }
    virtual void on_holder_removed(PropertyHolder* holder) { (void)holder; }
};

class PropertyManager {
public:
    PropertyManager() = default;
    // Saves a modified document (with this class's save: derived documents save in their own
    // destructor), then detaches the holders still bound to it and drops every node.
    virtual ~PropertyManager();
    PropertyManager(const PropertyManager&) = delete;
    PropertyManager& operator=(const PropertyManager&) = delete;

    // The file format is the derived document's; here nothing is read or written.
    virtual bool load(const std::string& path);
    virtual bool save(const std::string& path);

    Properties* find_node(std::string_view name) const;
    // A new empty node, added with add_node.
    Properties* create_node(const std::string& name);
    // Takes the node from the manager that holds it (if any), replaces a node of the same name
    // and tells the listeners.
    void add_node(const PropertiesPtr& node);
    // Detaches the holders bound to the node, ends its references both ways and drops it.
    void remove_node(const std::string& name);

    // Drops every node, loads the file and starts unmodified; the path becomes the file name.
    void open(const std::string& path);
    // Saves to the file name when saving is enabled, the document is modified and there is a
    // file name; modified is cleared only by a save that succeeded. True when it saved.
    bool save_if_modified();
    // For good: the document is never saved automatically again.
    void disable_saving() { saving_disabled_ = true; }
    bool saving_disabled() const { return saving_disabled_; }

    bool modified() const { return modified_; }
    void set_modified() { modified_ = true; }
    const std::string& file_name() const { return file_name_; }

    void add_listener(PropertyManagerEvents* listener);
    void remove_listener(PropertyManagerEvents* listener);
    void add_holder(PropertyHolder* holder);
    void remove_holder(PropertyHolder* holder);

    // The next path component of every node below the prefix (the character after the prefix
    // is taken as the separator), sorted and without repeats.
    void child_names(const std::string& prefix, std::set<std::string>& names) const;

    const std::map<std::string, PropertiesPtr>& nodes() const { return nodes_; }
    // The holders bound to the document now.
    const std::set<PropertyHolder*>& holders() const { return holders_; }

private:
    friend class Properties;

    void notify_property_changed(Property* property);
    void drop_nodes();

    std::map<std::string, PropertiesPtr> nodes_;
    // The same nodes by name for lookups (keys view the nodes' own names).
    std::unordered_map<std::string_view, Properties*> index_;
    bool modified_ = false;
    bool saving_disabled_ = false;
    std::string file_name_;
    std::set<PropertyManagerEvents*> listeners_;
    std::set<PropertyHolder*> holders_;
};

}  // namespace quill::properties
