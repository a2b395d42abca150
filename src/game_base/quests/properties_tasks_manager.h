// The tasks of one town, by path: made by the game's builder, given the manager's action reader
// and dispatcher, and saved with their live status.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <string>

#include "game_base/quests/properties_base_task.h"

namespace quill::kestrel::properties_tasks {

class PropertiesTasksManager {
public:
    using TaskPtr = boost::shared_ptr<PropertiesBaseTask>;
    using BuilderPtr = boost::shared_ptr<PropertiesBaseTaskBuilder>;
    // Iterated in byte-wise order of the paths.
    using Tasks = std::map<std::string, TaskPtr>;

    PropertiesTasksManager(const kestrel_game::logic::ActionListReader& reader, const BuilderPtr& builder,
                           const PropertiesBaseTask::DispatcherPtr& dispatcher);
    virtual ~PropertiesTasksManager();
    PropertiesTasksManager(const PropertiesTasksManager&) = delete;
    PropertiesTasksManager& operator=(const PropertiesTasksManager&) = delete;

    // A fresh task (status none) under owner_path + "/" + name, replacing one stored there.
    void add_task(const std::string& base_path, const std::string& manager_id, const std::string& name,
                  const std::string& owner_path);
    // Null for a path that holds no task.
    PropertiesBaseTask* task_by_path(const std::string& path) const;
    const Tasks& tasks() const { return tasks_; }

    // Version 0, the count, then each path and task record in path order.
    friend void write_task_manager(io::OStream& out, const PropertiesTasksManager& manager);
    // Tasks of the record replace those of their paths; others stay.
    friend void read_task_manager(io::IStream& in, PropertiesTasksManager& manager);

private:
    TaskPtr make_task() const;

    Tasks tasks_;
    kestrel_game::logic::ActionListReader reader_;
    BuilderPtr builder_;
    PropertiesBaseTask::DispatcherPtr dispatcher_;
};

void write_task_manager(io::OStream& out, const PropertiesTasksManager& manager);
void read_task_manager(io::IStream& in, PropertiesTasksManager& manager);

}  // namespace quill::kestrel::properties_tasks
