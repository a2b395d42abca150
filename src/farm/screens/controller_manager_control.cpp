// The effect layer control.
#include "farm/screens/controller_manager_control.h"

namespace sun_vale {

// Controllers still shared elsewhere live on.
ControllerManagerControl::~ControllerManagerControl() = default;

}  // namespace sun_vale
