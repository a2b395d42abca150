// The scene's exits: reading them from the document, the inside test with its cached condition
// result, and the answers about one exit.
#include "adventure/objects/scene_exit_rects_holder.h"

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/design_tools.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/find_task_scene_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Builds a scene's exits from its property node and finds the usable one under a point. Loading
// creates the node's holder and reads its list of names; the updater on that list rebuilds the
// exit table, and updaters on each exit's own properties fill its record. The inside test picks an
// exit from the table and checks its conditions, remembering the last result, while the named
// getters look up the same table directly.
constexpr const char* kCommonExitRectsPath = "root/common/exit_rects/";

}  // namespace

SceneExitRectsHolder::SceneExitRectsHolder(WanderTrailScene* scene) : scene_(scene) {}

SceneExitRectsHolder::~SceneExitRectsHolder() = default;

const std::string& SceneExitRectsHolder::path() const {
    static const std::string none;
    return rects_holder_ ? rects_holder_->name() : none;
}

void SceneExitRectsHolder::load(const std::string& path, const std::string& manager_id) {
    // A holder without a scene is left with no task, and the inside test then skips the busy
    // check.
    task_.reset();
    if (scene_) task_ = find_task_of(*scene_, FindTaskSceneObject::Kind::by_name);
    last_exit_name_.clear();
    // The holder must be in place before the read below, because on_rects_changed takes the path
    // and manager id from it and builds nothing without it.
    rects_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    rects_holder_->get_string("rects", "",
                              properties::make_property_value_updater<std::string>(
                                  [this](const std::string& rects) { on_rects_changed(rects); }));
}

void SceneExitRectsHolder::clear() {
    last_exit_name_.clear();
    task_.reset();
    exits_.clear();
    rects_holder_.reset();
}

// Starts from an empty table, so a name that left the list loses its exit. Pointers obtained
// earlier from find_exit or exit_actions are invalid after this.
void SceneExitRectsHolder::on_rects_changed(const std::string& rects) {
    exits_.clear();
    if (!rects_holder_) return;
    std::vector<std::string> names;
    ::sun_vale::split_semicolon_list(names, rects.c_str());
    const std::string manager_id = rects_holder_->manager_id();
    for (const std::string& name : names) {
        auto exit = std::make_shared<ExitRectData>();
        const std::string base_path = kCommonExitRectsPath + name;
        // The value read is dropped; the read matters for its effect on the common node, which
        // gains the property if it lacks it.
        if (is_design_mode()) {
            kestrel::KestrelPropertyHolder common(base_path, kestrel::kCommonPropertyManagerId);
            common.get_vector("hint_offset", math::Vector2<int>(0, 0));
        }
        const std::string path = rects_holder_->name() + "/" + name;
        exit->holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
        // Set before the reads below, so that a value missing from the scene's node is taken from
        // the common one.
        exit->holder->set_template(base_path, kestrel::kCommonPropertyManagerId);
        kestrel::KestrelPropertyHolder& holder = *exit->holder;
        ExitRectData* data = exit.get();
        holder.get_string("exit_to_scene", "", properties::make_value_updater(&data->exit_to_scene));
        holder.get_string("change_scene_effect", "default", properties::make_value_updater(&data->change_scene_effect));
        // The default depends on the name: an exit "left" gets the cursor "exit_scene_left".
        holder.get_string("cursor", "exit_scene_" + name, properties::make_value_updater(&data->cursor));
        holder.get_point("position", math::Point2<int>(0, 0), properties::make_value_updater(&data->position));
        holder.get_dimensions("dimensions", math::Dimensions2<int>(0, 0),
                              properties::make_value_updater(&data->dimensions));
        holder.get_vector("hint_offset", math::Vector2<int>(0, 0), properties::make_value_updater(&data->hint_offset));
        // A shared pointer would keep the record alive as long as the updaters exist. With a weak
        // one, a call that comes after the record is gone does nothing.
        const std::weak_ptr<ExitRectData> weak = exit;
        holder.get_string(
            "actions", "",
            properties::make_property_value_updater<std::string>([weak, path, manager_id](const std::string& text) {
                if (const auto record = weak.lock()) read_scene_actions(text, path, manager_id, record->actions);
            }));
        holder.get_string(
            "conditions", "",
            properties::make_property_value_updater<std::string>([weak, path, manager_id](const std::string& text) {
                const auto record = weak.lock();
                if (!record) return;
                // Made anew on each change, so no parameter of the old text remains. The text is
                // only stored here; exit_conditions_hold evaluates it when asked.
                record->conditions = kestrel_game::logic::Action("condition");
                record->conditions.set_param("conditions", text);
                record->conditions.set_param("conditions_prop_base", path);
                record->conditions.set_param("property_manager_id", manager_id);
            }));
        // A name listed twice ends up as one exit, the later record replacing the earlier.
        exits_[name] = exit;
        set_design_list(path, "change_scene_effect", "transition_kinds");
        set_design_list(path, "exit_to_scene", "scenes");
        set_design_list(path, "conditions", "conditions");
    }
}

std::string SceneExitRectsHolder::exit_rect_inside(const math::Point2<int>& point, bool evaluate_anew) {
    ProfileScope profile("SceneExitRectsHolder::exit_rect_inside");
    const auto task = task_.lock();
    if (task && task->is_busy()) {
        // Forgetting the exit makes the first hit after the task evaluate its conditions again.
        last_exit_name_.clear();
        return std::string();
    }
    std::string found;
    // The map is sorted by name, so where exits "a" and "b" overlap, "a" is found and the search
    // stops. If the conditions of "a" then fail, "b" is not tried.
    for (const auto& entry : exits_)
        if (math::Box2<int>(entry.second->position, entry.second->dimensions).contains(point)) {
            found = entry.first;
            break;
        }
    if (found.empty()) {
        last_exit_name_.clear();
        return std::string();
    }
    // The found name is not empty here, so a cleared last_exit_name_ differs from it and leads to
    // an evaluation.
    if (found != last_exit_name_ || evaluate_anew) {
        last_exit_name_ = found;
        last_exit_usable_ = exit_conditions_hold(found);
    }
    // The name was stored whether or not the conditions held, so a refusal is cached just like a
    // success.
    return last_exit_usable_ ? found : std::string();
}

const SceneExitRectsHolder::ExitRectData* SceneExitRectsHolder::find_exit(const std::string& name) const {
    const auto found = exits_.find(name);
    return found == exits_.end() ? nullptr : found->second.get();
}

std::string SceneExitRectsHolder::exit_to_scene(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit ? exit->exit_to_scene : std::string();
}

std::string SceneExitRectsHolder::change_scene_effect(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit ? exit->change_scene_effect : std::string();
}

std::string SceneExitRectsHolder::cursor(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit ? exit->cursor : std::string();
}

math::Box2<int> SceneExitRectsHolder::rect(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit ? math::Box2<int>(exit->position, exit->dimensions) : math::Box2<int>();
}

math::Vector2<int> SceneExitRectsHolder::hint_offset(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit ? exit->hint_offset : math::Vector2<int>(0, 0);
}

// Evaluates on each call, past the cache of the inside test. With a null scene the answer is
// false, so no exit is usable then.
bool SceneExitRectsHolder::exit_conditions_hold(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit && scene_ && conditions_hold(exit->conditions, *scene_);
}

// An exit without actions gives a pointer to an empty list, which differs from the null for an
// unknown name. The pointer lasts until the table is rebuilt or cleared.
const SceneExitRectsHolder::Actions* SceneExitRectsHolder::exit_actions(const std::string& name) const {
    const ExitRectData* exit = find_exit(name);
    return exit ? &exit->actions : nullptr;
}

// Replaces what the vector held; the names come in sorted order, not in the order of the "rects"
// text.
void SceneExitRectsHolder::exit_names(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& entry : exits_) out.push_back(entry.first);
}

}  // namespace quill::wander_trail
