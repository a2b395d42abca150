// The designer's chooser of a scene object's "object_type": the types a level designer picks by
// hand (the factory's staged and special types are set in the data only).
#pragma once

#include <memory>

#include "quill/properties/property_value_selecter.h"

namespace quill::wander_trail {

class ObjectTypePropertyValueSelecter : public properties::StringsContainerPropertyValueSelecter {
public:
    ObjectTypePropertyValueSelecter();
};

// The one shared chooser, made on the first call and kept for the run.
const std::shared_ptr<ObjectTypePropertyValueSelecter>& object_type_selecter();

}  // namespace quill::wander_trail
