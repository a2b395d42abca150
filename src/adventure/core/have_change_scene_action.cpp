// The change-of-scene test of an action and its else branch.
#include "adventure/core/have_change_scene_action.h"

#include <list>
#include <string>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "game_base/logic/action.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

// Documents nest else branches; a loop through a damaged document stops here.
constexpr int kMaxElseDepth = 32;

// False leaves the value untouched; a key that is present with an empty text still answers true.
bool change_scene_text_param(const kestrel_game::logic::Action& action, const char* key, std::string& value) {
    const auto found = action.params().find(key);
    if (found == action.params().end()) return false;
    value = found->second;
    return true;
}

// Searches depth first: the record itself, then each record of its else list with that record's
// own else list, stopping at the first match.
bool change_scene_in(const kestrel_game::logic::Action& action, WanderTrailScene& scene, int depth) {
    // A prefix test: "change_scene_fast" would match, "no_change_scene" would not. The conditions
    // are evaluated only for a matching kind.
    if (action.name().rfind("change_scene", 0) == 0 && conditions_hold(action, scene)) return true;
    std::string prop_base, manager_id;
    // The first record has depth 0, so records down to depth 32 are still tested themselves, but
    // the else list of one at depth 32 is no longer read. That bounds the recursion when a
    // document leads back to itself.
    if (depth >= kMaxElseDepth || !change_scene_text_param(action, "prop_base", prop_base) ||
        !change_scene_text_param(action, "property_manager_id", manager_id))
        return false;
    const std::string path = prop_base + "/else_actions";
    kestrel::KestrelPropertyHolder holder(path, manager_id);
    const std::string names = holder.get_string("actions", "");
    // No names means no else branch, and the reader is not called.
    if (names.empty()) return false;
    std::list<kestrel_game::logic::Action> else_actions;
    read_actions(names, path, manager_id, else_actions);
    for (const kestrel_game::logic::Action& inner : else_actions)
        if (change_scene_in(inner, scene, depth + 1)) return true;
    return false;
}

}  // namespace

bool have_change_scene_action(const kestrel_game::logic::Action& action, WanderTrailScene& scene) {
    ProfileScope profile("have_change_scene_action");
    return change_scene_in(action, scene, 0);
}

}  // namespace quill::wander_trail
