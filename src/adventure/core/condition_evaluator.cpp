// The evaluation of condition blocks: one test per kind over the scene, its objects and its game.
#include "adventure/core/condition_evaluator.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "adventure/core/picture_tests.h"
#include "adventure/core/scene_scripts.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/blinks_scene_object.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/find_task_scene_object.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/tasks_game_object.h"
#include "game_base/gui/survey_screen.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

// A new kind needs a value here, a row in condition_kind's table and a case in condition_holds. If
// the row is missing, the name maps to unknown, and an unknown condition holds.
enum class ConditionKind {
    have_marks,
    have_not_marks,
    have_global_marks,
    have_not_global_marks,
    circle_taked,
    circle_base_taked,
    item_in_task,
    task_active,
    task_complete,
    item_in_inventory,
    item_in_hand,
    group_collected,
    object_visible,
    object_state,
    objects_crossing,
    items_by_name_collected,
    blink_enabled,
    skipable_block_entered,
    lua_function,
    random,
    hint_battery_full,
    current_scene,
    survey_mode,
    always,
    never,
    unknown,
};

// The lookup is exact and case-sensitive, and expects a name whose number evaluate_conditions has
// already stripped. The table is built once, on the first call.
ConditionKind condition_kind(const std::string& kind) {
    static const std::unordered_map<std::string, ConditionKind> kinds = {
        {"have_marks", ConditionKind::have_marks},
        {"have_not_marks", ConditionKind::have_not_marks},
        {"have_global_marks", ConditionKind::have_global_marks},
        {"have_not_global_marks", ConditionKind::have_not_global_marks},
        {"circle_taked", ConditionKind::circle_taked},
        {"circle_base_taked", ConditionKind::circle_base_taked},
        {"item_in_task", ConditionKind::item_in_task},
        {"task_active", ConditionKind::task_active},
        {"task_complete", ConditionKind::task_complete},
        {"item_in_inventory", ConditionKind::item_in_inventory},
        {"item_in_hand", ConditionKind::item_in_hand},
        {"group_collected", ConditionKind::group_collected},
        {"object_visible", ConditionKind::object_visible},
        {"object_state", ConditionKind::object_state},
        {"objects_crossing", ConditionKind::objects_crossing},
        {"items_by_name_collected", ConditionKind::items_by_name_collected},
        {"blink_enabled", ConditionKind::blink_enabled},
        {"skipable_block_entered", ConditionKind::skipable_block_entered},
        {"lua_function", ConditionKind::lua_function},
        {"random", ConditionKind::random},
        {"hint_battery_full", ConditionKind::hint_battery_full},
        {"current_scene", ConditionKind::current_scene},
        {"survey_mode", ConditionKind::survey_mode},
        {"true", ConditionKind::always},
        {"false", ConditionKind::never},
    };
    const auto found = kinds.find(kind);
    return found == kinds.end() ? ConditionKind::unknown : found->second;
}

// The first game object of class T of the scene's game; empty without one.
template <class T>
boost::shared_ptr<T> condition_game_object(const WanderTrailScene& scene) {
    const kestrel_game::logic::BaseGame* game = scene.game();
    if (!game) return nullptr;
    // Objects are tried in the game's order, and a class derived from T matches too, so with
    // several candidates the earliest one answers for all conditions.
    for (std::int32_t i = 0; i < game->object_count(); ++i)
        if (auto found = boost::dynamic_pointer_cast<T>(game->object_at(i))) return found;
    return nullptr;
}

// The first scene object of class T; empty without one.
template <class T>
boost::shared_ptr<T> condition_scene_object(const WanderTrailScene& scene) {
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto found = boost::dynamic_pointer_cast<T>(scene.BaseScene::object_at(index))) return found;
    return nullptr;
}

// One condition's node: parameters read through the manager's cached holder (defaults when the
// manager is not registered), each read again on every evaluation.
class ConditionNode {
public:
    // Made afresh for each condition in evaluate_conditions and dropped right after. It keeps a
    // plain pointer and does not own the holder, so it should not be stored beyond the evaluation.
    ConditionNode(const std::string& path, const std::string& manager_id) {
        if (kestrel::PropertyManagers* managers = kestrel::property_managers())
            holder_ = managers->holder(path, manager_id).get();
    }

    std::string text(const char* key, const std::string& fallback = std::string()) const {
        return holder_ ? holder_->get_string(key, fallback) : fallback;
    }
    // The fallback is true, so a condition whose node leaves out its flag asks for the positive
    // case: taken, visible, active and so on.
    bool flag(const char* key, bool fallback = true) const {
        return holder_ ? holder_->get_bool(key, fallback) : fallback;
    }
    int number(const char* key, int fallback) const { return holder_ ? holder_->get_int(key, fallback) : fallback; }
    float real(const char* key, float fallback) const { return holder_ ? holder_->get_float(key, fallback) : fallback; }
    // Reads one text value and splits it at the semicolons, so "lamp;door" gives two names.
    std::vector<std::string> list(const char* key) const {
        std::vector<std::string> names;
        const std::string value = text(key);
        ::sun_vale::split_semicolon_list(names, value.c_str());
        return names;
    }

private:
    kestrel::KestrelPropertyHolder* holder_ = nullptr;
};

// Every listed mark must match the wanted state, so the "not" kind is not the plain opposite of
// the other. With keys "a;b" and only "a" set, have_marks fails on "b" and have_not_marks fails on
// "a".
bool marks_condition(const WanderTrailScene& scene, const ConditionNode& node, bool wanted) {
    const boost::shared_ptr<KeyHolderSceneObject> marks = scene.marks().lock();
    // Without the marks object both kinds fail, even have_not_marks. The global version below
    // differs.
    if (!marks) return false;
    for (const std::string& mark : node.list("keys"))
        if (marks->has_mark(mark) != wanted) return false;
    return true;
}

bool global_marks_condition(const WanderTrailScene& scene, const ConditionNode& node, bool wanted) {
    const WanderTrailGame* game = scene.owner_wander_trail_game();
    for (const std::string& mark : node.list("keys"))
        if ((game && game->has_global_mark(mark)) != wanted) return false;
    return true;
}

// The first circles object that knows the item decides, and later ones are not asked. An item no
// circles object knows counts as not taken, so the condition holds for it when "taked" is false.
bool circle_taked(const WanderTrailScene& scene, const std::string& name) {
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (const auto circles = boost::dynamic_pointer_cast<CirclesSceneObject>(scene.BaseScene::object_at(index)))
            if (circles->is_item(name)) return circles->taken_object(name) != nullptr;
    return false;
}

// Here the name is that of the circles object itself, not of an item in it, and the answer is
// whether that whole object is completed.
bool circle_base_taked(const WanderTrailScene& scene, const std::string& name) {
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (const auto circles = boost::dynamic_pointer_cast<CirclesSceneObject>(scene.BaseScene::object_at(index)))
            if (circles->name() == name) return circles->is_completed();
    return false;
}

// Either task is enough: the by-name task is asked first, and the by-contour one only when the
// first is absent or does not list the item.
bool item_in_task(const WanderTrailScene& scene, const std::string& name) {
    const auto by_name = find_task_of(scene, FindTaskSceneObject::Kind::by_name);
    if (by_name && by_name->lists_item(name)) return true;
    const auto by_contour = find_task_of(scene, FindTaskSceneObject::Kind::by_contour);
    return by_contour && by_contour->lists_item(name);
}

bool item_in_hand(const WanderTrailScene& scene, const std::string& name) {
    const std::string& override_name = item_in_hand_override();
    // A non-empty override replaces the real hand completely: the input handler is not asked, so
    // an item really held does not match unless the override names it.
    if (!override_name.empty()) return override_name == name;
    const auto handler = condition_scene_object<WanderTrailSceneInputHandler>(scene);
    // The name is compared only while something is held, so a name without a held item cannot
    // match.
    return handler && handler->item_in_hand() && handler->item_in_hand_name() == name;
}

bool object_visible(const WanderTrailScene& scene, const ConditionNode& node) {
    const std::vector<std::string> names = node.list("name");
    const bool wanted = node.flag("visible");
    // An empty list fails whatever "visible" says; otherwise the loop would pass with nothing
    // checked.
    if (names.empty()) return false;
    for (const std::string& name : names) {
        const auto object = scene.find_renderable_object(name);
        // An object that cannot be found counts as not visible. With "lamp;door" and "visible"
        // false, the condition holds when the lamp is hidden and the door does not exist.
        if ((object && object->is_visible()) != wanted) return false;
    }
    return true;
}

bool items_by_name_collected(const WanderTrailScene& scene, const ConditionNode& node) {
    const std::string group = node.text("group");
    const int count = node.number("items_count", 0);
    const auto& manager = scene.group_manager();
    // A group that is not enabled fails here, before its collected state is looked at.
    if (!manager || !manager->is_group_enabled(group)) return false;
    if (manager->is_group_collected(group)) return true;
    // "items_count" lets part of a group be enough: with 3, the condition holds from the third
    // collected item on. Left out, or zero or less, it requires the whole group.
    return count > 0 && manager->collected_count(group) >= count;
}

// Each evaluation draws a new number, so asking twice about the same action, once for a hint and
// once to run it, can give different answers.
bool random_holds(const ConditionNode& node) {
    // "percent" is a fraction from 0 to 1, not a number out of 100; a value of 25 is clamped to 1
    // and holds each time.
    const float percent = std::clamp(node.real("percent", 0.25f), 0.0f, 1.0f);
    // From the 32-bit value, whose 0.005 lies just below and gives 0; the sum is taken wider, so
    // that it is not rounded up to 1 on the way.
    const int threshold = static_cast<int>(static_cast<double>(percent) * 100.0 + 0.5);
    // The default 0.25 gives 25.5, cut to 25, so remainders 0 to 24 pass. A fraction of 1 gives
    // 100, which is above any remainder.
    return platform::rand() % 100 < threshold;
}

// Most kinds compare a fact with a wanted flag. What happens when the object asked about is
// missing differs from kind to kind, so check the case before reusing its pattern.
bool condition_holds(WanderTrailScene& scene, ConditionKind kind, const ConditionNode& node) {
    switch (kind) {
    case ConditionKind::have_marks: return marks_condition(scene, node, true);
    case ConditionKind::have_not_marks: return marks_condition(scene, node, false);
    case ConditionKind::have_global_marks: return global_marks_condition(scene, node, true);
    case ConditionKind::have_not_global_marks: return global_marks_condition(scene, node, false);
    case ConditionKind::circle_taked: {
        const std::string name = node.text("name");
        return circle_taked(scene, name) == node.flag("taked");
    }
    case ConditionKind::circle_base_taked: {
        const std::string name = node.text("name");
        return circle_base_taked(scene, name) == node.flag("taked");
    }
    case ConditionKind::item_in_task: return item_in_task(scene, node.text("name"));
    // Both kinds share one body: they differ only in the flag's key, "active" or "complete", and
    // in the question put to the tasks object.
    case ConditionKind::task_active:
    case ConditionKind::task_complete: {
        const std::string name = node.text("name");
        const bool active = kind == ConditionKind::task_active;
        const bool wanted = node.flag(active ? "active" : "complete");
        const auto tasks = condition_game_object<TasksGameObject>(scene);
        // Without a tasks object the condition fails for either value of the flag, so "active"
        // false does not hold there.
        if (!tasks) return false;
        return (active ? tasks->is_active(name) : tasks->is_complete(name)) == wanted;
    }
    case ConditionKind::item_in_inventory: {
        const std::vector<std::string> names = node.list("name");
        const bool wanted = node.flag("exist");
        const auto inventory = condition_game_object<InventoryGameObject>(scene);
        if (!inventory) return false;
        // All the names must agree with "exist". Unlike object_visible, a list without names
        // passes, provided there is an inventory.
        for (const std::string& name : names)
            if (inventory->has_item(name) != wanted) return false;
        return true;
    }
    case ConditionKind::item_in_hand: return item_in_hand(scene, node.text("name"));
    case ConditionKind::group_collected: {
        const std::string name = node.text("name");
        const bool wanted = node.flag("collected");
        const auto& manager = scene.group_manager();
        // The comparison binds tighter than &&, so without a manager this fails even when
        // "collected" is false.
        return manager && manager->is_group_collected(name) == wanted;
    }
    case ConditionKind::object_visible: return object_visible(scene, node);
    case ConditionKind::object_state: {
        const std::string object_name = node.text("object_name");
        const std::string state_name = node.text("state_name");
        const bool wanted = node.flag("equal_state");
        const auto object = scene.find_renderable_object(object_name);
        // The brackets put the missing object inside the comparison: it counts as being in another
        // state, so "equal_state" false holds for an object that is not there.
        return (object && object->state() == state_name) == wanted;
    }
    case ConditionKind::objects_crossing: {
        const std::string first = node.text("object_name_1");
        const std::string second = node.text("object_name_2");
        const bool wanted = node.flag("crossing");
        const auto a = scene.find_object(first);
        const auto b = scene.find_object(second);
        // If either object is missing they count as not crossing, which satisfies "crossing"
        // false. The null tests come first because both pointers are dereferenced.
        return (a && b && pictures_cross(*a, *b)) == wanted;
    }
    case ConditionKind::items_by_name_collected: return items_by_name_collected(scene, node);
    case ConditionKind::blink_enabled: {
        const std::string name = node.text("blink_name");
        const bool wanted = node.flag("enabled");
        const auto& blinks = scene.blinks();
        // With no blinks object or no name given there is nothing to restrict, and the condition
        // holds whatever "enabled" says.
        if (!blinks || name.empty()) return true;
        return blinks->is_blink_enabled(name) == wanted;
    }
    case ConditionKind::skipable_block_entered: {
        const std::string name = node.text("block_name");
        const bool wanted = node.flag("entered");
        // An empty block name also holds without looking at "entered".
        if (name.empty()) return true;
        return scene.skipable_blocks().block_entered(name) == wanted;
    }
    case ConditionKind::lua_function: {
        const auto holds = scene_scripts().function_holds;
        // The condition fails when no script hook is installed, so actions that depend on a script
        // function stay inactive without one.
        return holds && holds(scene, node.text("name"));
    }
    case ConditionKind::random: return random_holds(node);
    case ConditionKind::hint_battery_full: {
        const bool wanted = node.flag("full");
        const auto hint = condition_game_object<HintGameObject>(scene);
        // Full means a charge of at least 1. As with group_collected, a missing hint object fails
        // for both values of "full".
        return hint && (hint->charge() >= 1.0f) == wanted;
    }
    case ConditionKind::current_scene: {
        // The scene's own name is the fallback, so a node without "name" matches every scene and
        // the result is then just "in_scene".
        const std::string name = node.text("name", scene.name());
        return (scene.name() == name) == node.flag("in_scene");
    }
    case ConditionKind::survey_mode: return kestrel_game::gui::survey_mode();
    case ConditionKind::always: return true;
    case ConditionKind::never: return false;
    case ConditionKind::unknown: break;
    }
    // Reached only by an unknown kind: a misspelt condition name does not block its action.
    return true;
}

// The action's params carry three texts: the condition list, the property path under which the
// conditions' nodes lie, and the manager's id. If any of the three is absent, the action counts as
// unconditional and the block holds.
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

// One body serves both the vector and the list overloads. A single action must pass all three
// tests: its hint conditions, its ordinary conditions, and not being already run once. The search
// stops at the first such action.
template <class Actions>
bool any_hintable_action(const Actions& actions, WanderTrailScene& scene) {
    for (const kestrel_game::logic::Action& action : actions)
        if (hint_conditions_hold(action, scene) && conditions_hold(action, scene) && !scene.was_run_once(action))
            return true;
    return false;
}

}  // namespace

// The conditions are joined by "and": every listed one must hold. They are tested in list order,
// and there is no "or" between them.
bool evaluate_conditions(WanderTrailScene& scene, const std::string& conditions, const std::string& node_path,
                         const std::string& manager_id) {
    ProfileScope profile("action_active_");
    if (conditions.empty()) return true;
    std::vector<std::string> names;
    ::sun_vale::split_semicolon_list(names, conditions.c_str());
    std::string kind;
    for (const std::string& name : names) {
        kind = name;
        // The number is stripped only from the copy used to find the kind. The node path keeps the
        // full name, so several conditions of one kind can stand in a list, each with its own
        // parameters.
        kestrel_game::utils::strip_name_number(kind);
        const ConditionNode node(node_path + "/" + name, manager_id);
        // The first failure ends the evaluation: later conditions are not tested, so a random one
        // after it draws no number and a script function after it is not called.
        if (!condition_holds(scene, condition_kind(kind), node)) return false;
    }
    return true;
}

// Decides whether the action may run now, from its "conditions" block.
bool conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene) {
    return block_holds(action, scene, "conditions", "conditions_prop_base");
}

// Uses a separate block of the same action, so an action can be allowed to run and yet not be
// offered as a hint. An action without this block passes.
bool hint_conditions_hold(const kestrel_game::logic::Action& action, WanderTrailScene& scene) {
    return block_holds(action, scene, "marked_for_hint_conditions", "marked_for_hint_conditions_prop_base");
}

// Answers false for an empty collection, as there is no action to point a hint at.
bool has_hintable_action(const std::vector<kestrel_game::logic::Action>& actions, WanderTrailScene& scene) {
    return any_hintable_action(actions, scene);
}

// The same search for callers that keep their actions in a std::list; both overloads must go
// through any_hintable_action to give the same answer.
bool has_hintable_action(const std::list<kestrel_game::logic::Action>& actions, WanderTrailScene& scene) {
    return any_hintable_action(actions, scene);
}

}  // namespace quill::wander_trail
