// The parameters of a level's custom actions that the find tasks read as lists.
#pragma once

#include <string>
#include <vector>

namespace quill::kestrel_game::logic {
class Action;
}

namespace quill::wander_trail {

// The semicolon-separated names under `key`; none when the action has no such parameter.
std::vector<std::string> task_action_names(const kestrel_game::logic::Action& action, const char* key);

}  // namespace quill::wander_trail
