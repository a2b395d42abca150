// Action lists of the property documents read into action records. An owner node's "actions"
// holds names separated by ';'; each name is also a child node with the action's parameters,
// and the name less a trailing number ("_2", "2") is the action's kind. Every record carries
// its kind's parameters with their defaults, then the common keys: "action_delay",
// "execute_once", "scene_name", the two condition lists ("conditions",
// "marked_for_hint_conditions"), their nodes' paths ("conditions_prop_base",
// "marked_for_hint_conditions_prop_base"), the action node's path ("prop_base", also the
// action's identity) and "property_manager_id". Values are texts: "true"/"false", floats with
// two decimals, integers in decimal, pairs as "x; y". Reading adds every missing parameter to
// its node with the default. Nothing runs here: the records are run by their owners.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "game_base/logic/action.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

// Both replace the content of `out` by one record per name of `names`, in list order; the
// action nodes are `list_path` + "/" + name in the document registered under `manager_id`. An
// empty piece between two ';' is an action of the empty kind read from `list_path` + "/". An
// exception of the property layer leaves the records read before it.
void read_actions(const std::string& names, const std::string& list_path, const std::string& manager_id,
                  std::list<kestrel_game::logic::Action>& out);
void read_scene_actions(const std::string& names, const std::string& list_path, std::string manager_id,
                        std::vector<kestrel_game::logic::Action>& out);

// A game mode's reader of its own kinds: called with the kind, the action node's holder and the
// record for every kind the reader does not know, before the common keys are added.
using ExtraActionReader = std::function<void(const std::string& kind, kestrel::KestrelPropertyHolder& action_node,
                                             kestrel_game::logic::Action& action)>;
// Installs the process's one reader, replacing an earlier one; an empty function removes it.
void set_extra_action_reader(ExtraActionReader reader);

}  // namespace quill::wander_trail
