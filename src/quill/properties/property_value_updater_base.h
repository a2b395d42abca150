// The base of the objects that carry a property's value into live objects.
#pragma once

#include <string>

namespace quill::properties {

// Called with the property's effective value when it is registered and after every change.
class PropertyValueUpdaterBase {
public:
    virtual ~PropertyValueUpdaterBase() = default;
    virtual void update(const std::string& value) { (void)value; }
};

}  // namespace quill::properties
