// Property documents: nodes, listeners and holders.
#include "quill/properties/property_manager.h"

#include <vector>

#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_holder.h"

namespace quill::properties {

PropertyManager::~PropertyManager() {
    save_if_modified();
    // Holders that outlive the document answer defaults instead of reaching a freed one.
    for (PropertyHolder* holder : holders_) holder->detach_manager();
    holders_.clear();
    drop_nodes();
}

bool PropertyManager::load(const std::string& path) {
    (void)path;
    return false;
}

bool PropertyManager::save(const std::string& path) {
    (void)path;
    return false;
}

Properties* PropertyManager::find_node(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

Properties* PropertyManager::create_node(const std::string& name) {
    auto node = std::make_shared<Properties>(name);
    add_node(node);
    return node.get();
}

void PropertyManager::add_node(const PropertiesPtr& node_in) {
    if (!node_in) return;
    const PropertiesPtr node = node_in;  // the argument may be an entry that is about to go
    if (node->manager_) node->manager_->remove_node(node->name_);
    // A different node of the same name would leave its holders with a freed node.
    if (find_node(node->name_)) remove_node(node->name_);
    nodes_[node->name_] = node;
    index_[std::string_view(node->name_)] = node.get();
    node->manager_ = this;
    modified_ = true;
    for (PropertyManagerEvents* listener : std::vector<PropertyManagerEvents*>(listeners_.begin(), listeners_.end())) {
        listener->on_node_added(node.get());
    }
}

void PropertyManager::remove_node(const std::string& name) {
    const auto found = nodes_.find(name);
    if (found == nodes_.end()) return;
    const PropertiesPtr node = found->second;
    for (PropertyHolder* holder : holders_) {
        if (holder->node() == node.get()) holder->detach_node();
    }
    node->cut_ties();
    node->manager_ = nullptr;
    index_.erase(std::string_view(node->name_));
    nodes_.erase(found);
    modified_ = true;
}

void PropertyManager::drop_nodes() {
    for (PropertyHolder* holder : holders_) holder->detach_node();
    for (auto& entry : nodes_) entry.second->cut_ties();
    for (auto& entry : nodes_) entry.second->manager_ = nullptr;
    index_.clear();
    nodes_.clear();
}

void PropertyManager::open(const std::string& path) {
    file_name_ = path;
    drop_nodes();
    load(path);
    modified_ = false;
}

bool PropertyManager::save_if_modified() {
    if (saving_disabled_ || !modified_ || file_name_.empty()) return false;
    if (!save(file_name_)) return false;
    modified_ = false;
    return true;
}

void PropertyManager::add_listener(PropertyManagerEvents* listener) {
    if (listener) listeners_.insert(listener);
}

void PropertyManager::remove_listener(PropertyManagerEvents* listener) { listeners_.erase(listener); }

void PropertyManager::add_holder(PropertyHolder* holder) {
    holders_.insert(holder);
    for (PropertyManagerEvents* listener : std::vector<PropertyManagerEvents*>(listeners_.begin(), listeners_.end())) {
        listener->on_holder_added(holder);
    }
}

void PropertyManager::remove_holder(PropertyHolder* holder) {
    holders_.erase(holder);
    for (PropertyManagerEvents* listener : std::vector<PropertyManagerEvents*>(listeners_.begin(), listeners_.end())) {
        listener->on_holder_removed(holder);
    }
}

void PropertyManager::notify_property_changed(Property* property) {
    for (PropertyManagerEvents* listener : std::vector<PropertyManagerEvents*>(listeners_.begin(), listeners_.end())) {
        listener->on_property_changed(property);
    }
    modified_ = true;
}

void PropertyManager::child_names(const std::string& prefix, std::set<std::string>& names) const {
    for (auto it = nodes_.lower_bound(prefix); it != nodes_.end(); ++it) {
        const std::string& name = it->first;
        if (name.compare(0, prefix.size(), prefix) != 0) break;
        if (name.size() <= prefix.size() + 1) continue;
        const std::size_t start = prefix.size() + 1;
        const std::size_t end = name.find('/', start);
        std::string child = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!child.empty()) names.insert(std::move(child));
    }
}

}  // namespace quill::properties
