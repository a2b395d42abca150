// The weather indicator place.
#include "farm/hud/whether_time_control.h"

#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// The base class takes the parent and the skin node; the weather kind stays 0 until set is called.
WhetherTimeControl::WhetherTimeControl(quill::kestrel::Control* parent, const std::string& skin_path,
                                       const std::string& location)
    : Control(parent, skin_path, quill::kestrel::kLangPropertyManagerId), location_(location) {}

}  // namespace sun_vale
