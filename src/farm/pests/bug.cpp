// A pest on the field.
#include "farm/pests/bug.h"

namespace sun_vale {

Bug::Bug(const std::string& type) {
    const std::string::size_type dash = type.find('-');
    name_ = dash == std::string::npos ? type : type.substr(dash + 1);
}

Bug::~Bug() = default;

}  // namespace sun_vale
