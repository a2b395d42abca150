// The task list: its actions, record, hints and panel.
#include "adventure/objects/tasks_game_object.h"

#include <algorithm>
#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/hint_game_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/wired_slot.h"

// Keeps the open and completed tasks, changes them on custom actions and shows them through a
// panel built by a maker that is installed from outside. A task moves one way, from open to
// completed, and each change only marks the panel dirty. The panel and the action connections are
// made at attach and dropped at detach, while the tasks and the hidden flag stay and are saved. A
// hint request depends on the hint object's charge and on the current scene's properties.
QUILL_REGISTER_FACTORY(quill::wander_trail::TasksGameObject)

namespace quill::wander_trail {

namespace {

TasksGameObject::PanelMaker& task_panel_maker() {
    // A static inside the function is built at its first use, so the maker can be set or tested
    // during static initialisation, whatever the order of the source files.
    static TasksGameObject::PanelMaker maker;
    return maker;
}

const WiredSlot task_panel_slot("TasksGameObject::set_panel_maker", "wire_adventure",
                                [] { return static_cast<bool>(task_panel_maker()); });

}  // namespace

void TasksGameObject::set_panel_maker(PanelMaker maker) { task_panel_maker() = std::move(maker); }

// This is only the starting value; load replaces it with the saved flag.
TasksGameObject::TasksGameObject() : hidden_(!interface_mode_enabled("tasks")) {}

TasksGameObject::~TasksGameObject() = default;

io::OStream& TasksGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, active_);
    out.write_string_set(completed_);
    out.write_bool(hidden_);
    return out;
}

io::IStream& TasksGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    active_.clear();
    completed_.clear();
    io::read_item(in, active_);
    in.read_string_set(completed_);
    in.read_bool(hidden_);
    return in;
}

void TasksGameObject::on_game_attached() {
    // Without a session there are neither connections nor a panel, which is why later code tests
    // control_ before using it.
    if (!game() || !game()->session()) return;
    kestrel_game::logic::ActionDispatcher& dispatcher = game()->action_dispatcher();
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&dispatcher);
    // The handler captures this, so the connections must not outlive the object; on_game_detached
    // drops them.
    connections_->connect(kestrel_game::logic::action_names::custom_action,
                          [this](const kestrel_game::logic::BaseAction& message) { on_action(message); });
    control_ = create_control();
    // A hidden panel is still created, just not attached, so that switch_interface_mode has
    // something to attach later.
    if (control_ && !hidden_) attach_control(dispatcher, control_->panel_control());
}

void TasksGameObject::on_game_detached() {
    control_.reset();
    connections_.reset();
}

TasksGameObject::PanelPtr TasksGameObject::create_control() {
    // Without a maker the result is null, and the task list works on with no panel.
    return task_panel_maker() ? task_panel_maker()(*this) : nullptr;
}

void TasksGameObject::attach_control(kestrel_game::logic::ActionDispatcher& dispatcher, kestrel::Control& control) {
    dispatcher.dispatch(kestrel_game::logic::AttachControlAction(&control, 1, 1));
}

bool TasksGameObject::is_active(const std::string& task) const {
    return std::find(active_.begin(), active_.end(), task) != active_.end();
}

bool TasksGameObject::activate_task(const std::string& task) {
    // Both collections are asked because completing a task takes its name out of active_.
    if (task.empty() || is_active(task) || is_complete(task)) return false;
    active_.push_back(task);
    mark_panel_dirty();
    return true;
}

bool TasksGameObject::complete_task(const std::string& task) {
    const auto found = std::find(active_.begin(), active_.end(), task);
    if (found == active_.end()) return false;
    active_.erase(found);
    completed_.insert(task);
    mark_panel_dirty();
    return true;
}

void TasksGameObject::mark_panel_dirty() {
    if (control_) control_->mark_dirty();
}

void TasksGameObject::on_action(const kestrel_game::logic::BaseAction& message) {
    // This test must stay ahead of the cast: static_cast checks nothing at run time, and the id is
    // what marks the message as an ActionMessage.
    if (message.id != kestrel_game::logic::action_names::custom_action) return;
    const kestrel_game::logic::Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    std::string value;
    if (action.name() == "activate_task") {
        if (action.get_string_param("name", value)) activate_task(value);
    } else if (action.name() == "set_task_complete") {
        if (action.get_string_param("name", value)) complete_task(value);
    } else if (action.name() == "switch_interface_mode") {
        // The control_ test here is what lets switch_interface_mode use the panel unchecked.
        // Without a panel the hidden flag does not change either.
        if (control_ && action.get_string_param("mode", value)) switch_interface_mode(value);
    }
}

void TasksGameObject::switch_interface_mode(const std::string& modes) {
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, modes.c_str());
    // The string names the modes to show, so "map;tasks" shows the panel and "map" alone hides it.
    const bool shown = std::find(names.begin(), names.end(), "tasks") != names.end();
    // The flag changes only together with a real detach or attach, so repeating the same mode list
    // does nothing.
    if (!shown && !hidden_) {
        control_->panel_control().detach_from_parent();
        hidden_ = true;
    } else if (shown && hidden_ && game() && game()->session()) {
        attach_control(game()->action_dispatcher(), control_->panel_control());
        hidden_ = false;
    }
}

void TasksGameObject::request_task_hint(const std::string& task) {
    // The cast of a null game gives null, so a request on a detached list ends at the return
    // below.
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game());
    const auto hint = adventure ? find_hint_game_object(*adventure) : nullptr;
    WanderTrailScene* scene = adventure ? adventure->current_scene().get() : nullptr;
    if (!hint || !scene) return;
    // Only a charge of exactly 1 counts as full; at 0.99 the player gets the low-battery text and
    // the charge stays as it is.
    if (hint->charge() != 1.0f) {
        kestrel_game::logic::Action low("set_hint");
        low.set_param("name", "root/hints/@cant_hint_low_battery");
        dispatch_custom_actions(kestrel_game::logic::ActionList{low}, *scene);
        return;
    }
    // Scene "attic" and task "find_key" give "root/scenes/attic/tasks/find_key/hint".
    const std::string path = "root/scenes/" + scene->name() + "/tasks/" + task + "/hint";
    kestrel::KestrelPropertyHolder holder(path, scene->name());
    std::vector<kestrel_game::logic::Action> actions;
    if (is_design_mode() && holder.node() && !holder.node()->own_property("actions")) {
        // The designer gets a working default hint for every task clicked.
        const std::string names = holder.get_string("actions", "set_hint");
        read_scene_actions(names, path, scene->name(), actions);
        // The default text is filled in only when the string was read as one action bearing that
        // whole string as its name, such as "set_hint"; a list of two actions fails the size test.
        if (actions.size() == 1 && actions[0].name() == names) {
            std::string base;
            std::string manager;
            if (actions[0].get_string_param("prop_base", base) &&
                actions[0].get_string_param("property_manager_id", manager)) {
                kestrel::KestrelPropertyHolder text(base, manager);
                if (text.node())
                    if (properties::Property* name = text.node()->own_property("name"))
                        name->set_value("root/hints/@default_task_hint");
            }
        }
    }
    read_scene_actions(holder.get_string("actions", ""), path, scene->name(), actions);
    // Leaving before the charge is touched means that a task without hint actions costs the player
    // nothing.
    if (actions.empty()) return;
    dispatch_custom_actions(actions, *scene);
    // The charge was exactly 1 at the test above, so taking 1 away brings it to 0.
    hint->add_charge(-1.0f);
}

}  // namespace quill::wander_trail
