// The town of a location.
#include "farm/towns/town.h"

namespace sun_vale {

Town::~Town() = default;

}  // namespace sun_vale
