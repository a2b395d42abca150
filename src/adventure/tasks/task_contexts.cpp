// The find tasks' per-context lists.
#include "adventure/tasks/task_contexts.h"

#include <cstdint>
#include <utility>

#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::wander_trail {

// Parks and restores a find task's lists by context name, and carries the parked ones through the
// save record. A switch stores the live lists under the old name, then moves the new name's lists
// in and erases their entry, so the context just entered has no stale copy in the map; an unknown
// name starts empty. The writer and the reader go through the same fields in the same order.
bool switch_task_context(const std::string& name, std::string& current, TaskItemList& items,
                         std::list<TaskItemList::ItemPtr>& pushed, SavedTaskContexts& saved) {
    if (name == current) return false;
    SavedTaskContext& stored = saved[current];
    stored.task_list = items.items();
    stored.pushed = pushed;
    current = name;
    const auto found = saved.find(name);
    if (found != saved.end()) {
        items.items() = std::move(found->second.task_list);
        pushed = std::move(found->second.pushed);
        saved.erase(found);
    } else {
        items.clear();
        pushed.clear();
    }
    return true;
}

void write_saved_task_contexts(io::OStream& out, const SavedTaskContexts& contexts) {
    out.write_int(static_cast<std::int32_t>(contexts.size()));
    for (const auto& [name, context] : contexts) {
        out.write_std_string(name);
        out.write_int(std::int32_t{0});
        io::write_item(out, context.task_list);
        io::write_item(out, context.pushed);
    }
}

void read_saved_task_contexts(io::IStream& in, SavedTaskContexts& contexts) {
    std::int32_t count = 0;
    if (!in.read_count(count, false)) return;
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string name;
        std::int32_t zero = 0;
        SavedTaskContext context;
        in.read_string(name);
        in.read_int(zero);
        io::read_item(in, context.task_list);
        io::read_item(in, context.pushed);
        // A context cut short by a failing stream is dropped; those read before it stay.
        if (in) contexts[name] = std::move(context);
    }
}

}  // namespace quill::wander_trail
