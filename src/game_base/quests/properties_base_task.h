// A task inside a quest: started by a quest action, completed once its conditions hold, its two
// action lists read from its node and its live status saved.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "game_base/logic/action.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::properties {
class PropertyValueSelecter;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel::properties_tasks {

// Sends a task's action list; the game derives it.
class PropertiesTasksActionDispatcher {
public:
    virtual ~PropertiesTasksActionDispatcher() = default;
    virtual void dispatch(const kestrel_game::logic::ActionList& actions) = 0;
};

class PropertiesBaseTask;

// Makes tasks of the game's class, not yet loaded.
class PropertiesBaseTaskBuilder {
public:
    virtual ~PropertiesBaseTaskBuilder() = default;
    virtual boost::shared_ptr<PropertiesBaseTask> create() = 0;
};

enum TaskStatus : std::int32_t { task_status_none = 0, task_status_active = 1, task_status_done = 2 };

// "task_status_none", "task_status_active", "task_status_done"; "task_status_unknown" otherwise.
const char* task_status_to_str(std::int32_t status);

class PropertiesBaseTask {
public:
    using DispatcherPtr = boost::shared_ptr<PropertiesTasksActionDispatcher>;
    using SelecterPtr = std::shared_ptr<properties::PropertyValueSelecter>;
    using HolderPtr = std::shared_ptr<KestrelPropertyHolder>;

    PropertiesBaseTask();
    virtual ~PropertiesBaseTask();
    PropertiesBaseTask(const PropertiesBaseTask&) = delete;
    PropertiesBaseTask& operator=(const PropertiesBaseTask&) = delete;

    // The subclass's own saved fields, after the base record.
    virtual void write(io::OStream& out) const = 0;
    virtual void read(io::IStream& in) = 0;
    virtual void on_activated() {}
    virtual void on_completed() {}
    virtual void on_reserved() {}
    virtual bool try_condition(const kestrel_game::logic::Action& /*conditions*/) { return true; }

    // Binds the task to the node base_path + "/" + name of the manager: its conditions record
    // and its two action lists, kept current with the designer's edits. The status is kept.
    void load(const std::string& name, const std::string& base_path, const std::string& manager_id,
              const std::string& owner_path);

    // Status 1, the activate actions sent, and on_activated when it was not active before.
    void activate();
    // Only an active task: status 2, the complete actions sent, then on_completed.
    void complete();
    // Active and its conditions hold (in task debug mode, also while D is held).
    bool can_complete();
    bool is_active() const { return status_ == task_status_active; }
    bool is_done() const { return status_ == task_status_done; }
    std::int32_t status() const { return status_; }

    const std::string& name() const { return name_; }
    const std::string& base_path() const { return base_path_; }
    const std::string& manager_id() const { return manager_id_; }
    const std::string& owner_path() const { return owner_path_; }
    // The owner path, "/" and the name.
    std::string path() const { return owner_path_ + "/" + name_; }
    const kestrel_game::logic::Action& conditions_record() const { return conditions_; }
    const kestrel_game::logic::ActionList& activate_actions() const { return activate_actions_; }
    const kestrel_game::logic::ActionList& complete_actions() const { return complete_actions_; }

    void set_dispatcher(const DispatcherPtr& dispatcher) { dispatcher_ = dispatcher; }
    void set_actions_reader(const kestrel_game::logic::ActionListReader& reader) { reader_ = reader; }
    void set_actions_selecter(const SelecterPtr& selecter) { actions_selecter_ = selecter; }
    void set_conditions_selecter(const SelecterPtr& selecter) { conditions_selecter_ = selecter; }

    // Version 0, name, base path, manager id, owner path, status, then the subclass's fields.
    friend void write_task(io::OStream& out, const PropertiesBaseTask& task);
    // Loads the task from the document's present content, then takes the saved status without
    // running actions or hooks.
    friend void read_task(io::IStream& in, PropertiesBaseTask& task);

private:
    void bind_list(HolderPtr& holder, kestrel_game::logic::ActionList& list, const char* node);
    void refresh_debug_view();

    std::string name_;
    std::string manager_id_;
    std::string base_path_;
    std::string owner_path_;
    std::string debug_owner_path_;
    kestrel_game::logic::ActionList activate_actions_;
    kestrel_game::logic::ActionList complete_actions_;
    kestrel_game::logic::Action conditions_;
    kestrel_game::logic::ActionListReader reader_;
    DispatcherPtr dispatcher_;
    HolderPtr task_holder_;
    HolderPtr activate_holder_;
    HolderPtr complete_holder_;
    HolderPtr conditions_holder_;
    SelecterPtr actions_selecter_;
    SelecterPtr conditions_selecter_;
    std::int32_t status_ = task_status_none;
};

void write_task(io::OStream& out, const PropertiesBaseTask& task);
void read_task(io::IStream& in, PropertiesBaseTask& task);

}  // namespace quill::kestrel::properties_tasks
