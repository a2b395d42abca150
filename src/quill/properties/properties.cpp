// Property nodes: lookups through references, registrations and change propagation.
#include "quill/properties/properties.h"

#include <algorithm>
#include <atomic>

#include "quill/properties/property.h"
#include "quill/properties/property_manager.h"
#include "quill/properties/property_value_updater_base.h"

namespace quill::properties {

namespace {

// Deeper inheritance than any style chain; the lookup stops there instead of exhausting the stack.
constexpr int kMaxReferenceDepth = 256;

// The first stamp is 1, so a node's initial visit_stamp_ of 0 never looks visited. One counter
// serves all nodes, which gives each lookup a stamp of its own.
std::uint64_t next_stamp() {
    static std::atomic<std::uint64_t> stamp{0};
    return stamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Properties::Properties(std::string name) : name_(std::move(name)) {}

// Ties are cut first, while order_ and the properties it points to are still whole. Properties
// that someone else keeps alive then lose their pointer to this node.
Properties::~Properties() {
    cut_ties();
    for (Property* p : order_) p->node_ = nullptr;
}

Property* Properties::own_property(std::string_view name) const {
    const auto found = properties_.find(name);
    return found == properties_.end() ? nullptr : found->second.get();
}

Property* Properties::find_property(std::string_view name) const {
    // An own property hides inherited ones, and a node without references answers without drawing
    // a stamp.
    if (Property* own = own_property(name)) return own;
    if (references_.empty()) return nullptr;
    const std::uint64_t stamp = next_stamp();
    // Marks the starting node too, so a cycle leading back here does not search it again.
    visit_stamp_ = stamp;
    return find_in_references(name, stamp, 0);
}

// Depth first: with references B and C, where B references D, the order is B, D, C. A property in
// D therefore wins over one of the same name in C.
Property* Properties::find_in_references(std::string_view name, std::uint64_t stamp, int depth) const {
    if (depth >= kMaxReferenceDepth) return nullptr;
    for (Properties* node : references_) {
        if (node->visit_stamp_ == stamp) continue;
        node->visit_stamp_ = stamp;
        if (Property* own = node->own_property(name)) return own;
        if (Property* found = node->find_in_references(name, stamp, depth + 1)) return found;
    }
    return nullptr;
}

void Properties::mark_modified() const {
    if (manager_) manager_->set_modified();
}

// A property belongs to one node at a time, so adding it here takes it out of its previous node,
// along with the updaters registered there under its name.
void Properties::add_property(const PropertyPtr& property) {
    if (!property) return;
    // The argument may refer to a pointer that remove_property is about to erase; the copy keeps
    // the property alive through the move.
    PropertyPtr keep = property;
    if (Properties* previous = keep->node_) {
        // Adding a property to the node that already holds it changes nothing, not even its place
        // in the order.
        if (previous == this && own_property(keep->name_) == keep.get()) return;
        previous->remove_property(keep->name_);
    }
    // A replacement goes to the end of the order, and the updaters of the replaced property are
    // dropped with it.
    if (own_property(keep->name_)) remove_property(keep->name_);
    keep->node_ = this;
    order_.push_back(keep.get());
    // The key is a view of the property's own name, valid because the map entry itself keeps the
    // property alive.
    properties_.emplace(std::string_view(keep->name_), keep);
    mark_modified();
}

void Properties::remove_property(std::string_view name) {
    const auto found = properties_.find(name);
    if (found == properties_.end()) return;
    // Holds the property past the erase: the map key views its name, and the caller's `name` may
    // do so as well.
    PropertyPtr removed = found->second;
    properties_.erase(found);
    order_.erase(std::find(order_.begin(), order_.end(), removed.get()));
    removed->node_ = nullptr;
    // Leaves the table of the template's node if the removed property was itself a mirror.
    removed->unlink();
    const std::string key(name);
    updaters_.erase(key);
    // Mirrors of the removed property would keep a pointer to it: they go with it.
    const auto links = links_.find(key);
    // Mirrors are collected before any is removed, because unlink_from edits the very tables
    // walked here.
    if (links != links_.end()) {
        std::vector<PropertyPtr> mirrors;
        for (auto& by_template : links->second) {
            for (auto& linked : by_template.second) {
                if (linked.first->link_ == removed.get()) mirrors.push_back(linked.first->shared_from_this());
            }
        }
        for (const PropertyPtr& mirror : mirrors) {
            // Comes before link_holder_ is cleared, since that holder is the key of the entry to
            // erase.
            unlink_from(mirror.get(), mirror->link_holder_);
            mirror->link_ = nullptr;
            mirror->link_holder_ = nullptr;
            // Recursive: a mirror that has mirrors of its own takes them along, so a whole chain
            // of links disappears with its first property.
            if (mirror->node_) mirror->node_->remove_property(mirror->name_);
        }
    }
    mark_modified();
}

Properties* Properties::reference(const std::string& node_name) {
    const auto known = reference_names_.find(node_name);
    // A name already referenced is answered from the table, without asking the manager again.
    if (known != reference_names_.end()) return known->second;
    if (!manager_) return nullptr;
    Properties* node = manager_->find_node(node_name);
    if (!node) return nullptr;
    references_.insert(node);
    reference_names_.emplace(node_name, node);
    // The back pointer carries changes of the node to this one, and lets cut_ties remove the
    // reference when the node goes.
    node->referrers_.insert(this);
    return node;
}

Properties* Properties::unreference(const std::string& node_name) {
    const auto known = reference_names_.find(node_name);
    if (known == reference_names_.end()) return nullptr;
    Properties* node = known->second;
    reference_names_.erase(known);
    // The same node may still be referenced under another name.
    bool still = false;
    for (const auto& entry : reference_names_) still = still || entry.second == node;
    if (!still) {
        references_.erase(node);
        node->referrers_.erase(this);
    }
    return node;
}

void Properties::set_transient() {
    transient_ = true;
    mark_modified();
}

void Properties::add_updater(const std::string& name, PropertyHolder* holder, const PropertyValueUpdaterPtr& updater) {
    if (updater) updaters_[name][holder].push_back(updater);
}

void Properties::add_link(const std::string& name, PropertyHolder* template_holder, Property* linked,
                          const PropertyValueUpdaterPtr& updater) {
    // The entry is made even without an updater: it is how remove_property and cut_ties find the
    // mirror later.
    std::vector<PropertyValueUpdaterPtr>& list = links_[name][template_holder][linked];
    if (updater) list.push_back(updater);
}

// Looks under the mirror's own name, which works because get_string creates a mirror with the name
// of the property it links to. Tables left empty are erased from the inside out.
void Properties::unlink_from(Property* linked, PropertyHolder* template_holder) {
    const auto entry = links_.find(linked->name_);
    if (entry == links_.end()) return;
    const auto part = entry->second.find(template_holder);
    if (part == entry->second.end()) return;
    part->second.erase(linked);
    if (part->second.empty()) entry->second.erase(part);
    if (entry->second.empty()) links_.erase(entry);
}

void Properties::remove_holder_updaters(PropertyHolder* holder) {
    for (auto entry = updaters_.begin(); entry != updaters_.end();) {
        entry->second.erase(holder);
        entry = entry->second.empty() ? updaters_.erase(entry) : std::next(entry);
    }
}

// Works in two passes: the table entries go first, the mirrors afterwards. remove_property can
// reach back into links_, which must not happen while the loop walks it.
void Properties::remove_template_links(PropertyHolder* template_holder) {
    std::vector<PropertyPtr> mirrors;
    for (auto entry = links_.begin(); entry != links_.end();) {
        const auto part = entry->second.find(template_holder);
        if (part != entry->second.end()) {
            for (auto& linked : part->second) {
                if (linked.first->link_holder_ == template_holder) mirrors.push_back(linked.first->shared_from_this());
            }
            entry->second.erase(part);
        }
        entry = entry->second.empty() ? links_.erase(entry) : std::next(entry);
    }
    for (const PropertyPtr& mirror : mirrors) {
        mirror->link_ = nullptr;  // its entry is gone already
        mirror->link_holder_ = nullptr;
        if (mirror->node_) mirror->node_->remove_property(mirror->name_);
    }
}

void Properties::cut_ties() {
    // Own properties stop mirroring other nodes.
    for (Property* p : order_) p->unlink();
    // Mirrors of this node's properties in other nodes go.
    std::vector<PropertyPtr> mirrors;
    // The strong pointers keep the mirrors valid after links_ is cleared, while their nodes let go
    // of them.
    for (auto& entry : links_) {
        for (auto& by_template : entry.second) {
            for (auto& linked : by_template.second) mirrors.push_back(linked.first->shared_from_this());
        }
    }
    links_.clear();
    for (const PropertyPtr& mirror : mirrors) {
        mirror->link_ = nullptr;
        mirror->link_holder_ = nullptr;
        if (mirror->node_ && mirror->node_ != this) mirror->node_->remove_property(mirror->name_);
    }
    for (Properties* referrer : std::vector<Properties*>(referrers_.begin(), referrers_.end())) {
        // The referrer may know this node under several names, so the whole table is scanned.
        for (auto entry = referrer->reference_names_.begin(); entry != referrer->reference_names_.end();) {
            entry = entry->second == this ? referrer->reference_names_.erase(entry) : std::next(entry);
        }
        referrer->references_.erase(this);
    }
    referrers_.clear();
    for (Properties* node : references_) node->referrers_.erase(this);
    references_.clear();
    reference_names_.clear();
}

void Properties::propagate_change(Property* property, const std::string& old_value) {
    // One set serves the whole spread of a change, across every node it reaches.
    Visited visited;
    propagate(property, old_value, visited);
}

// Order of telling: updaters registered here, updaters of mirrors, the switch of a reference,
// referring nodes, and the manager last. Mirrors need no new text, since value() follows their
// link.
void Properties::propagate(Property* property, const std::string& old_value, Visited& visited) {
    // The pair matters: one property passes through many nodes, and one node may be told of many
    // properties, but each combination runs once. This also ends cycles of references.
    if (!visited.insert({this, property}).second) return;
    // Updaters may change the maps and drop nodes or properties: work on copies, keep both alive.
    const PropertiesPtr keep_node = weak_from_this().lock();
    const PropertyPtr keep_property = property->weak_from_this().lock();
    const std::string& name = property->name_;

    std::vector<PropertyValueUpdaterPtr> calls;
    const auto updaters = updaters_.find(name);
    if (updaters != updaters_.end()) {
        for (const auto& by_holder : updaters->second) {
            calls.insert(calls.end(), by_holder.second.begin(), by_holder.second.end());
        }
    }
    const auto links = links_.find(name);
    if (links != links_.end()) {
        for (const auto& by_template : links->second) {
            for (const auto& linked : by_template.second) {
                calls.insert(calls.end(), linked.second.begin(), linked.second.end());
            }
        }
    }
    // The value is read anew for each updater, so when one of them sets another value, those after
    // it receive the newer text.
    for (const PropertyValueUpdaterPtr& updater : calls) updater->update(property->value());

    // The value is a node name here. If it changes from "root/a" to "root/b", this node stops
    // inheriting from the first and starts inheriting from the second.
    if (property->reference_) {
        unreference(old_value);
        if (Properties* target = reference(property->value())) {
            const PropertiesPtr keep_target = target->weak_from_this().lock();
            std::vector<PropertyPtr> own;
            // Each property of the new target is announced as if it had changed. The news comes
            // back here through the target's referrers, so updaters on this node receive the
            // values now inherited.
            for (Property* p : target->order_) own.push_back(p->shared_from_this());
            for (const PropertyPtr& p : own) {
                // An updater called earlier in the loop may have removed the property or moved it
                // elsewhere.
                if (p->node_ == target) target->propagate(p.get(), p->value(), visited);
            }
        }
    }

    // Strong pointers are taken before any call, as updaters may alter referrers_ or drop nodes. A
    // node that can no longer be locked is skipped.
    std::vector<PropertiesPtr> referrers;
    for (Properties* referrer : referrers_) {
        if (PropertiesPtr r = referrer->weak_from_this().lock()) referrers.push_back(r);
    }
    for (const PropertiesPtr& referrer : referrers) referrer->propagate(property, old_value, visited);

    // Runs once for each node and property visited, so a single change can notify the manager
    // several times.
    if (manager_) manager_->notify_property_changed(property);
}

}  // namespace quill::properties
