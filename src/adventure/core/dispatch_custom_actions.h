// Runs a list of action records in a scene: each record's own "scene_name", conditions,
// "execute_once" and "action_delay" apply, and a record whose conditions fail runs its node's
// "else_actions" instead. One routine over the list that read_actions fills and the vector that
// read_scene_actions fills.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "game_base/logic/action.h"
#include "game_base/logic/screen_actions.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel_game::logic {
class BaseGame;
class BaseObject;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class HintGameObject;
class InventoryGameObject;
class WanderTrailScene;

namespace detail {

// One record: handed to the game for another scene, run (at once as a "custom_action" or
// queued with its delay), or replaced by its else list. Sets `ran` when it runs, and to the
// else list's result when that list is not empty.
void dispatch_custom_action(const kestrel_game::logic::Action& action, WanderTrailScene& scene, bool& ran);

}  // namespace detail

// True when an action of the list, or of an else list that replaced the result, ran.
template <class Actions>
bool dispatch_custom_actions(const Actions& actions, WanderTrailScene& scene) {
    ProfileScope profile("dispatch_custom_actions");
    bool ran = false;
    for (const kestrel_game::logic::Action& action : actions) detail::dispatch_custom_action(action, scene, ran);
    return ran;
}

// The game's first inventory game object; empty when it has none.
boost::shared_ptr<InventoryGameObject> find_inventory_game_object(const kestrel_game::logic::BaseGame& game);
// The game's first hint game object; empty when it has none.
boost::shared_ptr<HintGameObject> find_hint_game_object(const kestrel_game::logic::BaseGame& game);

// "want_hint" for the object: asks the hint to point at it. The message holds the object while it
// lives and releases it with itself.
kestrel_game::logic::ObjectAction make_want_hint_message(
    const boost::shared_ptr<kestrel_game::logic::BaseObject>& object);

}  // namespace quill::wander_trail
