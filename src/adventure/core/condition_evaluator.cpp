// The evaluation of condition blocks.
#include "adventure/core/condition_evaluator.h"

#include <vector>

#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

bool block_holds(const kestrel_game::logic::Action& action, WanderTrailScene& scene, const char* list_key,
                 const char* path_key) {
    ProfileScope profile("action_active");
    const auto& params = action.params();
    const auto list = params.find(list_key);
    const auto path = params.find(path_key);
    const auto manager = params.find("property_manager_id");
    if (list == params.end() || path == params.end() || manager == params.end()) return true;
    return evaluate_conditions(scene, list->second, path->second, manager->second);
}

}  // namespace

bool evaluate_conditions(WanderTrailScene& /*scene*/, const std::string& conditions, const std::string& /*node_path*/,
                         const std::string& /*manager_id*/) {
    ProfileScope profile("action_active_");
    std::vector<std::string> names;
    ::sun_vale::split_semicolon_list(names, conditions.c_str());
    for (std::string& name : names) {
        kestrel_game::utils::strip_name_number(name);
        if (name == "false") return false;
    }
    return true;
}

bool conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene) {
    return block_holds(action, scene, "conditions", "conditions_prop_base");
}

bool hint_conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene) {
    return block_holds(action, scene, "marked_for_hint_conditions", "marked_for_hint_conditions_prop_base");
}

}  // namespace quill::wander_trail
