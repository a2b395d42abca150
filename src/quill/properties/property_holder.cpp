// Property holders: reading values with defaults, templates, references and clean-up.
#include "quill/properties/property_holder.h"

#include <algorithm>

#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_manager.h"
#include "quill/properties/property_value_updater_base.h"
#include "quill/properties/property_view_holder.h"
#include "quill/properties/value_text.h"

namespace quill::properties {

PropertyHolder::PropertyHolder(PropertyManager* manager, const std::string& node_name) : manager_(manager) {
    if (!manager_) return;
    node_ = manager_->find_node(node_name);
    if (!node_) node_ = manager_->create_node(node_name);
    manager_->add_holder(this);
}

// Without a manager the given node is ignored, so the getters fall back to their defaults here
// too.
PropertyHolder::PropertyHolder(PropertyManager* manager, PropertyHolder* owner, Properties* node)
    : manager_(manager), node_(manager ? node : nullptr), owner_(owner) {
    if (owner_) owner_->sub_holders_.push_back(this);
    if (manager_) manager_->add_holder(this);
}

PropertyHolder::~PropertyHolder() {
    // A sub-holder registers its updaters on the owner's node under the owner's key, so it has
    // none of its own to remove; they stay until the owner goes.
    if (node_ && !owner_) node_->remove_holder_updaters(this);
    if (node_) node_->remove_template_links(this);
    template_.reset();
    // Sub-holders may outlive their owner, and a cleared pointer makes them register on their own
    // node from then on.
    for (PropertyHolder* sub : sub_holders_) sub->owner_ = nullptr;
    if (owner_) {
        auto& list = owner_->sub_holders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (manager_) manager_->remove_holder(this);
}

const std::string& PropertyHolder::name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return node_ ? node_->name() : empty;
}

// Reading can write: a name found neither here nor in the referenced nodes becomes an own
// property, which marks the document modified. The other getters and the reference lookups all go
// through this method.
std::string PropertyHolder::get_string(std::string_view name, std::string_view default_text,
                                       const PropertyValueUpdaterPtr& updater) {
    if (!node_) return std::string(default_text);
    Property* p = node_->find_property(name);
    PropertyPtr keep;
    if (!p) {
        // Holds the default as its own text. If a link is set below, value() answers the
        // template's text and the default stays hidden behind it.
        keep = std::make_shared<Property>(std::string(name), std::string(default_text));
        if (template_ && template_->node_) {
            if (Property* q = template_->node_->find_property(name)) {
                if (q->node_) {
                    keep->link_ = q;
                    keep->link_holder_ = template_.get();
                    // Registered on the node that really holds the template's property, which may
                    // be one the template's node inherits from.
                    q->node_->add_link(q->name_, template_.get(), keep.get(), updater);
                }
            }
        }
        node_->add_property(keep);
        p = keep.get();
    }
    if (owner_) {
        // The name must also resolve from the owner's node. It normally does through the reference
        // to this node; otherwise the owner's node gets a property with the default.
        if (Properties* owner_node = owner_->node_) {
            if (!owner_node->find_property(name)) {
                owner_node->add_property(std::make_shared<Property>(std::string(name), std::string(default_text)));
            }
            // Changes made in the sub-holder's node reach this updater because they are passed on
            // to referring nodes.
            if (updater) owner_node->add_updater(std::string(name), owner_, updater);
        }
    } else if (updater) {
        node_->add_updater(std::string(name), this, updater);
    }
    if (updater) {
        if (!keep) keep = p->shared_from_this();  // the updater may remove it
        updater->update(p->value());
    }
    announce(name, kStringType);
    // Read again, since the updater just called may have set another value.
    return p->value();
}

bool PropertyHolder::get_bool(std::string_view name, bool default_value, const PropertyValueUpdaterPtr& updater) {
    if (!node_) return default_value;
    // The default travels as text, as a document stores it, so stored and default values are
    // parsed the same way.
    const std::string text = get_string(name, bool_to_text(default_value), updater);
    // Follows get_string, which has just announced the same name as a string, so the specific type
    // comes last.
    announce(name, kBoolType);
    return text == "true";
}

int PropertyHolder::get_int(std::string_view name, int default_value, const PropertyValueUpdaterPtr& updater) {
    if (!node_) return default_value;
    const std::string text = get_string(name, int_to_text(default_value), updater);
    announce(name, kIntegerType);
    return text_to_int(text);
}

float PropertyHolder::get_float(std::string_view name, float default_value, const PropertyValueUpdaterPtr& updater) {
    if (!node_) return default_value;
    const std::string text = get_string(name, float_to_text(default_value), updater);
    announce(name, kFloatType);
    return text_to_float(text);
}

// Consulted only when get_string has to create a property; those that already exist keep their
// values and links.
void PropertyHolder::set_template(const PropertyHolderPtr& template_holder) { template_ = template_holder; }

Properties* PropertyHolder::referenced_node(std::string_view name, std::string_view default_text) {
    if (!node_) return nullptr;
    const std::string value = get_string(name, default_text);
    // Checked again because get_string is virtual and can run other code, and the manager can
    // detach the node.
    if (!node_) return nullptr;
    // Only an own property is marked; one inherited from another node is left as it is.
    if (Property* own = node_->own_property(name)) own->set_reference(true);
    return node_->reference(value);
}

Properties* PropertyHolder::referenced_node_or_create(std::string_view name, std::string_view default_text) {
    if (Properties* found = referenced_node(name, default_text)) return found;
    if (!node_ || !manager_) return nullptr;
    // The node to create is named by the effective value, not the default: with a default of
    // "root/a" and a stored "root/b", "root/b" is created. The second lookup then finds it and
    // adds the reference.
    Property* p = node_->find_property(name);
    const std::string value = p ? p->value() : std::string(default_text);
    manager_->create_node(value);
    return referenced_node(name, default_text);
}

void PropertyHolder::announce(std::string_view property, const char* type_name) const {
    PropertyViewHolder* views = property_view_holder();
    if (!views) return;
    views->set_view(name(), std::string(property), make_property_view(type_name, std::string()));
}

}  // namespace quill::properties
