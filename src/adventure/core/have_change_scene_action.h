// Whether an action takes the player to another scene: its kind begins with "change_scene" and
// its conditions hold, or one of its "else_actions" does so.
#pragma once

namespace quill::kestrel_game::logic {
class Action;
}

namespace quill::wander_trail {

class WanderTrailScene;

bool have_change_scene_action(const kestrel_game::logic::Action& action, WanderTrailScene& scene);

}  // namespace quill::wander_trail
