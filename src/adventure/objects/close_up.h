// A puzzle open over its scene, as the interface sees it: the strip along its top that closes it
// unsolved (named there by a caption of its own, over the scene's way out), the Escape key that
// closes it before the game's menu opens, and the tasks its solving completes, which the task
// line names while it is open.
#pragma once

#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class CloseUp {
public:
    virtual ~CloseUp() = default;
    // Shown and playing: not put away, leaving or solved.
    virtual bool is_open_close_up() const = 0;
    // Leaves it unsolved, as a press on its strip does.
    virtual void close_close_up() = 0;
    // The strip whose press closes it, in screen coordinates; an empty box when it has none.
    virtual math::Box2<int> close_up_strip() const = 0;
    // What solving it runs.
    virtual kestrel_game::logic::ActionList close_up_completion_actions() const = 0;
};

// The open close-up among the scene's objects; null when none is open.
CloseUp* find_open_close_up(const kestrel_game::logic::BaseScene& scene);
// The tasks that the actions complete ("set_task_complete"), in their order.
std::vector<std::string> tasks_completed_by(const kestrel_game::logic::ActionList& actions);

}  // namespace quill::wander_trail
