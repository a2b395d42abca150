// The scene's find-by-contour task: a short list of objects shown by their outlines, drawn at
// random from the enabled contour groups (objects pushed forward by the level come first); a
// click on a listed object fades it out where it lies, the next update removes it and refills
// the list, and "necessary_objects_by_contour_taked" goes out when none is left in the scene.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "adventure/objects/find_task_scene_object.h"
#include "adventure/tasks/task_contexts.h"
#include "adventure/tasks/task_item_list.h"
#include "quill/insertion_ordered.h"

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class ItemByContourSceneObject;
class NecessaryObjectsByContourSceneObject;
class TrackedRenderables;

// What the task asks of its panel, which the interface makes (the model may not include it).
class ContourTaskPanel {
public:
    virtual ~ContourTaskPanel() = default;
    virtual kestrel::Control& panel_control() = 0;
    // Each update: outline pictures as their sources arrive, and the rebuild once loaded.
    virtual void update_cells(float seconds) = 0;
    // The entries are rebuilt from the task list.
    virtual void invalidate() = 0;
};

class NecessaryObjectsByContourSceneObject : public FindTaskSceneObject {
public:
    using ItemPtr = boost::shared_ptr<ItemByContourSceneObject>;
    using ObjectPtr = boost::shared_ptr<kestrel_game::logic::BaseSceneObject>;
    using PanelPtr = std::shared_ptr<ContourTaskPanel>;
    using PanelMaker = std::function<PanelPtr(NecessaryObjectsByContourSceneObject&)>;

    using SavedContext = SavedTaskContext;

    static constexpr int kDefaultTaskListSize = 4;

    NecessaryObjectsByContourSceneObject();
    ~NecessaryObjectsByContourSceneObject() override;

    // Version 1: the task list, the enabled groups, the taken list, the takes in flight, the
    // list size, size follows default, the context, the saved contexts, panel hidden, then the
    // current context's pushed queue (version 0 had none). Reading marks every take in flight
    // to finish, after one update left alone.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    virtual PanelPtr create_control();

    Kind kind() const override { return Kind::by_contour; }
    std::size_t task_count() const override { return items_.count(); }
    // The object itself is listed.
    bool asks_for(const kestrel_game::logic::BaseSceneObject& object) const override;
    bool lists_item(const std::string& name) const override { return items_.has(name); }
    ItemPtr task_entry(std::size_t index) const;
    // The listed entry that is the object; empty when none.
    ItemPtr find_entry(const kestrel_game::logic::BaseSceneObject* object) const;
    ItemPtr find_entry_for(const kestrel_game::logic::BaseSceneObject* object) const { return find_entry(object); }
    TaskItemList& task_items() { return items_; }
    const TaskItemList& task_items() const { return items_; }
    const std::list<TaskItemList::ItemPtr>& pushed_queue() const { return pushed_; }
    const std::set<std::string>& enabled_groups() const { return enabled_groups_; }
    const std::string& task_context() const { return task_context_; }
    int task_list_size() const { return task_list_size_; }
    bool panel_hidden() const { return panel_hidden_; }
    const PanelPtr& panel() const { return panel_; }
    std::size_t takes_in_flight_count() const { return in_flight_.size(); }
    // Of the current context, of an enabled group.
    bool can_enter_task_list(const ItemByContourSceneObject& object) const;

    static void set_panel_maker(PanelMaker maker);

private:
    void on_action(const kestrel_game::logic::BaseAction& message);
    void run_custom_action(const kestrel_game::logic::Action& action);
    void start_take(const ItemPtr& object);
    void on_fade_finished(const boost::weak_ptr<ItemByContourSceneObject>& object);
    void take_now(const ItemPtr& object);
    void set_task_context(const std::string& name);
    void dispatch(const kestrel_game::logic::BaseAction& message) const;
    ItemPtr scene_item(const std::string& name) const;

    TaskItemList items_;
    std::list<TaskItemList::ItemPtr> pushed_;
    std::set<std::string> enabled_groups_;
    std::list<ObjectPtr> taken_;
    std::string task_context_;
    std::map<std::string, SavedContext> saved_contexts_;
    // In the order the takes began, which is the order they are saved and finished in.
    InsertionOrderedMap<ItemPtr, bool> in_flight_;
    bool skip_pending_once_ = false;
    int default_task_list_size_ = kDefaultTaskListSize;
    int task_list_size_ = kDefaultTaskListSize;
    bool size_follows_default_ = true;
    PanelPtr panel_;
    bool panel_hidden_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> params_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByContourSceneObject,
                "class quill::wander_trail::NecessaryObjectsByContourSceneObject")
