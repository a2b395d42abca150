// Condition blocks of action records: a list of condition names, each a node below the block's
// node in a property document. For now every kind but "false" passes; the kinds that ask the
// scene and the game come with the conditions' own work.
#pragma once

#include <string>

#include "game_base/logic/action.h"

namespace quill::wander_trail {

class WanderTrailScene;

// False at the first condition that fails ("false", with or without a number); an empty list,
// "true" and every other kind pass.
bool evaluate_conditions(WanderTrailScene& scene, const std::string& conditions, const std::string& node_path,
                         const std::string& manager_id);
// The record's "conditions", "conditions_prop_base" and "property_manager_id"; true when one of
// them is missing.
bool conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene);
// The same with "marked_for_hint_conditions" and "marked_for_hint_conditions_prop_base".
bool hint_conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene);

}  // namespace quill::wander_trail
