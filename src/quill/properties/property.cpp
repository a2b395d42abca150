// Properties: effective values through template links, and value changes.
#include "quill/properties/property.h"

#include "quill/properties/properties.h"
#include "quill/properties/property_manager.h"

namespace quill::properties {

Property::Property(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}

Property::~Property() { unlink(); }

const std::string& Property::value() const {
    const Property* p = this;
    while (p->link_) p = p->link_;
    return p->value_;
}

void Property::unlink() {
    if (!link_) return;
    if (Properties* target = link_->node_) target->unlink_from(this, link_holder_);
    link_ = nullptr;
    link_holder_ = nullptr;
}

void Property::set_value(const std::string& text) {
    const std::string old = value();
    if (old == text) return;
    // Updaters may drop this property from its node: keep it alive until the change is told.
    std::shared_ptr<Property> keep = weak_from_this().lock();
    unlink();
    value_ = text;
    if (node_) node_->propagate_change(this, old);
}

void Property::set_flag(bool flag) {
    flag_ = flag;
    if (node_) node_->mark_modified();
}

}  // namespace quill::properties
