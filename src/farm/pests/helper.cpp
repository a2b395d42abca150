// The helper creature.
#include "farm/pests/helper.h"

namespace sun_vale {

Helper::~Helper() = default;

}  // namespace sun_vale
