// The tasks manager: tasks by path and their saved record.
#include "game_base/quests/properties_tasks_manager.h"

#include "quill/io/stream.h"

namespace quill::kestrel::properties_tasks {

// Makes tasks through the game's builder and keeps them in a map under owner path, "/" and name.
// Both ways in, adding a task and reading a saved record, go through make_task, which supplies the
// dispatcher and the actions reader before the task loads and binds its nodes.
PropertiesTasksManager::PropertiesTasksManager(const kestrel_game::logic::ActionListReader& reader,
                                               const BuilderPtr& builder,
                                               const PropertiesBaseTask::DispatcherPtr& dispatcher)
    : reader_(reader), builder_(builder), dispatcher_(dispatcher) {}

PropertiesTasksManager::~PropertiesTasksManager() = default;

PropertiesTasksManager::TaskPtr PropertiesTasksManager::make_task() const {
    TaskPtr task = builder_ ? builder_->create() : TaskPtr();
    // Null when there is no builder or it makes nothing; both callers test for it.
    if (!task) return task;
    task->set_dispatcher(dispatcher_);
    task->set_actions_reader(reader_);
    return task;
}

void PropertiesTasksManager::add_task(const std::string& base_path, const std::string& manager_id,
                                      const std::string& name, const std::string& owner_path) {
    const TaskPtr task = make_task();
    if (!task) return;
    // Owner path "q1" and name "t" give the key "q1/t". A task already under that key is replaced,
    // and the new one starts with status none.
    tasks_[owner_path + "/" + name] = task;
    task->load(name, base_path, manager_id, owner_path);
}

// The match is exact: unlike the quest lookup by path, "/q1/t" does not find "q1/t".
PropertiesBaseTask* PropertiesTasksManager::task_by_path(const std::string& path) const {
    const auto found = tasks_.find(path);
    return found != tasks_.end() ? found->second.get() : nullptr;
}

void write_task_manager(io::OStream& out, const PropertiesTasksManager& manager) {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(manager.tasks_.size()));
    for (const auto& [path, task] : manager.tasks_) {
        out.write_std_string(path);
        write_task(out, *task);
    }
}

void read_task_manager(io::IStream& in, PropertiesTasksManager& manager) {
    std::int32_t version = 0;
    in.read_int(version);
    std::int32_t count = 0;
    in.read_count(count, false);
    // The stream is tested on each round, so one failed record ends the loop.
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string path;
        if (!in.read_string(path)) return;
        const PropertiesTasksManager::TaskPtr task = manager.make_task();
        // Without a task object the record cannot be read past, so the whole stream is failed.
        if (!task) {
            in.fail_logged("tasks record: the game makes no task");
            return;
        }
        // Tasks the record does not mention stay in the map as they are.
        manager.tasks_[path] = task;
        read_task(in, *task);
    }
}

}  // namespace quill::kestrel::properties_tasks
