// The game's tasks: tested by the game's conditions, raising the new-quest flag and filling the
// quest panel when started, counting completions; their builder and the dispatcher of their
// script actions.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "game_base/quests/properties_base_task.h"

namespace sun_vale {

class Game;

class SVTask : public quill::kestrel::properties_tasks::PropertiesBaseTask {
public:
    explicit SVTask(Game& game);

    // Version 0.
    void write(quill::io::OStream& out) const override;
    void read(quill::io::IStream& in) override;
    // The new-quest flag rises; the current town's quest panel shows the task.
    void on_activated() override;
    // The flag clears when no enabled town of the five locations holds a task; "task_completed"
    // counts one more; the panel drops the task.
    void on_completed() override;
    bool try_condition(const quill::kestrel_game::logic::Action& conditions) override;

private:
    Game* game_;
};

class SVTaskBuilder : public quill::kestrel::properties_tasks::PropertiesBaseTaskBuilder {
public:
    explicit SVTaskBuilder(Game& game) : game_(&game) {}
    boost::shared_ptr<quill::kestrel::properties_tasks::PropertiesBaseTask> create() override;

private:
    Game* game_;
};

// Each record whose conditions hold goes out at once as "custom_action".
class SVTasksActionsDispatcher : public quill::kestrel::properties_tasks::PropertiesTasksActionDispatcher {
public:
    explicit SVTasksActionsDispatcher(Game& game) : game_(&game) {}
    void dispatch(const quill::kestrel_game::logic::ActionList& actions) override;

private:
    Game* game_;
};

}  // namespace sun_vale
