// Condition blocks of action records: a list of condition names, each a node below the block's
// node in a property document, whose name less a trailing number ("_2", "2") is the condition's
// kind. Nothing is cached: every question reads the parameters again and tests the live state of
// the scene and its game.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "game_base/logic/action.h"

namespace quill::wander_trail {

class WanderTrailScene;

// False at the first condition that fails, later ones neither read nor tested; an empty list and
// kinds the evaluator does not know pass. A "lua_function" whose call fails, or answers no
// boolean, is logged to "lua_error" and fails; group and hint kinds fail without a group manager
// or hint object.
bool evaluate_conditions(WanderTrailScene& scene, const std::string& conditions, const std::string& node_path,
                         const std::string& manager_id);
// The record's "conditions", "conditions_prop_base" and "property_manager_id"; true when one of
// them is missing.
bool conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene);
// The same with "marked_for_hint_conditions" and "marked_for_hint_conditions_prop_base".
bool hint_conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene);

// True at the first record, in order, whose hint block and condition block hold and that the
// scene has not run as a run-once action; false for an empty sequence.
bool has_hintable_action(const std::vector<kestrel_game::logic::Action>& actions, WanderTrailScene& scene);
bool has_hintable_action(const std::list<kestrel_game::logic::Action>& actions, WanderTrailScene& scene);

}  // namespace quill::wander_trail
