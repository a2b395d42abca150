// The find-by-type task: started types, takes flying into the inventory, completed types.
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/inventory_items_by_type_game_object.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/items_by_type.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/take_item_particles_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/tasks/takes_in_flight_io.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs a scene's collect-by-type task from the start of a type to its last object.
// items_by_type_task lists a type and queues its inventory slot, which on_update creates. A
// clicked object enters in_flight_ with a finish-now flag and is counted when its flight arrives
// or, once flagged, by on_update; both ways lead to finish_type_take. That step queues the object
// in taken_ for removal at a later update and, when none remain, has complete_type swap the slot
// and run the type's actions. Messages arrive through connections made in on_game_attached and
// dropped in on_game_detached.
QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByTypeSceneObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

namespace {

// Seconds the inventory is still held open after a flight lands; a take without a flight uses 0
// instead.
constexpr float kByTypeHoldSeconds = 2.0f;

}  // namespace

NecessaryObjectsByTypeSceneObject::NecessaryObjectsByTypeSceneObject() = default;
NecessaryObjectsByTypeSceneObject::~NecessaryObjectsByTypeSceneObject() = default;

// Fields are written in the order load reads them, so a change here needs the same change there.
// Release timers and type actions are left out of the record.
io::OStream& NecessaryObjectsByTypeSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, task_list_);
    io::write_item(out, pending_slots_);
    write_takes_in_flight(out, in_flight_);
    io::write_item(out, taken_);
    return out;
}

io::IStream& NecessaryObjectsByTypeSceneObject::load(io::IStream& in) {
    // The version is read to step past its four bytes; nothing below branches on it.
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, task_list_);
    io::read_item(in, pending_slots_);
    read_takes_in_flight(in, in_flight_);
    io::read_item(in, taken_);
    // A take that flew when the game was saved lands at the first update.
    for (auto& entry : in_flight_) entry.second = true;
    // Records of other types in the lists would be read as empty references.
    task_list_.erase(std::remove(task_list_.begin(), task_list_.end(), nullptr), task_list_.end());
    pending_slots_.erase(std::remove(pending_slots_.begin(), pending_slots_.end(), nullptr), pending_slots_.end());
    return in;
}

// Without a scene or a dispatcher the message is dropped silently, and callers carry on with their
// own bookkeeping.
void NecessaryObjectsByTypeSceneObject::dispatch(const kestrel_game::logic::BaseAction& message) const {
    const WanderTrailScene* scene = wander_trail_scene();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = scene ? scene->find_action_dispatcher() : nullptr)
        dispatcher->dispatch(message);
}

// Looked up anew on each call and null without an owner scene or its game, so callers test the
// result before use.
boost::shared_ptr<InventoryGameObject> NecessaryObjectsByTypeSceneObject::inventory() const {
    const auto* scene = owner_scene();
    return scene && scene->game() ? find_inventory_game_object(*scene->game()) : nullptr;
}

// Entries are dereferenced unchecked, which relies on load having stripped empty references from
// the list.
NecessaryObjectsByTypeSceneObject::TypePtr NecessaryObjectsByTypeSceneObject::find_task_type(
    const std::string& type_name) const {
    for (const TypePtr& type : task_list_)
        if (type->type_name() == type_name) return type;
    return nullptr;
}

bool NecessaryObjectsByTypeSceneObject::asks_for(const kestrel_game::logic::BaseSceneObject& object) const {
    const auto* item = dynamic_cast<const ItemByTypeSceneObject*>(&object);
    return item && find_task_type(item->type_name()) != nullptr;
}

// The name compared is the object's own, not its type's; objects of other classes are passed over
// even when they bear that name.
NecessaryObjectsByTypeSceneObject::ItemPtr NecessaryObjectsByTypeSceneObject::find_item_by_type(
    const kestrel_game::logic::BaseScene& scene, const std::string& name) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto item = boost::dynamic_pointer_cast<ItemByTypeSceneObject>(scene.object_at(i)))
            if (item->name() == name) return item;
    return nullptr;
}

// Slots are weak references: an expired one is skipped but still counts in the index, so the
// result fits item_at and move_slot.
std::int32_t NecessaryObjectsByTypeSceneObject::find_inventory_slot_by_name(const InventoryGameObject& inventory,
                                                                            const std::string& name) {
    for (std::int32_t i = 0; i < inventory.items_count(); ++i) {
        const auto item = inventory.item_at(i).lock();
        if (item && item->object_name() == name) return i;
    }
    return -1;
}

// A type that is already listed, or has no object in the scene, is ignored, so repeating the
// request neither restarts the count nor queues a second slot.
void NecessaryObjectsByTypeSceneObject::items_by_type_task(const std::string& type_name) {
    const auto* scene = owner_scene();
    if (!scene || find_task_type(type_name)) return;
    std::uint32_t count = 0;
    for (std::int32_t i = 0; i < scene->object_count(); ++i)
        if (const auto item = boost::dynamic_pointer_cast<ItemByTypeSceneObject>(scene->object_at(i)))
            count += item->type_name() == type_name ? 1 : 0;
    if (count == 0) return;
    load_type_actions(type_name);
    kestrel::KestrelPropertyHolder group(scene_collect_by_type_path(scene->name()) + "/" + type_name, scene->name());
    int need = group.get_int("need_objects", 0);
    // A missing need_objects already reads as 0, and a whole-group task or a negative value is
    // brought to 0 as well. This must come before the cast below, where -1 would become
    // 4294967295.
    if (is_collect_whole_group() || need < 0) need = 0;
    const auto type = boost::make_shared<ItemsByType>(type_name, count, static_cast<std::uint32_t>(need));
    // Both lists share one object, so a slot created later in on_update refers to the same count
    // that finish_type_take lowers.
    task_list_.push_back(type);
    pending_slots_.push_back(type);
}

void NecessaryObjectsByTypeSceneObject::load_type_actions(const std::string& type_name) {
    const auto* scene = owner_scene();
    if (!scene) return;
    const std::string scene_name = scene->name();
    const std::string path = scene_stored_actions_path(scene_name) + "/" +
                             names::necessary_objects_by_type_taked.name() + "/types/" + type_name;
    auto record = std::make_shared<ActionsProp>();
    record->holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, scene_name);
    // The record owns the holder, and the holder is handed an updater that captures this pointer;
    // a strong capture could make the record keep itself alive. Once the record is replaced or
    // cleared, the lock fails and the updater does nothing.
    const std::weak_ptr<ActionsProp> weak = record;
    const auto read = [weak, path, scene_name](const std::string& list) {
        if (const auto target = weak.lock()) read_scene_actions(list, path, scene_name, target->actions);
    };
    // The text returned now is parsed at once, and the same function is passed as the updater, so
    // both go through one parser.
    read(record->holder->get_string("actions", "", properties::make_property_value_updater<std::string>(read)));
    type_actions_[type_name] = record;
}

void NecessaryObjectsByTypeSceneObject::run_type_actions(const std::string& type_name) {
    const auto found = type_actions_.find(type_name);
    WanderTrailScene* scene = wander_trail_scene();
    if (found == type_actions_.end() || !scene) return;
    // A copy: an action may start the type again, which replaces the record.
    const std::vector<kestrel_game::logic::Action> actions = found->second->actions;
    dispatch_custom_actions(actions, *scene);
}

void NecessaryObjectsByTypeSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    const WanderTrailScene* scene = wander_trail_scene();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = scene ? scene->find_action_dispatcher() : nullptr) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_message(message); };
        for (const auto* id : {&names::click_takeable_object, &names::cheat_start_next_scene, &names::custom_action})
            connections_->connect(*id, handler);
        renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    }
    // The actions are not saved, so the types a load brought back get theirs here; types started
    // later read them in items_by_type_task.
    type_actions_.clear();
    for (const TypePtr& type : task_list_) load_type_actions(type->type_name());
}

void NecessaryObjectsByTypeSceneObject::on_game_detached() {
    // Every waiting timer stands for one release still to be made. They are settled before the
    // base class detaches because the inventory is reached through the owner scene.
    for (std::size_t i = 0; i < release_timers_.size(); ++i) release_inventory_hold();
    release_timers_.clear();
    renderables_.reset();
    type_actions_.clear();
    connections_.reset();
    WTSceneObject::on_game_detached();
}

void NecessaryObjectsByTypeSceneObject::release_inventory_hold() {
    const auto held = inventory();
    if (const auto shows = held ? held->show_controller().lock() : nullptr) shows->release_request();
}

void NecessaryObjectsByTypeSceneObject::on_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_takeable_object) {
        // The message id tells the concrete message type, so this cast is valid only inside the
        // branch that tested the id.
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // The object must belong to this scene, have a listed type and not be flying already; the
        // last test keeps a second click from starting another flight for it.
        const auto item = boost::dynamic_pointer_cast<ItemByTypeSceneObject>(object);
        if (item && item->owner_scene() == owner_scene() && find_task_type(item->type_name()) &&
            in_flight_.find(item) == in_flight_.end())
            start_take(item);
    } else if (message.id == names::cheat_start_next_scene) {
        if (const auto held = inventory())
            for (const TypePtr& type : task_list_) held->remove_item_by_name(type->type_name());
        dispatch(kestrel_game::logic::BaseAction{names::necessary_objects_by_type_taked});
    } else if (message.id == names::custom_action) {
        const auto& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
        std::string value;
        if (action.name() == "take_object") {
            if (!action.get_string_param("name", value) || !owner_scene()) return;
            bool instantly = false;
            action.get_bool_param("instantly", instantly);
            std::vector<std::string> pieces;
            sun_vale::split_semicolon_list(pieces, value.c_str());
            for (const std::string& name : pieces) {
                const ItemPtr item = find_item_by_type(*owner_scene(), name);
                if (!item) continue;
                // An instant take is counted right here, with no flight. Otherwise a click message
                // is sent, which reaches the click branch above and has to pass the same tests as
                // a player's click.
                if (instantly) finish_type_take(item);
                else dispatch(kestrel_game::logic::ObjectAction(names::click_takeable_object, item));
            }
        } else if (action.name() == "items_by_type_task") {
            if (action.get_string_param("name", value)) items_by_type_task(value);
        }
    }
}

void NecessaryObjectsByTypeSceneObject::start_take(const ItemPtr& object) {
    const auto held = inventory();
    std::int32_t index = -1;
    if (held)
        for (std::int32_t i = 0; i < held->items_count() && index < 0; ++i) {
            const auto slot = boost::dynamic_pointer_cast<InventoryItemsByTypeGameObject>(held->item_at(i).lock());
            if (slot && slot->object_name() == object->type_name()) index = i;
        }
    const auto shows = held ? held->show_controller().lock() : nullptr;
    // Adding 1 before the cast maps a missing slot to 0 instead of a huge unsigned number: index
    // -1 gives 0, index 2 gives 3.
    if (shows) shows->request_show(static_cast<unsigned>(index + 1), 0);
    boost::shared_ptr<Brio::Image> picture;
    math::Point2<int> start = object->position();
    // An image renderable lends its image directly, and another kind is converted to one. With no
    // renderable the picture stays empty, which rules out a flight below.
    if (const auto& renderable = object->renderable()) {
        if (const auto* image = dynamic_cast<const kestrel_game::ImageRenderable*>(renderable.get()))
            picture = image->image();
        else picture = renderable_to_image(*renderable);
    }
    InventoryInterfaceCreator* creator = InventoryInterfaceCreator::instance();
    const auto control = held ? held->inventory_control().lock() : nullptr;
    // The flight aims at a place counted from the first visible slot: index 5 with first visible 3
    // gives 2. A slot before the visible ones, or no slot at all, gives a negative difference and
    // is raised to 0.
    const int place = std::max(0, index - (held ? held->first_visible_slot() : 0));
    // The entry is made before the flight: it blocks further clicks on the object, and
    // on_fly_finished looks for it on arrival.
    in_flight_[object] = false;
    object->hide();
    load_sound_by_name("take_item_by_type");
    bool flies = false;
    if (creator && control && picture && renderables_) {
        const auto flight = creator->create_fly_to_slot_renderable(picture, start, *control, place);
        // The flight's callback does not own the object; the entry in in_flight_ keeps it alive
        // until it lands.
        const boost::weak_ptr<ItemByTypeSceneObject> weak = object;
        // The flight is shown only when its arrival could be bound, since the arrival is what
        // counts the take. If binding fails, the take falls back to the finish-now flag.
        if (flight && creator->bind_arrival(flight, [this, weak] {
                if (const ItemPtr landed = weak.lock()) on_fly_finished(landed);
            })) {
            renderables_->add(flight, 1, 0, "");
            flies = true;
            const WanderTrailScene* scene = wander_trail_scene();
            const auto resources = scene ? scene->game_resources() : nullptr;
            if (const auto image = boost::dynamic_pointer_cast<kestrel_game::ImageRenderable>(flight);
                image && resources)
                renderables_->add(boost::make_shared<TakeItemParticlesRenderable>(*resources, image,
                                                                                  TakeItemParticlesRenderable::above),
                                  1, 0, "");
        }
    }
    // Without a flight the object is counted at the next update.
    if (!flies) {
        in_flight_[object] = true;
        // A zero timer runs out in the next timer pass of on_update, which comes after the flagged
        // takes are counted, so the inventory is released without the 2-second hold.
        if (shows) release_timers_.push_back(0.0f);
    }
}

void NecessaryObjectsByTypeSceneObject::on_fly_finished(const ItemPtr& object) {
    const auto found = in_flight_.find(object);
    if (found == in_flight_.end()) return;
    // Erased before the take is counted, so a repeated arrival for the same object finds no entry
    // and returns above.
    in_flight_.erase(found);
    finish_type_take(object);
    release_timers_.push_back(kByTypeHoldSeconds);
}

void NecessaryObjectsByTypeSceneObject::finish_type_take(const ItemPtr& object) {
    if (!object) return;
    const TypePtr type = find_task_type(object->type_name());
    if (!type) return;
    type->decrement_remaining();
    dispatch(kestrel_game::logic::ObjectAction(names::take_object, object));
    dispatch(kestrel_game::logic::ObjectAction(names::take_object_by_type, object));
    // Removal waits for on_update, so the object is still in the scene while the handlers of both
    // messages run.
    taken_.push_back(object);
    if (type->remaining() != 0) return;
    // The local pointer keeps the type alive while complete_type drops it from both lists.
    complete_type(type->type_name());
}

void NecessaryObjectsByTypeSceneObject::complete_type(const std::string& type_name) {
    WanderTrailScene* scene = wander_trail_scene();
    if (const auto held = inventory(); held && scene) {
        // The index has to be read before the slot is removed; it is -1 when the type's slot was
        // not made yet.
        const std::int32_t index = find_inventory_slot_by_name(*held, type_name);
        held->remove_item_by_name(type_name);
        const std::string collected = type_name + "_collected";
        // A collected item that is already in the inventory is not added twice; design mode
        // reports it in a message box instead.
        if (find_inventory_slot_by_name(*held, collected) < 0) {
            auto object = boost::make_shared<InventoryItemSceneObject>(collected, 0);
            scene->add_object(object);
            // For a type in slot 1 of 4, removal leaves 3 items, the new one is added as slot 3
            // and then moved back to 1.
            held->add_item(boost::make_shared<InventoryItemGameObject>(object));
            // The collected item takes the type's place; without one it stays last.
            if (index >= 0) held->move_slot(held->items_count() - 1, index);
            // The scene holds the new object only while its inventory item is made and placed.
            scene->remove_object(object.get());
        } else if (is_design_mode()) {
            platform::window::message_box(nullptr,
                                          "\xCF\xEE\xEF\xFB\xF2\xEA\xE0 \xE4\xEE\xE1\xE0\xE2\xE8\xF2\xFC \xE2 "
                                          "\xE8\xED\xE2\xE5\xED\xF2\xE0\xF0\xFC \xE5\xF9\xE5 \xEE\xE4\xE8\xED " +
                                              collected,
                                          "Error", platform::window::box_style::IconInformation);
        }
    }
    // A slot still to be made for the type would show a finished count for good.
    pending_slots_.erase(std::remove_if(pending_slots_.begin(), pending_slots_.end(),
                                        [&type_name](const TypePtr& type) { return type->type_name() == type_name; }),
                         pending_slots_.end());
    // The actions run before the list is tested for emptiness, so another type they start at once
    // keeps the task going and holds back the final message.
    run_type_actions(type_name);
    task_list_.erase(std::remove_if(task_list_.begin(), task_list_.end(),
                                    [&type_name](const TypePtr& type) { return type->type_name() == type_name; }),
                     task_list_.end());
    if (task_list_.empty()) dispatch(kestrel_game::logic::BaseAction{names::necessary_objects_by_type_taked});
}

void NecessaryObjectsByTypeSceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    if (auto* scene = owner_scene()) {
        // The list is moved to a local one first, so anything added to taken_ during the removals
        // waits for the next update. Without a scene the list is kept untouched.
        const auto taken = std::move(taken_);
        taken_.clear();
        for (const auto& object : taken) scene->remove_object(object.get());
    }
    const auto held = inventory();
    for (auto pending = pending_slots_.begin(); pending != pending_slots_.end();) {
        // With no inventory or scene yet, the types stay queued and are tried again at the next
        // update. Slots are made ahead of the flagged takes, so a type completed below can already
        // pass its place to the collected item.
        if (!held || !owner_scene()) break;
        held->add_item(boost::make_shared<InventoryItemsByTypeGameObject>(owner_scene()->name(), *pending));
        pending = pending_slots_.erase(pending);
    }
    for (auto take = in_flight_.begin(); take != in_flight_.end();) {
        // An unflagged take is still flying and is left to on_fly_finished.
        if (!take->second) {
            ++take;
            continue;
        }
        // This copy keeps the object alive after erase drops the map's own reference.
        const ItemPtr object = take->first;
        take = in_flight_.erase(take);
        finish_type_take(object);
    }
    for (auto timer = release_timers_.begin(); timer != release_timers_.end();) {
        *timer -= seconds;
        // Each timer that runs out releases one request: a 2-second timer with updates of 0.5
        // seconds does so at the fourth.
        if (*timer > 0) {
            ++timer;
            continue;
        }
        timer = release_timers_.erase(timer);
        release_inventory_hold();
    }
    if (renderables_) renderables_->purge();
}

}  // namespace quill::wander_trail
