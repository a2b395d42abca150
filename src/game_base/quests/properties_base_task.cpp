// A property task: its binding to its node, its two transitions, its completion test and its
// saved record.
#include "game_base/quests/properties_base_task.h"

#include "framework/host/image_host.h"
#include "kestrel/config/config_value.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/window/keyboard.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"
#include "quill/properties/property_view_holder.h"

namespace quill::kestrel::properties_tasks {

using kestrel_game::logic::Action;
using kestrel_game::logic::ActionList;

namespace {

// Ties one quest task to its property node and moves it through its states. Loading binds three
// child nodes, whose updaters rebuild the conditions record and the two action lists from the node
// text. Activating and completing change the status, hand the matching list to the dispatcher and
// then call the subclass hook. can_complete only gives an answer and never calls complete, so the
// caller joins the two. The saved record holds the binding and the status but not the lists, which
// loading takes from the document again.
const ConfigValueReadOnly<bool> debug_tasks_switch("properties_task_debug/@debug_tasks", false);

// The virtual-key code of D: held in task debug mode, every task may complete.
constexpr std::int32_t kTaskDebugGateKey = 0x44;

bool task_debug_key_held() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->IsKeyHeld(kTaskDebugGateKey) : platform::window::key_down(kTaskDebugGateKey);
}

// Gives the node's own property the text and keeps it out of the saved document.
void set_task_debug_value(KestrelPropertyHolder& holder, const char* key, const std::string& text) {
    holder.get_string(key, text);
    if (!holder.node()) return;
    // Runs on each refresh, so the text shown follows the task's present state.
    if (properties::Property* property = holder.node()->own_property(key)) {
        property->set_value(text);
        property->set_flag(true);
    }
}

}  // namespace

// Takes the raw integer: read_task stores the saved status without a range check, so a value such
// as 7 can arrive here and ends in the default case.
const char* task_status_to_str(std::int32_t status) {
    switch (status) {
    case task_status_none: return "task_status_none";
    case task_status_active: return "task_status_active";
    case task_status_done: return "task_status_done";
    default: return "task_status_unknown";
    }
}

PropertiesBaseTask::PropertiesBaseTask() = default;

PropertiesBaseTask::~PropertiesBaseTask() = default;

// Set the reader and the selecters before this call: conditions_selecter_ is consulted only here,
// and the list updaters use reader_ whenever they run. A repeated load replaces the holders.
void PropertiesBaseTask::load(const std::string& name, const std::string& base_path, const std::string& manager_id,
                              const std::string& owner_path) {
    owner_path_ = owner_path;
    manager_id_ = manager_id;
    name_ = name;
    base_path_ = base_path;
    const bool designer = properties::property_selecters() != nullptr;
    // With base path "q1/tasks" and name "t1" the holder is opened on "q1/tasks/t1". The child
    // nodes are built from the name the holder reports, not from that text.
    task_holder_ = std::make_shared<KestrelPropertyHolder>(base_path + "/" + name, manager_id);
    const std::string task_node = task_holder_->name();

    conditions_holder_ = std::make_shared<KestrelPropertyHolder>(task_node + "/conditions", manager_id);
    const std::string conditions_node = conditions_holder_->name();
    if (designer && conditions_selecter_) properties::set_selecter(conditions_node, "conditions", conditions_selecter_);
    // The node names are captured by value because they are locals that end with load; the manager
    // id is read through the task each time.
    conditions_holder_->get_string("conditions", "",
                                   properties::make_property_value_updater<const std::string&>(
                                       [this, conditions_node, task_node](const std::string& text) {
                                           // Starts from an empty record so that nothing of the
                                           // earlier text remains. The text is not parsed here: it
                                           // travels as one parameter, with the node paths beside
                                           // it, for try_condition to interpret.
                                           conditions_ = Action();
                                           conditions_.set_param("conditions", text);
                                           conditions_.set_param("conditions_prop_base", conditions_node);
                                           conditions_.set_param("prop_base", task_node);
                                           conditions_.set_param("property_manager_id", manager_id_);
                                       }));

    bind_list(activate_holder_, activate_actions_, "/activate_actions");
    bind_list(complete_holder_, complete_actions_, "/complete_actions");
    if (debug_tasks_switch.value()) refresh_debug_view();
}

// The updater keeps a reference to the list, so the list must live as long as the task. Both
// callers pass a member, and the class cannot be copied, which keeps the reference and the
// captured this pointer on the same object.
void PropertiesBaseTask::bind_list(HolderPtr& holder, ActionList& list, const char* node) {
    holder = std::make_shared<KestrelPropertyHolder>(task_holder_->name() + node, manager_id_);
    const std::string list_node = holder->name();
    holder->get_string(
        "actions", "",
        properties::make_property_value_updater<const std::string&>([this, &list, list_node](const std::string& text) {
            // Without a reader the text is ignored and the list keeps its content.
            if (reader_) reader_(text, list_node, manager_id_, list);
            // Part of the updater, so the selecter is set again after each change of the text;
            // outside design mode there are no selecters and this is skipped.
            if (properties::property_selecters() && actions_selecter_)
                properties::set_selecter(list_node, "actions", actions_selecter_);
        }));
}

void PropertiesBaseTask::refresh_debug_view() {
    // activate may run on a task that was never loaded, which has no node to show.
    if (!task_holder_) return;
    if (properties::PropertyWndStyleHolder* styles = properties::property_wnd_style_holder()) {
        std::int32_t colour = 0;
        if (status_ == task_status_active) colour = 0xff0000;
        else if (status_ == task_status_done) colour = 0x969696;
        styles->set_style(task_holder_->name(), properties::ViewInfo(std::string(), colour, false, false,
                                                                     status_ == task_status_done, false, 0, false));
        PropertyWnd::instance().update_holder(task_holder_->name());
    }
    set_task_debug_value(*task_holder_, "task_path", path());
    set_task_debug_value(*task_holder_, "debug_status", task_status_to_str(status_));
    debug_owner_path_ = owner_path_;
}

// No status is refused: a done task becomes active again, and an already active one sends its
// actions once more but skips on_activated.
void PropertiesBaseTask::activate() {
    const std::int32_t old = status_;
    // Changed before the dispatch, so an action that looks at this task while it runs finds it
    // active.
    status_ = task_status_active;
    if (dispatcher_) dispatcher_->dispatch(activate_actions_);
    if (old != task_status_active) on_activated();
    if (debug_tasks_switch.value()) refresh_debug_view();
}

// The conditions are not tested here; a caller to whom they matter asks can_complete first.
void PropertiesBaseTask::complete() {
    if (status_ != task_status_active) return;
    // Set before the dispatch: if one of the actions calls complete again, that call returns at
    // the test above instead of sending the list twice.
    status_ = task_status_done;
    if (dispatcher_) dispatcher_->dispatch(complete_actions_);
    on_completed();
    if (debug_tasks_switch.value()) refresh_debug_view();
}

bool PropertiesBaseTask::can_complete() {
    // This answer skips the status as well as the conditions, while complete still accepts only an
    // active task.
    if (debug_tasks_switch.value() && task_debug_key_held()) return true;
    // The status is tested first, so try_condition is not run for a task that is idle or done. The
    // base version accepts everything; a subclass supplies the real test.
    return status_ == task_status_active && try_condition(conditions_);
}

// The order of the fields must match read_task step by step. The leading 0 is the version, which
// is read back but not compared.
void write_task(io::OStream& out, const PropertiesBaseTask& task) {
    out.write_int(std::int32_t{0});
    out.write_std_string(task.name_);
    out.write_std_string(task.base_path_);
    out.write_std_string(task.manager_id_);
    out.write_std_string(task.owner_path_);
    out.write_int(task.status_);
    task.write(out);
}

void read_task(io::IStream& in, PropertiesBaseTask& task) {
    std::int32_t version = 0;
    std::string name;
    std::string base_path;
    std::string manager_id;
    std::string owner_path;
    in.read_int(version);
    in.read_string(name);
    in.read_string(base_path);
    in.read_string(manager_id);
    // On failure the task returns before load, so its earlier binding and status stay.
    if (!in.read_string(owner_path)) return;
    task.load(name, base_path, manager_id, owner_path);
    std::int32_t status = task_status_none;
    if (!in.read_int(status)) return;
    task.status_ = status;
    // load has already refreshed the view, but with the status held before this record.
    if (debug_tasks_switch.value()) task.refresh_debug_view();
    task.read(in);
}

}  // namespace quill::kestrel::properties_tasks
