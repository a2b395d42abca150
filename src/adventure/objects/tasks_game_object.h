// The adventure's task list: the least the conditions need of it so far (which tasks are active
// and which complete); its actions, control and record come with the interface's own work.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"

namespace quill::wander_trail {

class TasksGameObject : public kestrel_game::logic::BaseGameObject {
public:
    // A 4-byte version 0, the active tasks in order, then the completed ones.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // A task becomes active once, at the end of the active list.
    void activate_task(const std::string& task) {
        if (!is_active(task)) active_.push_back(task);
    }
    // Leaves the active list and joins the completed set.
    void complete_task(const std::string& task) {
        active_.erase(std::remove(active_.begin(), active_.end(), task), active_.end());
        completed_.insert(task);
    }
    bool is_active(const std::string& task) const {
        return std::find(active_.begin(), active_.end(), task) != active_.end();
    }
    bool is_complete(const std::string& task) const { return completed_.count(task) != 0; }

private:
    std::vector<std::string> active_;
    std::set<std::string> completed_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TasksGameObject, "class quill::wander_trail::TasksGameObject")
