// The fall of a pest's drop.
#include "farm/effects/drop_bug_item_controller.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(sun_vale::DropBugItemController)
