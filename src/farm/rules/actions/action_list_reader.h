// The reader of action lists in property documents: a list node's "actions" names child nodes
// separated by ";", each an action name with an optional number ("set_mark_2"), whose parameters
// are read with the schema's kinds and defaults (a missing one is added to the document).
#pragma once

#include <string>

#include "game_base/logic/action.h"

namespace sun_vale {

// Empties `out`, then appends one record per piece whose action name the schema knows, with its
// parameters and the bookkeeping ones: "action_delay", "conditions", "conditions_prop_base",
// "prop_base" and "property_manager_id". With the designer the list's "actions", each
// "conditions" and the parameters with fixed choices get their selecters.
void read_action_list(const std::string& actions, const std::string& list_path, const std::string& manager_id,
                      quill::kestrel_game::logic::ActionList& out);
// The same, keeping a record for a name the schema lacks too (with the bookkeeping parameters
// only): the lists of quests, tasks and dialogs, whose own vocabularies extend the game's.
void read_open_action_list(const std::string& actions, const std::string& list_path, const std::string& manager_id,
                           quill::kestrel_game::logic::ActionList& out);

}  // namespace sun_vale
