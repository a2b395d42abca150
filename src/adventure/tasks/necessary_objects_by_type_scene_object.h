// The scene's find-by-type task: each started type is an inventory slot counting its objects; a
// clicked object of a listed type flies into that slot, the last one of a type turns the slot
// into the type's "_collected" item and runs the type's stored actions, and with no type left
// "necessary_objects_by_type_taked" goes out.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/find_task_scene_object.h"
#include "game_base/logic/action.h"
#include "quill/insertion_ordered.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class InventoryGameObject;
class ItemByTypeSceneObject;
class ItemsByType;
class TrackedRenderables;

class NecessaryObjectsByTypeSceneObject : public FindTaskSceneObject {
public:
    using TypePtr = boost::shared_ptr<ItemsByType>;
    using ItemPtr = boost::shared_ptr<ItemByTypeSceneObject>;
    // The actions run when one type is complete, with the holder they are read through.
    struct ActionsProp {
        std::vector<kestrel_game::logic::Action> actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    NecessaryObjectsByTypeSceneObject();
    ~NecessaryObjectsByTypeSceneObject() override;

    // A 4-byte version 0, the task list, the pending slots, the takes in flight (object and
    // finish-now flag) and the taken list. Reading marks every take in flight to finish now.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    Kind kind() const override { return Kind::by_type; }
    std::size_t task_count() const override { return task_list_.size(); }
    // An object by type whose type is listed.
    bool asks_for(const kestrel_game::logic::BaseSceneObject& object) const override;
    const TypePtr& task_type(std::size_t index) const { return task_list_[index]; }
    // The listed type of that name; empty when none.
    TypePtr find_task_type(const std::string& type_name) const;
    // Starts a type once while it is listed, when the scene holds objects of it.
    void items_by_type_task(const std::string& type_name);
    // Counts a collected object of a listed type.
    void finish_type_take(const ItemPtr& object);
    void load_type_actions(const std::string& type_name);
    void run_type_actions(const std::string& type_name);
    std::size_t pending_slots_count() const { return pending_slots_.size(); }
    std::size_t takes_in_flight_count() const { return in_flight_.size(); }
    std::size_t release_timers_count() const { return release_timers_.size(); }

    static ItemPtr find_item_by_type(const kestrel_game::logic::BaseScene& scene, const std::string& name);
    // The first slot whose top item has the name; -1 when none.
    static std::int32_t find_inventory_slot_by_name(const InventoryGameObject& inventory, const std::string& name);

private:
    void on_message(const kestrel_game::logic::BaseAction& message);
    void start_take(const ItemPtr& object);
    void on_fly_finished(const ItemPtr& object);
    void complete_type(const std::string& type_name);
    void release_inventory_hold();
    void dispatch(const kestrel_game::logic::BaseAction& message) const;
    boost::shared_ptr<InventoryGameObject> inventory() const;

    std::vector<TypePtr> task_list_;
    std::vector<TypePtr> pending_slots_;
    // In the order the takes began, which is the order they are saved and finished in.
    InsertionOrderedMap<ItemPtr, bool> in_flight_;
    std::list<boost::shared_ptr<kestrel_game::logic::BaseSceneObject>> taken_;
    std::map<std::string, std::shared_ptr<ActionsProp>> type_actions_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::list<float> release_timers_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByTypeSceneObject,
                "class quill::wander_trail::NecessaryObjectsByTypeSceneObject")
