// The inventory item lying in a scene: its slot name, take conditions, cant-take list, click and
// record; the global kind's record.
#include "adventure/objects/inventory_item_scene_object.h"

#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Turns a click on an item in a scene into either a take message or the item's refusal list.
// Attaching to the game ties the slot name, the take conditions and the refusal actions to the
// object's property node. A click then checks the conditions and the inventory's locks and picks
// one of the two outcomes. The saved record holds the slot name but neither the conditions nor the
// actions, which are read from the node at the next attach.
QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::GlobalInventoryItemSceneObject)

namespace quill::wander_trail {

InventoryItemSceneObject::InventoryItemSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level), slot_name_(name) {}

// load reads the fields in this same order, so a field added here needs its match at the same
// place there.
io::OStream& InventoryItemSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    MaterialSceneObject::save(out);
    out.write_std_string(slot_name_);
    return out;
}

io::IStream& InventoryItemSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    in.read_string(slot_name_);
    return in;
}

void InventoryItemSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    const auto& holder = property_holder();
    if (!holder) return;
    // The current slot name is passed as the default, so an item whose node has no "slot_name"
    // keeps the one it was built or loaded with.
    holder->get_string("slot_name", slot_name_, properties::make_value_updater(&slot_name_));
    const std::string manager_id = holder->manager_id();
    const std::string path = property_path();
    can_take_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/can_take", manager_id);
    can_take_holder_->get_string("conditions", "", properties::make_value_updater(&can_take_conditions_));
    const std::string cant_path = path + "/cant_take_actions";
    cant_take_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(cant_path, manager_id);
    // The path and manager id are captured by value because these locals end with the method,
    // while the updater may run again when the text changes.
    cant_take_holder_->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([this, cant_path, manager_id](const std::string& text) {
            read_scene_actions(text, cant_path, manager_id, cant_take_actions_);
        }));
}

void InventoryItemSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    can_take_holder_.reset();
    cant_take_holder_.reset();
}

bool InventoryItemSceneObject::can_take() {
    ProfileScope profile("InventoryItemSceneObject::can_take");
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return false;
    if (!can_take_conditions_.empty() || is_design_mode()) {
        // conditions_hold takes its input from an action's parameters, so a temporary action
        // carries the condition text, the node the conditions lie under and the property manager's
        // id.
        kestrel_game::logic::Action fake("fake");
        fake.set_param("conditions", can_take_conditions_);
        fake.set_param("conditions_prop_base", can_take_holder_ ? can_take_holder_->name() : std::string());
        fake.set_param("property_manager_id", can_take_holder_ ? can_take_holder_->manager_id() : owner->name());
        if (!conditions_hold(fake, *owner)) return false;
    }
    // Without an inventory nothing can take the item.
    const auto inventory = owner->game() ? find_inventory_game_object(*owner->game()) : nullptr;
    // The lock is looked up by the object's own name, not the slot name, so two items that share a
    // slot can be locked separately.
    return inventory && inventory->is_item_takeable(name());
}

void InventoryItemSceneObject::on_click(const Point& point) {
    MaterialSceneObject::on_click(point);
    if (can_take()) {
        send_object_message(kestrel_game::logic::action_names::click_inventory_item);
        return;
    }
    // can_take is also false when there is no scene, so the scene is checked again before the
    // refusal list runs.
    if (WanderTrailScene* owner = wander_trail_scene()) dispatch_custom_actions(cant_take_actions_, *owner);
}

// The record opens with two versions, this one and the inventory item's, so 8 bytes come before
// the material record.
io::OStream& GlobalInventoryItemSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return InventoryItemSceneObject::save(out);
}

io::IStream& GlobalInventoryItemSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return InventoryItemSceneObject::load(in);
}

}  // namespace quill::wander_trail
