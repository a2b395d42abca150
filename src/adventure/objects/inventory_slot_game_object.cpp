// The inventory slot base: its lists from the item's node, the design-mode defaults and the
// conversion of the older click-list layout, and its record.
#include "adventure/objects/inventory_slot_game_object.h"

#include <cstdint>
#include <set>

#include "adventure/core/action_reader.h"
#include "adventure/core/actions_property_value_selecter.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/scene_paths.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_manager.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Reads an inventory item's action lists from the property node of the scene object it came from
// and answers questions about its targets. Attaching binds the click, take, use, hover and leave
// lists through holders whose updaters refill them when the text changes. A state change only sets
// a flag, and the next update rebinds the click list to the new state's node. In design mode the
// same path also moves an older click-list layout to the current one and writes default entries.
// The saved record holds just the state, since the lists come from the node.
const char* const kItemInHandPath = "root/common/item_in_hand";

std::vector<std::string> slot_list(const std::string& text) {
    std::vector<std::string> pieces;
    ::sun_vale::split_semicolon_list(pieces, text.c_str());
    return pieces;
}

// Gives the target node every property of the source node that it lacks.
void copy_missing_slot_keys(properties::Properties& source, const std::string& target, const std::string& manager_id) {
    // The copy works through get_string's default: asking for a key the node lacks stores the
    // source's value there. Keys the target already has are skipped, so its own values win.
    kestrel::KestrelPropertyHolder holder(target, manager_id);
    properties::Properties* node = holder.node();
    if (!node) return;
    for (const properties::Property* property : source.order())
        if (!node->own_property(property->name())) holder.get_string(property->name(), property->own_value());
}

}  // namespace

InventorySlotGameObject::InventorySlotGameObject() = default;

InventorySlotGameObject::~InventorySlotGameObject() = default;

io::OStream& InventorySlotGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(state_);
    return out;
}

// Loading sets the state without raising the changed flag; on_game_attached then reads the click
// list for the loaded state, so the record should be loaded before attaching.
io::IStream& InventorySlotGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(state_);
    return in;
}

std::string InventorySlotGameObject::node_path() const {
    return scene_object_path(scene_name(), sub_scene_name(), object_name());
}

// The click list itself is left untouched here, so a caller walking click_actions() can change the
// state without the list being replaced under it. Several calls before one update cause a single
// reload.
void InventorySlotGameObject::set_state(const std::string& state) {
    state_ = state;
    state_changed_ = true;
}

void InventorySlotGameObject::on_update(float /*seconds*/) {
    if (!state_changed_) return;
    state_changed_ = false;
    load_click_actions();
}

// The updater keeps the raw list pointer, so the list must outlive the binding. Callers pass
// members of this object or elements of its maps, and store the returned holder.
InventorySlotGameObject::HolderPtr InventorySlotGameObject::bind_list(const std::string& path, const char* key,
                                                                      Actions* list) {
    const std::string manager_id = scene_name();
    auto holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    holder->get_string(
        key, "",
        properties::make_property_value_updater<std::string>(
            [list, path, manager_id](const std::string& text) { read_scene_actions(text, path, manager_id, *list); }));
    return holder;
}

void InventorySlotGameObject::on_game_attached() {
    BaseGameObject::on_game_attached();
    const std::string path = node_path();
    load_click_actions();
    take_holder_ = bind_list(path + "/inventory_take_actions", "actions", &take_actions_);
    use_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/inventory_actions", scene_name());
    use_holder_->get_string("objects", "",
                            properties::make_property_value_updater<std::string>(
                                [this](const std::string& value) { read_use_list(value); }));
    // The member is assigned before get_string because the updater dereferences over_holder_ to
    // get the list's path. The leave list below depends on the same order.
    over_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/inventory_on_over_actions", scene_name());
    over_holder_->get_string("objects", "",
                             properties::make_property_value_updater<std::string>([this](const std::string& value) {
                                 read_target_list(value, over_holder_->name(), over_data_, over_actions_);
                             }));
    leave_holder_ =
        std::make_shared<kestrel::KestrelPropertyHolder>(path + "/inventory_on_leave_actions", scene_name());
    leave_holder_->get_string("objects", "",
                              properties::make_property_value_updater<std::string>([this](const std::string& value) {
                                  read_target_list(value, leave_holder_->name(), leave_data_, leave_actions_);
                              }));
}

void InventorySlotGameObject::on_game_detached() {
    BaseGameObject::on_game_detached();
    // Dropping the use entries releases their holders too, and lets the next attach build them
    // afresh instead of skipping them as already known. Until then the use queries give their
    // answers for unlisted names.
    use_data_.clear();
    use_holder_.reset();
    over_holder_.reset();
    leave_holder_.reset();
    state_holder_.reset();
    take_holder_.reset();
}

void InventorySlotGameObject::load_click_actions() {
    const std::string path = node_path();
    const bool design = is_design_mode();
    // The conversion must come before the default below. It fills "click_actions" only when that
    // key is absent, so a default written first would keep the old list from being carried over.
    if (design) convert_old_click_actions(path);
    const std::string state_path = path + "/states/" + state_;
    state_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(state_path, scene_name());
    // Only the "normal" state gets a default in design mode: a single "take_from_inventory" action
    // whose "name" is this item's object name. Other states keep whatever their nodes hold.
    if (design && state_ == "normal" && state_holder_->node() &&
        !state_holder_->node()->own_property("click_actions")) {
        state_holder_->get_string("click_actions", "take_from_inventory");
        kestrel::KestrelPropertyHolder take(state_path + "/take_from_inventory", scene_name());
        take.get_string("name", object_name());
    }
    // The holder made above served to check and fill the node; the one from bind_list replaces it
    // and keeps the list current.
    state_holder_ = bind_list(state_path, "click_actions", &click_actions_);
    if (properties::property_selecters()) properties::set_selecter(state_path, "click_actions", actions_selecter());
}

// Moves entries from "inventory_click_actions" to "states/normal" under the item's node. An entry
// "hint" goes from "inventory_click_actions/hint" to "states/normal/hint", along with its
// conditions. The old node is removed at the end, so later calls return early.
void InventorySlotGameObject::convert_old_click_actions(const std::string& path) {
    const std::string manager_id = scene_name();
    kestrel::KestrelPropertyManager* manager = kestrel::manager(manager_id);
    const std::string old_path = path + "/inventory_click_actions";
    properties::Properties* old_node = manager ? manager->find_node(old_path) : nullptr;
    if (!old_node) return;
    const std::string new_path = path + "/states/normal";
    const properties::Property* old_actions = old_node->own_property("actions");
    // The text is copied out of the node, so the loop below does not depend on the property while
    // nodes are being removed.
    const std::string entries = old_actions ? old_actions->own_value() : std::string();
    {
        kestrel::KestrelPropertyHolder normal(new_path, manager_id);
        if (normal.node() && !normal.node()->own_property("click_actions")) normal.get_string("click_actions", entries);
    }
    // Every key is copied before its node goes.
    for (const std::string& entry : slot_list(entries)) {
        const std::string old_entry = old_path + "/" + entry;
        properties::Properties* entry_node = manager->find_node(old_entry);
        if (!entry_node) continue;
        const std::string new_entry = new_path + "/" + entry;
        copy_missing_slot_keys(*entry_node, new_entry, manager_id);
        const std::string old_conditions = old_entry + "/conditions";
        // copy_missing_slot_keys copies a node's properties but not its child nodes, so the
        // conditions node and the node of each listed condition are carried over separately.
        if (properties::Properties* conditions_node = manager->find_node(old_conditions)) {
            const properties::Property* list = conditions_node->own_property("conditions");
            const std::string conditions = list ? list->own_value() : std::string();
            const std::string new_conditions = new_entry + "/conditions";
            {
                kestrel::KestrelPropertyHolder target(new_conditions, manager_id);
                if (target.node() && !target.node()->own_property("conditions"))
                    target.get_string("conditions", conditions);
            }
            for (const std::string& condition : slot_list(conditions)) {
                const std::string old_condition = old_conditions + "/" + condition;
                properties::Properties* condition_node = manager->find_node(old_condition);
                if (!condition_node) continue;
                copy_missing_slot_keys(*condition_node, new_conditions + "/" + condition, manager_id);
                // Removal goes from the innermost node outwards: condition, conditions, entry,
                // then the whole old list. The node pointers found above must not be used after
                // their node is removed.
                manager->remove_node(old_condition);
            }
            manager->remove_node(old_conditions);
        }
        manager->remove_node(old_entry);
    }
    manager->remove_node(old_path);
}

// Brings the use entries in line with the list text and runs again when that text changes. With
// "door;key" the entries are door, key, default and any_click; if the text becomes "door", key is
// dropped and the other three keep their records and holders.
void InventorySlotGameObject::read_use_list(const std::string& value) {
    std::vector<std::string> names = slot_list(value);
    names.push_back("default");
    names.push_back("any_click");
    const std::string manager_id = scene_name();
    const bool design = is_design_mode();
    const std::string list_path = use_holder_ ? use_holder_->name() : node_path() + "/inventory_actions";
    for (const std::string& name : names) {
        // This also makes a name listed twice yield one entry.
        if (use_data_.count(name)) continue;
        auto data = std::make_shared<ObjectData>();
        data->name = name;
        // Inserting into a std::map does not move its elements, and nothing in this class erases
        // from use_actions_, so the pointer stays valid as more targets are added.
        data->actions = &use_actions_[name];
        const std::string path = list_path + "/" + name;
        data->holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
        if (design) {
            kestrel::KestrelPropertyHolder common(kItemInHandPath, kestrel::kCommonPropertyManagerId);
            common.get_string("over_object_cursor", "normal");
        }
        // The template is set before the reads below, so they already go through a holder that has
        // the common item-in-hand node behind it.
        data->holder->set_template(kItemInHandPath, kestrel::kCommonPropertyManagerId);
        if (design && name == "default" && data->holder->node() && !data->holder->node()->own_property("actions"))
            data->holder->get_string("actions", "random_hint");
        Actions* list = data->actions;
        data->holder->get_string(
            "actions", "",
            properties::make_property_value_updater<std::string>([list, path, manager_id](const std::string& text) {
                read_scene_actions(text, path, manager_id, *list);
            }));
        // The two built-in names keep the defaults of ObjectData: they leave the hand after use,
        // stay in the inventory and show the "normal" cursor.
        if (name != "default" && name != "any_click") {
            // The record owns the holder, so the updaters get a raw pointer; a shared one stored
            // in them would make a cycle that keeps both alive.
            ObjectData* record = data.get();
            data->holder->get_bool("remove_after_use", true, properties::make_value_updater(&record->remove_after_use));
            data->holder->get_bool("remove_from_inventory", false,
                                   properties::make_value_updater(&record->remove_from_inventory));
            data->holder->get_string("over_object_cursor", "normal",
                                     properties::make_value_updater(&record->over_object_cursor));
        }
        use_data_[name] = data;
    }
    // The set is built from the extended list, so "default" and "any_click" survive even when the
    // text names no target.
    const std::set<std::string> listed(names.begin(), names.end());
    for (auto it = use_data_.begin(); it != use_data_.end();)
        it = listed.count(it->first) ? std::next(it) : use_data_.erase(it);
}

// Serves both the hover and leave lists, matching entries to the text as read_use_list does, but
// with no built-in names, template or use flags. Names already present keep their entry, new ones
// are bound under list_path, and unlisted ones are erased.
void InventorySlotGameObject::read_target_list(const std::string& value, const std::string& list_path,
                                               ObjectDataMap& data, std::map<std::string, Actions>& actions) {
    const std::vector<std::string> names = slot_list(value);
    const std::string manager_id = scene_name();
    for (const std::string& name : names) {
        if (data.count(name)) continue;
        auto entry = std::make_shared<ObjectData>();
        entry->name = name;
        entry->actions = &actions[name];
        entry->remove_after_use = false;
        entry->holder = bind_list(list_path + "/" + name, "actions", entry->actions);
        data[name] = entry;
    }
    const std::set<std::string> listed(names.begin(), names.end());
    for (auto it = data.begin(); it != data.end();) it = listed.count(it->first) ? std::next(it) : data.erase(it);
}

bool InventorySlotGameObject::removes_after_use(const std::string& target) const {
    const auto found = use_data_.find(target);
    if (found == use_data_.end()) return true;
    // Leaving the inventory implies leaving the hand: with remove_after_use false and
    // remove_from_inventory true the answer is still true.
    return found->second->remove_after_use || found->second->remove_from_inventory;
}

bool InventorySlotGameObject::removes_from_inventory(const std::string& target) const {
    const auto found = use_data_.find(target);
    return found != use_data_.end() && found->second->remove_from_inventory;
}

std::string InventorySlotGameObject::over_object_cursor(const std::string& target) const {
    const auto found = use_data_.find(target);
    return found == use_data_.end() ? std::string("normal") : found->second->over_object_cursor;
}

// The caller shares ownership, so a returned holder stays valid even if the list changes and the
// target's entry is erased.
InventorySlotGameObject::HolderPtr InventorySlotGameObject::object_holder(const std::string& target) const {
    const auto found = use_data_.find(target);
    return found == use_data_.end() ? nullptr : found->second->holder;
}

}  // namespace quill::wander_trail
