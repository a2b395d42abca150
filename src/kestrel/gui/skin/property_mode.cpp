// The toolkit's property-holder switch.
#include "kestrel/gui/skin/property_mode.h"

namespace quill::kestrel {

bool use_property_holders = false;

}  // namespace quill::kestrel
