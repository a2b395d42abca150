// The helper's fire controller's factory.
#include "farm/effects/helper_fire_controller.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(sun_vale::HelperFireController)
