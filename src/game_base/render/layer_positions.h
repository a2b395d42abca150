// Layer-position documents ("layer_positions.xml"): named entries of string parameters, with
// "_shadow" entries folded into their base entries as "shadow_offset".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game_base/logic/action.h"

namespace quill::kestrel_game {

// Entry name (lower case) to its parameters; the action's name is the entry name.
using LayerPositions = std::map<std::string, logic::Action>;

// Clears the table and reads folder + "/layer_positions.xml"; false when the document cannot be
// read or has no "root".
bool load_layer_positions(LayerPositions& table, const std::string& folder, bool fold_shadows);
// A copy of the entry; false when the name is not a key (names are compared as given).
bool find_layer_position(const LayerPositions& table, const std::string& name, logic::Action& entry);
void list_layer_positions(const LayerPositions& table, std::vector<std::string>& names);

}  // namespace quill::kestrel_game
