// The scene's find-by-name task list: the least the conditions need of it so far (the items
// now listed, in order); admitting, panel and record come with the task objects' own work.
#pragma once

#include "adventure/objects/wt_scene_object.h"
#include "adventure/tasks/task_item_list.h"

namespace quill::wander_trail {

class NecessaryObjectsByNameSceneObject : public WTSceneObject {
public:
    TaskItemList& task_items() { return items_; }
    const TaskItemList& task_items() const { return items_; }

    // Taken objects wait for the next update, or a take flight is running; the scene's exits
    // refuse every point meanwhile.
    bool is_busy() const { return busy_; }
    void set_busy(bool busy) { busy_ = busy; }

private:
    TaskItemList items_;
    bool busy_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByNameSceneObject,
                "class quill::wander_trail::NecessaryObjectsByNameSceneObject")
