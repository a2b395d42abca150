// The message bus of a running game: handlers registered per action id, called in registration
// order; and the registrations of one subscriber, removed together.
#pragma once

#include <boost/function.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game_base/logic/action.h"

namespace quill::kestrel_game::logic {

using ActionHandler = boost::function<void(const BaseAction&)>;

// Used from one thread at a time; takes no lock. Handlers run on the live list: one connected
// for the id being dispatched runs later in the same walk. A registration removed while its id
// is being dispatched (its own included) is only marked and is not called again; the entry goes
// when the last walk over its list ends.
class ActionDispatcher {
public:
    ActionDispatcher() = default;
    // Drops every registration; no handler is called.
    ~ActionDispatcher();
    ActionDispatcher(const ActionDispatcher&) = delete;
    ActionDispatcher& operator=(const ActionDispatcher&) = delete;

    // Appends a copy of the handler to the id's list; answers the registration's number
    // (0, 1, 2, ... per dispatcher, never reused).
    std::int32_t connect(const ActionId& id, const ActionHandler& handler);
    // Removes the registration; a number that is not registered is ignored.
    void disconnect(std::int32_t number);
    // Calls every handler of the message's id in order. An exception from a handler leaves at
    // once; the handlers after it are not called and the dispatcher stays usable.
    void dispatch(const BaseAction& message);

    // Registrations in place (marked ones excluded), for tests and diagnostics.
    std::size_t handler_count(const ActionId& id) const;
    bool has_list(const ActionId& id) const { return lists_.count(id.id()) != 0; }

private:
    struct Entry {
        ActionHandler handler;
        bool removed = false;
    };
    struct HandlerList {
        std::list<Entry> entries;
        std::int32_t walks = 0;   // dispatches running over this list
        std::int32_t marked = 0;  // entries removed during a walk, still in place
    };
    struct Connection {
        std::int32_t id;
        HandlerList* list;
        std::list<Entry>::iterator position;
    };

    // After the last walk: erases the marked entries, and the list when it is empty.
    void sweep(std::int32_t id, HandlerList* list);

    std::int32_t next_connection_ = 0;
    std::unordered_map<std::int32_t, std::unique_ptr<HandlerList>> lists_;
    std::unordered_map<std::int32_t, Connection> connections_;
};

// The registrations one subscriber made. The dispatcher must outlive this object.
class ActionConnections {
public:
    explicit ActionConnections(ActionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
    ~ActionConnections() { disconnect_all(); }
    ActionConnections(const ActionConnections&) = delete;
    ActionConnections& operator=(const ActionConnections&) = delete;

    void connect(const ActionId& id, const ActionHandler& handler);
    // Removes every registration made through this object, oldest first.
    void disconnect_all();

    ActionDispatcher* dispatcher() const { return dispatcher_; }
    const std::vector<std::int32_t>& numbers() const { return numbers_; }

private:
    ActionDispatcher* dispatcher_;
    std::vector<std::int32_t> numbers_;
};

}  // namespace quill::kestrel_game::logic
