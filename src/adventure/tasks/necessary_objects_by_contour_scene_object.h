// The scene's find-by-contour task list: the least the conditions need of it so far (the items
// now listed, in order); admitting, panel and record come with the task objects' own work.
#pragma once

#include "adventure/objects/wt_scene_object.h"
#include "adventure/tasks/task_item_list.h"

namespace quill::wander_trail {

class NecessaryObjectsByContourSceneObject : public WTSceneObject {
public:
    TaskItemList& task_items() { return items_; }
    const TaskItemList& task_items() const { return items_; }

private:
    TaskItemList items_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByContourSceneObject,
                "class quill::wander_trail::NecessaryObjectsByContourSceneObject")
