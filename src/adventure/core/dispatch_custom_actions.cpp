// Running one action record in a scene.
#include "adventure/core/dispatch_custom_actions.h"

#include <list>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/core/design_tools.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::wander_trail {

namespace detail {

namespace {

// Takes one record through a fixed row of gates: target scene, conditions, run-once, then delay or
// immediate dispatch. A record that fails its conditions is replaced by the list below its own
// node, which goes back through the same routine, so else lists can nest. The caller's flag is
// passed by reference through the whole list and tells whether something ran. The lookups at the
// end scan a game's objects in index order and stop at the first of the wanted type.
bool text_param(const kestrel_game::logic::Action& action, const char* key, std::string& value) {
    const auto found = action.params().find(key);
    if (found == action.params().end()) return false;
    value = found->second;
    return true;
}

void run_else_actions(const kestrel_game::logic::Action& action, WanderTrailScene& scene, bool& ran) {
    std::string prop_base, manager_id;
    // Both parameters are needed to find the else list; a record lacking either has no else branch
    // and leaves the flag alone.
    if (!text_param(action, "prop_base", prop_base) || !text_param(action, "property_manager_id", manager_id)) return;
    ProfileScope profile("dispatch_custom_actions::else_actions");
    // A record at "doc/door" has its else list at "doc/door/else_actions", and that node's
    // "actions" names the records.
    const std::string path = prop_base + "/else_actions";
    kestrel::KestrelPropertyHolder holder(path, manager_id);
    std::list<kestrel_game::logic::Action> else_actions;
    read_actions(holder.get_string("actions", ""), path, manager_id, else_actions);
    if (!else_actions.empty()) ran = dispatch_custom_actions(else_actions, scene);
}

}  // namespace

void dispatch_custom_action(const kestrel_game::logic::Action& action, WanderTrailScene& scene, bool& ran) {
    std::string scene_name;
    text_param(action, "scene_name", scene_name);
    // Tested before the conditions, so a record for another scene is stored without its conditions
    // being judged here, and the flag stays as it was. A record without a scene name belongs to
    // the current scene.
    if (!scene_name.empty() && scene_name != scene.name()) {
        if (WanderTrailGame* game = scene.owner_wander_trail_game()) game->store_scene_action(scene_name, action);
        return;
    }
    if (!conditions_hold(action, scene)) {
        run_else_actions(action, scene, ran);
        return;
    }
    std::string execute_once;
    // Asked only after the conditions held, so a failed condition does not use up the single run.
    // Only the exact text "true" counts; other values run every time.
    if (text_param(action, "execute_once", execute_once) && execute_once == "true" && !scene.try_execute_once(action))
        return;
    // Only what is about to run reaches the debugger.
    if (const auto forward = design_tools().forward_action) forward(action);
    float delay = 0;
    action.get_float_parameter("action_delay", delay);
    if (delay != 0) scene.add_delayed_action(action, delay);
    else if (kestrel_game::logic::ActionDispatcher* dispatcher = scene.find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::ActionMessage(action));
    // A queued record counts as run at once, before its delay has passed.
    ran = true;
}

}  // namespace detail

boost::shared_ptr<InventoryGameObject> find_inventory_game_object(const kestrel_game::logic::BaseGame& game) {
    for (std::int32_t i = 0; i < game.object_count(); ++i)
        if (auto inventory = boost::dynamic_pointer_cast<InventoryGameObject>(game.object_at(i))) return inventory;
    return nullptr;
}

boost::shared_ptr<HintGameObject> find_hint_game_object(const kestrel_game::logic::BaseGame& game) {
    for (std::int32_t i = 0; i < game.object_count(); ++i)
        if (auto hint = boost::dynamic_pointer_cast<HintGameObject>(game.object_at(i))) return hint;
    return nullptr;
}

kestrel_game::logic::ObjectAction make_want_hint_message(
    const boost::shared_ptr<kestrel_game::logic::BaseObject>& object) {
    return kestrel_game::logic::ObjectAction(kestrel_game::logic::action_names::want_hint, object);
}

}  // namespace quill::wander_trail
