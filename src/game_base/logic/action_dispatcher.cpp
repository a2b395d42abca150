// Dispatching messages to registered handlers, with removal deferred during a walk.
#include "game_base/logic/action_dispatcher.h"

#include "quill/profile/profiler.h"

namespace quill::kestrel_game::logic {

ActionDispatcher::~ActionDispatcher() = default;

std::int32_t ActionDispatcher::connect(const ActionId& id, const ActionHandler& handler) {
    std::unique_ptr<HandlerList>& slot = lists_[id.id()];
    if (!slot) slot = std::make_unique<HandlerList>();
    HandlerList* list = slot.get();
    list->entries.push_back(Entry{handler, false});
    const std::int32_t number = next_connection_++;
    connections_.emplace(number, Connection{id.id(), list, std::prev(list->entries.end())});
    return number;
}

void ActionDispatcher::disconnect(std::int32_t number) {
    const auto found = connections_.find(number);
    if (found == connections_.end()) return;
    const Connection connection = found->second;
    connections_.erase(found);
    HandlerList* list = connection.list;
    if (list->walks > 0) {
        // The walk may be running this very handler: mark it, the walk's end erases it.
        connection.position->removed = true;
        ++list->marked;
        return;
    }
    list->entries.erase(connection.position);
    if (list->entries.empty()) lists_.erase(connection.id);
}

void ActionDispatcher::sweep(std::int32_t id, HandlerList* list) {
    if (list->marked > 0) {
        list->entries.remove_if([](const Entry& e) { return e.removed; });
        list->marked = 0;
    }
    if (list->entries.empty()) lists_.erase(id);
}

void ActionDispatcher::dispatch(const BaseAction& message) {
    ProfileScope profile("ActionDispatcher::dispatch");
    const std::int32_t id = message.id.id();
    const auto found = lists_.find(id);
    if (found == lists_.end()) return;
    HandlerList* list = found->second.get();

    // Ends the walk also when a handler throws.
    struct Walk {
        ActionDispatcher* dispatcher;
        std::int32_t id;
        HandlerList* list;
        ~Walk() {
            if (--list->walks == 0) dispatcher->sweep(id, list);
        }
    } walk{this, id, list};
    ++list->walks;

    // The end is read live, so handlers appended during the walk are reached too.
    for (auto it = list->entries.begin(); it != list->entries.end(); ++it) {
        if (!it->removed) it->handler(message);
    }
}

std::size_t ActionDispatcher::handler_count(const ActionId& id) const {
    const auto found = lists_.find(id.id());
    if (found == lists_.end()) return 0;
    return found->second->entries.size() - static_cast<std::size_t>(found->second->marked);
}

void ActionConnections::connect(const ActionId& id, const ActionHandler& handler) {
    numbers_.push_back(dispatcher_->connect(id, handler));
}

void ActionConnections::disconnect_all() {
    // Taken out first, so a handler that drops this object from inside a walk finds it empty.
    std::vector<std::int32_t> numbers;
    numbers.swap(numbers_);
    for (const std::int32_t number : numbers) dispatcher_->disconnect(number);
}

}  // namespace quill::kestrel_game::logic
