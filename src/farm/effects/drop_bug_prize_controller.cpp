// A prize's fall as older saved games keep it.
#include "farm/effects/drop_bug_prize_controller.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(sun_vale::DropBugPrizeController)
