// The task lists of the contexts a find task is not in now. A level may switch a task between
// contexts; the task keeps its list and its queue of pushed items per context and brings them
// back when the level returns. The record: a count, then for each context its name, a zero, the
// list and the queue.
#pragma once

#include <list>
#include <map>
#include <string>

#include "adventure/tasks/task_item_list.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

struct SavedTaskContext {
    TaskItemList::Items task_list;
    std::list<TaskItemList::ItemPtr> pushed;
};
using SavedTaskContexts = std::map<std::string, SavedTaskContext>;

// Puts the list and the queue aside under `current` and brings back those of `name` (empty when
// it has none); `current` becomes `name`. False, with nothing changed, when `name` is current.
bool switch_task_context(const std::string& name, std::string& current, TaskItemList& items,
                         std::list<TaskItemList::ItemPtr>& pushed, SavedTaskContexts& saved);

void write_saved_task_contexts(io::OStream& out, const SavedTaskContexts& contexts);
// Adds to the map; a damaged record keeps the contexts read whole before it.
void read_saved_task_contexts(io::IStream& in, SavedTaskContexts& contexts);

}  // namespace quill::wander_trail
