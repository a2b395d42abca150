// The find tasks' list parameters.
#include "adventure/tasks/task_action_params.h"

#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action.h"

namespace quill::wander_trail {

// Looks the key up without adding it to the action, then splits its text, such as "a;b" into a and
// b; a missing key gives an empty vector.
std::vector<std::string> task_action_names(const kestrel_game::logic::Action& action, const char* key) {
    std::vector<std::string> list;
    const auto found = action.params().find(key);
    if (found != action.params().end()) sun_vale::split_semicolon_list(list, found->second.c_str());
    return list;
}

}  // namespace quill::wander_trail
