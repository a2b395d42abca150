// The group manager: counting, collecting, completion, its actions and its record.
#include "adventure/objects/items_by_name_group_manager_scene_object.h"

#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/properties/property_value_updater.h"

// Tracks how far each group of items is collected and runs the group's action list on completion.
// The needs are derived from the scene's object list and properties by recount_groups, while the
// collected, enabled and completed groups are progress and go into the record. The first update
// after attach or load triggers the count, unless a take comes earlier and does it itself. Each
// take raises a collected count, compares it with the need and, the first time the need is met,
// dispatches the list.
QUILL_REGISTER_FACTORY(quill::wander_trail::ItemsByNameGroupManagerSceneObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;

// Looks up without inserting, so a group that is missing from the map reads as 0 and stays
// missing. is_group_collected relies on that difference between absent and present.
std::int32_t group_count_of(const std::map<std::string, std::int32_t>& counts, const std::string& group) {
    const auto found = counts.find(group);
    return found == counts.end() ? 0 : found->second;
}

void group_manager_warning(const std::string& text) {
    platform::window::message_box(nullptr, text, "Warning", platform::window::box_style::IconInformation);
}

}  // namespace

ItemsByNameGroupManagerSceneObject::ItemsByNameGroupManagerSceneObject() = default;
ItemsByNameGroupManagerSceneObject::~ItemsByNameGroupManagerSceneObject() = default;

io::OStream& ItemsByNameGroupManagerSceneObject::save(io::OStream& out) const {
    // The needs and completion lists are left out because recount_groups can rebuild them.
    out.write_int(std::int32_t{0});
    out.write_string_set(enabled_groups_);
    io::write_item(out, collected_counts_);
    out.write_string_set(completed_groups_);
    return out;
}

io::IStream& ItemsByNameGroupManagerSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string_set(enabled_groups_);
    io::read_item(in, collected_counts_);
    in.read_string_set(completed_groups_);
    // Needs may include the collected counts that were just replaced, so any earlier count is out
    // of date.
    counted_ = false;
    return in;
}

// With a need of 3, two collected items give false and three or more give true. A group that has a
// need but no collected entry is not collected.
bool ItemsByNameGroupManagerSceneObject::is_group_collected(const std::string& group) const {
    const auto collected = collected_counts_.find(group);
    const auto need = need_counts_.find(group);
    if (need == need_counts_.end()) return collected != collected_counts_.end();
    return collected != collected_counts_.end() && need->second <= collected->second;
}

std::int32_t ItemsByNameGroupManagerSceneObject::need_count(const std::string& group) const {
    return group_count_of(need_counts_, group);
}

std::int32_t ItemsByNameGroupManagerSceneObject::collected_count(const std::string& group) const {
    return group_count_of(collected_counts_, group);
}

boost::shared_ptr<ItemByNameSceneObject> ItemsByNameGroupManagerSceneObject::find_item_by_name(
    const kestrel_game::logic::BaseScene& scene, const std::string& name) {
    // Linear search in list order; objects of other types are skipped even when their name
    // matches.
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(scene.object_at(index)))
            if (item->name() == name) return item;
    return nullptr;
}

bool ItemsByNameGroupManagerSceneObject::scene_has_items_to_find(const kestrel_game::logic::BaseScene& scene) {
    const auto* adventure_scene = dynamic_cast<const WanderTrailScene*>(&scene);
    const ItemsByNameGroupManagerSceneObject* groups =
        adventure_scene ? adventure_scene->group_manager().get() : nullptr;
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(scene.object_at(i)))
            if (!groups || !groups->is_group_completed(item->group())) return true;
    return false;
}

void ItemsByNameGroupManagerSceneObject::on_update(float /*seconds*/) {
    if (counted_) return;
    // Set before counting, so the work is done once and not on every frame.
    counted_ = true;
    recount_groups();
}

// Rebuilds both derived maps from nothing, then fills them per group. Groups with no item by name
// in the scene's list get neither a need nor a completion list.
void ItemsByNameGroupManagerSceneObject::recount_groups() {
    // The loop below increments the entries, so without clearing, a second count would add to the
    // first.
    need_counts_.clear();
    completion_actions_.clear();
    const kestrel_game::logic::BaseScene* owner = scene();
    if (!owner) return;
    for (std::int32_t index = 0; index < owner->object_count(); ++index)
        if (const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(owner->object_at(index)))
            ++need_counts_[item->group()];
    const std::string& manager_id = owner->name();
    const bool whole_groups = is_collect_whole_group();
    // The need is a reference into the map, so the changes below are stored directly.
    for (auto& [group, need] : need_counts_) {
        kestrel::KestrelPropertyHolder node(scene_collect_by_name_path(manager_id) + "/" + group, manager_id);
        const int wanted = node.get_int("need_objects", 0);
        // With 3 items listed and 2 already collected, a whole group needs 3 + 2 = 5, so earlier
        // takes still count towards the total. A "need_objects" of 4 outside whole-group mode
        // gives exactly 4, whatever has been collected.
        if (whole_groups || wanted < 1) need += group_count_of(collected_counts_, group);
        else need = wanted;

        auto prop = std::make_shared<ActionsProp>();
        const std::string path = scene_stored_actions_path(manager_id) + "/on_group_complete/" + group;
        prop->holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
        // The list owns the holder and the holder keeps the updater, so a strong pointer captured
        // here would form a cycle and neither would be freed.
        const std::weak_ptr<ActionsProp> target = prop;
        prop->holder->get_string(
            "actions", "",
            properties::make_property_value_updater<std::string>([target, path, manager_id](const std::string& value) {
                // After a recount or a detach the list may be gone, and a late value is then
                // ignored.
                if (const auto list = target.lock()) read_scene_actions(value, path, manager_id, list->actions);
            }));
        completion_actions_[group] = prop;
    }
    // These checks open message boxes, so they run only in design mode.
    if (is_design_mode()) warn_about_multi_items();
}

// Reports two setups: a multi item whose group has its own "need_objects", and a part whose group
// is enabled. It only warns and changes no counts. The caller has already made sure that the scene
// exists.
void ItemsByNameGroupManagerSceneObject::warn_about_multi_items() {
    const kestrel_game::logic::BaseScene* owner = scene();
    const std::string& manager_id = owner->name();
    for (std::int32_t index = 0; index < owner->object_count(); ++index) {
        const auto multi = boost::dynamic_pointer_cast<MultiItemByNameSceneObject>(owner->object_at(index));
        if (!multi) continue;
        kestrel::KestrelPropertyHolder node(scene_collect_by_name_path(manager_id) + "/" + multi->group(), manager_id);
        if (node.get_int("need_objects", 0) != 0)
            group_manager_warning("Multi item group must be whole collected.\nMulti item name - " + multi->name() +
                                  "\nGroup name - " + multi->group());
        for (std::int32_t i = 0; i < multi->parts_count(); ++i) {
            const auto part = multi->part(i);
            // Empty part slots are skipped.
            if (part && is_group_enabled(part->group()))
                group_manager_warning("Nested multi item object group can't be enabled.\nNested Object name - " +
                                      part->name() + "\nNested Object group - " + part->group() +
                                      "\nOwner multi item name - " + multi->name());
        }
    }
}

void ItemsByNameGroupManagerSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    // Objects may differ from those of the last attachment, so the next update counts afresh.
    counted_ = false;
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    // The handlers capture this object, which is why the connections are kept as a member and
    // released on detach.
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    connections_->connect(names::custom_action,
                          [this](const kestrel_game::logic::BaseAction& message) { on_custom_action(message); });
    connections_->connect(names::take_object_by_name,
                          [this](const kestrel_game::logic::BaseAction& message) { on_take_object_by_name(message); });
}

void ItemsByNameGroupManagerSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // Only derived data is dropped here; the enabled, collected and completed groups survive a
    // detach.
    need_counts_.clear();
    counted_ = false;
    completion_actions_.clear();
    connections_.reset();
}

// With a need of 2, the first take stores 1 and returns, the second stores 2 and completes the
// group, and a third still raises the count but stops at the completed check.
void ItemsByNameGroupManagerSceneObject::on_take_object_by_name(const kestrel_game::logic::BaseAction& message) {
    const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(
        static_cast<const kestrel_game::logic::ObjectAction&>(message).object);
    // Taken objects that are not items by name do not affect the counts.
    if (!item) return;
    // A take before the first count would find no need and complete the group at once.
    if (!counted_) {
        counted_ = true;
        recount_groups();
    }
    const std::string group = item->group();
    ++collected_counts_[group];
    if (!is_group_collected(group) || completed_groups_.count(group)) return;
    // Marked first, so an action that collects again cannot run the list a second time.
    completed_groups_.insert(group);
    const auto list = completion_actions_.find(group);
    if (list == completion_actions_.end()) return;
    // This extra owner keeps the list alive while it runs: an action that changes an item's group
    // leads to recount_groups, which clears the map.
    const std::shared_ptr<ActionsProp> actions = list->second;
    // If the owner is not a WanderTrailScene the group stays marked as completed, but its actions
    // are not run.
    if (auto* owner = dynamic_cast<WanderTrailScene*>(scene())) dispatch_custom_actions(actions->actions, *owner);
}

void ItemsByNameGroupManagerSceneObject::on_custom_action(const kestrel_game::logic::BaseAction& message) {
    const auto& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    const auto& params = action.params();
    if (action.name() == "enable_group") {
        const auto name = params.find("name");
        // Enabling a group twice has no further effect, and nothing here disables it again.
        if (name != params.end()) enabled_groups_.insert(name->second);
    } else if (action.name() == "item_by_name_change_group") {
        const auto items = params.find("items");
        const auto group = params.find("group_name");
        // Both parameters and a scene are required; otherwise no item is moved.
        if (items == params.end() || group == params.end() || !scene()) return;
        std::vector<std::string> item_names;
        ::sun_vale::split_semicolon_list(item_names, items->second.c_str());
        bool moved = false;
        for (const std::string& name : item_names)
            if (const auto item = find_item_by_name(*scene(), name)) {
                item->change_group(group->second);
                moved = true;
            }
        // One recount after the whole list updates the old and new groups together. It does not
        // complete any group; that is decided on a take.
        if (moved) recount_groups();
    }
}

}  // namespace quill::wander_trail
