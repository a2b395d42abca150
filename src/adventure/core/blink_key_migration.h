// The designer's move of blink settings that older level documents kept on an "enable_blink"
// action node into the blinking object's own "/blink" node.
#pragma once

#include <string>

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

// Nothing unless the action node has its own "blink_name". Then, when the scene (the holder's
// manager id) has an object node of that name (among the scene's objects or a sub-scene's),
// "blink_type", "offset" and "area_dim" of the action node go to the object's "/blink" node where
// it lacks them; and every old key the action node holds ("blink_name", "blink_type",
// "blink_delay_min", "blink_delay_max", "offset", "area_dim") is flagged to be dropped on the
// document's next save.
void migrate_blink_keys(kestrel::KestrelPropertyHolder& action_node, const std::string& object_name);

}  // namespace quill::wander_trail
