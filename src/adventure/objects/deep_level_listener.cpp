// Raising and lowering a scene object's drawing depth from the layout editor.
#include "adventure/objects/deep_level_listener.h"

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/value_text.h"

namespace quill::wander_trail {

// Turns a cursor key pressed on the watched holder into a one-step change of that holder's own
// depth property, which is kept as text.
void DeepLevelListener::on_key_down(kestrel::RectanglePropertyHolderBase* holder, int key) {
    if (!enabled_ || (key != kKeyUp && key != kKeyDown)) return;
    const std::shared_ptr<kestrel::KestrelPropertyHolder> own = holder_.lock();
    // The weak reference may have expired, and then the key does nothing.
    if (!own || static_cast<kestrel::KestrelPropertyHolder*>(holder) != own.get() || !own->node()) return;
    properties::Property* level = own->node()->own_property("deep_level");
    if (!level) return;
    // "5" becomes "6" or "4"; nothing clamps the result, so "0" lowered gives "-1".
    const int value = properties::text_to_int(level->value()) + (key == kKeyUp ? 1 : -1);
    level->set_value(std::to_string(value));
}

}  // namespace quill::wander_trail
