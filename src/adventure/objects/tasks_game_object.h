// The adventure's task list: the open tasks in the order they were opened and the completed
// ones, the scene actions that open and close them, the record, and the panel that shows them
// (made by the interface, which the model may not include).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"

namespace quill::kestrel {
class Control;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
class ActionDispatcher;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

// What the task list asks of its panel.
class TaskListPanel {
public:
    virtual ~TaskListPanel() = default;
    virtual kestrel::Control& panel_control() = 0;
    // The lines are laid out again at the next update.
    virtual void mark_dirty() = 0;
};

class TasksGameObject : public kestrel_game::logic::BaseGameObject {
public:
    using PanelPtr = std::shared_ptr<TaskListPanel>;
    using PanelMaker = std::function<PanelPtr(TasksGameObject&)>;

    // Hidden when the interface mode "tasks" is not enabled.
    TasksGameObject();
    ~TasksGameObject() override;

    // A 4-byte version 0, the open tasks in order, the completed ones, then the hidden flag.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;
    // The farm's hidden-object mini-game makes a panel of its own.
    virtual PanelPtr create_control();
    // "attach_control" with layer 1, priority 1.
    virtual void attach_control(kestrel_game::logic::ActionDispatcher& dispatcher, kestrel::Control& control);

    // An empty, open or completed name is refused: a completed task never opens again.
    bool activate_task(const std::string& task);
    // Only an open task completes.
    bool complete_task(const std::string& task);
    bool is_active(const std::string& task) const;
    bool is_complete(const std::string& task) const { return completed_.count(task) != 0; }
    const std::set<std::string>& completed_tasks() const { return completed_; }
    std::size_t task_count() const { return active_.size(); }
    const std::string& task_at(std::size_t index) const { return active_[index]; }
    bool is_hidden() const { return hidden_; }
    const PanelPtr& control() const { return control_; }

    // A click on the task's line: the low-battery text below a full charge, else the task's hint
    // actions of the current scene, which empty the charge when there are any.
    void request_task_hint(const std::string& task);
    void on_action(const kestrel_game::logic::BaseAction& message);

    static void set_panel_maker(PanelMaker maker);

private:
    void mark_panel_dirty();
    void switch_interface_mode(const std::string& modes);

    std::vector<std::string> active_;
    std::set<std::string> completed_;
    bool hidden_;
    PanelPtr control_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TasksGameObject, "class quill::wander_trail::TasksGameObject")
