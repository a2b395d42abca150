// The find-by-name task of a hidden-object scene: the short list of items by name the player must
// find (drawn at random from the scene's eligible items, topped up from a pushed queue), the take
// of a listed item (it flies into its panel slot), the removal of taken items, task contexts, and
// "necessary_objects_by_name_taked" once nothing is left to find.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/find_task_scene_object.h"
#include "adventure/tasks/task_contexts.h"
#include "adventure/tasks/task_item_list.h"
#include "quill/insertion_ordered.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
class BaseScene;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class ItemByNameSceneObject;
class ItemsByNameGroupManagerSceneObject;
class KeyHolderSceneObject;
class NecessaryObjectsByNameControl;
class TakeItemByNameRenderable;
class TrackedRenderables;

class NecessaryObjectsByNameSceneObject : public FindTaskSceneObject {
public:
    using ItemPtr = boost::shared_ptr<ItemByNameSceneObject>;
    using ObjectPtr = boost::shared_ptr<kestrel_game::logic::BaseSceneObject>;
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    using SavedContext = SavedTaskContext;

    static constexpr std::uint32_t kDefaultTaskListSize = 4;

    NecessaryObjectsByNameSceneObject();
    ~NecessaryObjectsByNameSceneObject() override;

    // Version 1: task list, pushed queue, taken list, takes in flight with their finish-now
    // flags, list size, size follows default, then the context, the saved contexts and panel
    // hidden (version 0 stops before the context). Reading sets every finish-now flag, so the
    // takes still flying complete at the second update after the load.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Hooks of the hidden-object layer's task.
    // Called before a taken entry leaves the list.
    virtual void on_entry_removed(const TaskItemList::ItemPtr& /*entry*/) {}
    virtual std::shared_ptr<NecessaryObjectsByNameControl> create_control();
    // The flight of a taken object into its slot (target position and size in panel terms).
    virtual boost::shared_ptr<TakeItemByNameRenderable> create_take_renderable(const ItemPtr& object,
                                                                               const Point& target,
                                                                               const Dimensions& slot_size);
    virtual void on_control_attached() {}

    // The entry that is the object, else the first multi-item entry with the object as a part.
    ItemPtr find_entry_for(const kestrel_game::logic::BaseSceneObject* object) const;
    Kind kind() const override { return Kind::by_name; }
    std::size_t task_count() const override { return items_.count(); }
    // The object is a listed entry or a part of one.
    bool asks_for(const kestrel_game::logic::BaseSceneObject& object) const override {
        return find_entry_for(&object) != nullptr;
    }
    bool lists_item(const std::string& name) const override { return items_.has(name); }
    bool panel_settled() const override;
    ItemPtr task_entry(std::size_t index) const;
    TaskItemList& task_items() { return items_; }
    const TaskItemList& task_items() const { return items_; }
    const std::list<TaskItemList::ItemPtr>& pushed_queue() const { return pushed_; }
    const std::string& task_context() const { return task_context_; }
    const std::map<std::string, SavedContext>& saved_contexts() const { return saved_contexts_; }
    const std::shared_ptr<NecessaryObjectsByNameControl>& control() const { return control_; }
    std::uint32_t task_list_size() const { return task_list_size_; }
    std::uint32_t default_task_list_size() const { return default_task_list_size_; }
    bool size_follows_default() const { return size_follows_default_; }
    bool panel_hidden() const { return panel_hidden_; }

    // Asked by the scene's exit rectangles.
    bool has_pending_removals() const { return !taken_.empty(); }
    bool has_takes_in_flight() const { return !in_flight_.empty(); }
    bool is_take_in_flight(const kestrel_game::logic::BaseSceneObject* object) const;
    bool is_pending_removal(const kestrel_game::logic::BaseSceneObject* object) const;
    // Taken objects wait for the next update, or a take flight runs: the scene's exits refuse
    // every point meanwhile.
    bool is_busy() const override { return has_pending_removals() || has_takes_in_flight(); }

    // Takeable, of the task's context, room left in its group, its marks as asked, and none of
    // its dependencies still in its scene. Holder and manager may be null.
    static bool can_enter_task_list(const ItemByNameSceneObject& object, const NecessaryObjectsByNameSceneObject& task,
                                    const KeyHolderSceneObject* marks,
                                    const ItemsByNameGroupManagerSceneObject* groups);

    // The take of an object: a flight into slot `slot` of the panel; without a slot (-1 or past
    // the panel's slots) the object is taken at once, without a flight.
    void start_take(const ItemPtr& object, int slot);
    // Counted as taken now: listed for removal, "take_object" and "take_object_by_name" sent.
    void take_now(const ObjectPtr& object);

private:
    void on_message(const kestrel_game::logic::BaseAction& message);
    void on_click(const ObjectPtr& object);
    void run_custom_action(const kestrel_game::logic::Action& action);
    void on_take_flight_finished(const boost::weak_ptr<ItemByNameSceneObject>& object);
    void finish_take(const ItemPtr& object);
    void create_and_attach_control();
    void fill_task_list();
    void set_task_context(const std::string& name);
    void dispatch(const kestrel_game::logic::BaseAction& message) const;
    ItemPtr scene_item(const std::string& name) const;

    TaskItemList items_;
    std::list<TaskItemList::ItemPtr> pushed_;
    std::list<ObjectPtr> taken_;
    std::string task_context_;
    std::map<std::string, SavedContext> saved_contexts_;
    // In the order the takes began, which is the order they are saved and finished in.
    InsertionOrderedMap<ItemPtr, bool> in_flight_;
    bool skip_pending_once_ = false;
    std::shared_ptr<NecessaryObjectsByNameControl> control_;
    bool panel_hidden_;
    std::uint32_t default_task_list_size_ = kDefaultTaskListSize;
    std::uint32_t task_list_size_ = kDefaultTaskListSize;
    bool size_follows_default_ = true;
    std::shared_ptr<kestrel::KestrelPropertyHolder> params_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByNameSceneObject,
                "class quill::wander_trail::NecessaryObjectsByNameSceneObject")
