// Finding the scene's open close-up, and the tasks a list of actions completes.
#include "adventure/objects/close_up.h"

#include "game_base/logic/base_scene.h"

namespace quill::wander_trail {

// Casts scene objects to CloseUp in index order and returns the first that reports itself open, as
// a borrowed pointer; a second function picks the task names out of an action list.
CloseUp* find_open_close_up(const kestrel_game::logic::BaseScene& scene) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i) {
        auto* close_up = dynamic_cast<CloseUp*>(scene.object_at(i).get());
        if (close_up && close_up->is_open_close_up()) return close_up;
    }
    return nullptr;
}

std::vector<std::string> tasks_completed_by(const kestrel_game::logic::ActionList& actions) {
    std::vector<std::string> tasks;
    for (const kestrel_game::logic::Action& action : actions) {
        std::string name;
        // A missing or empty name is skipped, but a repeated one is listed again.
        if (action.name() == "set_task_complete" && action.get_string_param("name", name) && !name.empty())
            tasks.push_back(name);
    }
    return tasks;
}

}  // namespace quill::wander_trail
