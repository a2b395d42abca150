// The inventory: taking items into slots, the take locks, its items' life and its record.
#include "adventure/objects/inventory_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdint>

#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryGameObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;

constexpr std::int32_t kInventoryRecordVersion = 1;

std::string inventory_param(const kestrel_game::logic::Action& action, const char* key) {
    const auto found = action.params().find(key);
    return found == action.params().end() ? std::string() : found->second;
}

}  // namespace

InventoryGameObject::InventoryGameObject() = default;

InventoryGameObject::~InventoryGameObject() = default;

io::OStream& InventoryGameObject::save(io::OStream& out) const {
    out.write_int(kInventoryRecordVersion);
    io::write_item(out, slots_);
    out.write_int(static_cast<std::int32_t>(take_locks_.size()));
    for (const auto& lock : take_locks_) {
        out.write_std_string(lock.first);
        out.write_int(lock.second);
    }
    return out;
}

io::IStream& InventoryGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    slots_.clear();
    take_locks_.clear();
    if (version == 0) {
        std::vector<boost::shared_ptr<GlobalInventoryItemGameObject>> items;
        io::read_item(in, items);
        for (const auto& item : items)
            if (item) slots_.push_back(Slot{item});
        return in;
    }
    io::read_item(in, slots_);
    std::int32_t count = 0;
    in.read_int(count);
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        std::string name;
        std::int32_t locks = 0;
        in.read_string(name);
        in.read_int(locks);
        if (locks > 0) take_locks_[name] = locks;
    }
    return in;
}

void InventoryGameObject::on_update(float seconds) {
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot)
            if (item) item->update(seconds);
}

void InventoryGameObject::drop_scene_items(const std::string& scene_name) {
    for (Slot& slot : slots_) {
        for (auto item = slot.begin(); item != slot.end();) {
            const bool global = boost::dynamic_pointer_cast<GlobalInventoryItemGameObject>(*item) != nullptr;
            if (!*item || global || (*item)->scene_name() != scene_name) {
                ++item;
                continue;
            }
            if (is_design_mode())
                platform::window::message_box(
                    nullptr, "Have non global item (" + (*item)->object_name() + ") in inventory from other scene.",
                    "Warning", platform::window::box_style::Ok | platform::window::box_style::IconWarning);
            item = slot.erase(item);
        }
    }
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.empty(); }),
                 slots_.end());
}

void InventoryGameObject::on_game_attached() {
    BaseGameObject::on_game_attached();
    if (const auto* adventure = dynamic_cast<WanderTrailGame*>(game()))
        if (adventure->current_scene()) drop_scene_items(adventure->current_scene()->name());
    attached_ = true;
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot)
            if (item) item->on_game_attached();
    if (!game() || !game()->session()) return;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&game()->action_dispatcher());
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { handle_message(message); };
    connections_->connect(names::click_inventory_item, handler);
    connections_->connect(names::custom_action, handler);
}

void InventoryGameObject::on_game_detached() {
    BaseGameObject::on_game_detached();
    connections_.reset();
    attached_ = false;
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot)
            if (item) item->on_game_detached();
}

void InventoryGameObject::handle_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_inventory_item) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        if (const auto item = boost::dynamic_pointer_cast<InventoryItemSceneObject>(object)) take_scene_item(*item);
        return;
    }
    if (message.id == names::custom_action)
        handle_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
}

void InventoryGameObject::handle_custom_action(const kestrel_game::logic::Action& action) {
    std::vector<std::string> item_names;
    ::sun_vale::split_semicolon_list(item_names, inventory_param(action, "name").c_str());
    if (action.name() == "inventory_item_takeable") {
        set_takeable(item_names, inventory_param(action, "takeable") == "true");
    } else if (action.name() == "inventory_item_set_state") {
        const std::string state = inventory_param(action, "state");
        for (const Slot& slot : slots_)
            for (const ItemPtr& item : slot)
                for (const std::string& name : item_names)
                    if (item && item->object_name() == name) item->set_state(state);
    }
}

void InventoryGameObject::set_takeable(const std::vector<std::string>& item_names, bool takeable) {
    for (const std::string& name : item_names) {
        std::int32_t& count = take_locks_[name];
        count += takeable ? -1 : 1;
        if (count <= 0) take_locks_.erase(name);
    }
}

bool InventoryGameObject::is_take_unlocked(const std::string& item_name) const {
    return take_locks_.count(item_name) == 0;
}

void InventoryGameObject::take_item(const ItemPtr& item) {
    if (!item) return;
    Slot* target = nullptr;
    for (Slot& slot : slots_)
        if (!slot.empty() && slot.front()->slot_name() == item->slot_name()) {
            target = &slot;
            break;
        }
    if (target) target->push_back(item);
    else slots_.push_back(Slot{item});
    if (attached_) item->on_game_attached();
    const auto* adventure = dynamic_cast<WanderTrailGame*>(game());
    if (adventure && adventure->current_scene())
        dispatch_custom_actions(item->take_actions(), *adventure->current_scene());
}

void InventoryGameObject::take_game_object(const boost::shared_ptr<GlobalInventoryItemGameObject>& item) {
    take_item(item);
}

void InventoryGameObject::take_scene_item(InventoryItemSceneObject& item) {
    auto* scene = item.wander_trail_scene();
    if (!scene) return;
    ItemPtr taken;
    if (dynamic_cast<GlobalInventoryItemSceneObject*>(&item))
        taken = boost::make_shared<GlobalInventoryItemGameObject>(item, scene->name());
    else taken = boost::make_shared<InventoryItemGameObject>(item, scene->name());
    scene->queue_removal(scene->BaseScene::find_object(&item));
    take_item(taken);
}

bool InventoryGameObject::has_item(const std::string& item_name) const {
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot)
            if (item && item->object_name() == item_name) return true;
    return false;
}

std::size_t InventoryGameObject::items_count() const {
    std::size_t count = 0;
    for (const Slot& slot : slots_) count += slot.size();
    return count;
}

}  // namespace quill::wander_trail
