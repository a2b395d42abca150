// Dispatch order, registration numbers, changes of the lists during a walk, and subscribers.
#include "game_base/logic/action_dispatcher.h"

#include <gtest/gtest.h>

#include <boost/function/function_base.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quill::kestrel_game::logic;

namespace {

const ActionId ping("test_dispatch_ping");
const ActionId pong("test_dispatch_pong");

struct Calls {
    std::vector<std::string> seen;
    ActionHandler note(const std::string& tag) {
        return [this, tag](const BaseAction&) { seen.push_back(tag); };
    }
};

TEST(ActionDispatcher, CallsHandlersOfTheIdInRegistrationOrderAndNumbersNeverRepeat) {
    ActionDispatcher dispatcher;
    Calls calls;
    EXPECT_EQ(dispatcher.connect(ping, calls.note("a")), 0);
    EXPECT_EQ(dispatcher.connect(pong, calls.note("other id")), 1);
    dispatcher.disconnect(0);
    EXPECT_EQ(dispatcher.connect(ping, calls.note("b")), 2);
    EXPECT_EQ(dispatcher.connect(ping, calls.note("c")), 3);
    dispatcher.dispatch(BaseAction(ping));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"b", "c"}));

    // Unknown numbers, twice-removed numbers and ids without handlers change nothing.
    dispatcher.disconnect(0);
    dispatcher.disconnect(99);
    dispatcher.disconnect(-1);
    dispatcher.dispatch(BaseAction(ActionId("test_dispatch_nobody")));
    EXPECT_EQ(dispatcher.handler_count(ping), 2u);
}

TEST(ActionDispatcher, RemovingTheLastHandlerDropsTheListAndANewOneStartsAlone) {
    ActionDispatcher dispatcher;
    Calls calls;
    const std::int32_t n = dispatcher.connect(ping, calls.note("old"));
    dispatcher.disconnect(n);
    EXPECT_FALSE(dispatcher.has_list(ping));
    dispatcher.connect(ping, calls.note("new"));
    dispatcher.dispatch(BaseAction(ping));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"new"}));
}

TEST(ActionDispatcher, AHandlerConnectedDuringTheWalkRunsInTheSameWalk) {
    ActionDispatcher dispatcher;
    Calls calls;
    dispatcher.connect(ping, [&](const BaseAction&) {
        calls.seen.push_back("first");
        if (calls.seen.size() == 1) dispatcher.connect(ping, calls.note("late"));
    });
    dispatcher.connect(ping, calls.note("second"));
    dispatcher.dispatch(BaseAction(ping));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"first", "second", "late"}));
}

// The handler being run, and the list being walked, survive the removal; the removed entries
// are not called again, and the rest of the walk goes on.
TEST(ActionDispatcher, HandlersRemovedDuringTheWalkAreSafeAndNotCalledAgain) {
    ActionDispatcher dispatcher;
    Calls calls;
    std::int32_t self = -1, later = -1;
    self = dispatcher.connect(ping, [&](const BaseAction&) {
        calls.seen.push_back("self");
        dispatcher.disconnect(self);
        dispatcher.disconnect(later);
    });
    dispatcher.connect(ping, calls.note("kept"));
    later = dispatcher.connect(ping, calls.note("later"));
    dispatcher.dispatch(BaseAction(ping));
    dispatcher.dispatch(BaseAction(ping));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"self", "kept", "kept"}));
    EXPECT_EQ(dispatcher.handler_count(ping), 1u);

    // The id's only handler removes itself: the list goes once the walk is over.
    ActionDispatcher alone;
    int runs = 0;
    std::int32_t only = -1;
    only = alone.connect(pong, [&](const BaseAction&) {
        ++runs;
        alone.disconnect(only);
        alone.dispatch(BaseAction(pong));  // a nested walk over the same list sees nothing left
    });
    alone.dispatch(BaseAction(pong));
    alone.dispatch(BaseAction(pong));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(alone.has_list(pong));
}

TEST(ActionDispatcher, AThrowingHandlerStopsTheWalkAndLeavesTheDispatcherUsable) {
    ActionDispatcher dispatcher;
    Calls calls;
    std::int32_t removed = -1;
    dispatcher.connect(ping, calls.note("before"));
    dispatcher.connect(ping, [&](const BaseAction&) {
        dispatcher.disconnect(removed);
        throw std::runtime_error("handler failed");
    });
    removed = dispatcher.connect(ping, calls.note("removed"));
    dispatcher.connect(ping, calls.note("after"));
    EXPECT_THROW(dispatcher.dispatch(BaseAction(ping)), std::runtime_error);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"before"}));
    EXPECT_EQ(dispatcher.handler_count(ping), 3u);  // the removal made during the walk stands

    // A registration without a function throws when its turn comes.
    ActionDispatcher empty;
    empty.connect(pong, ActionHandler());
    EXPECT_THROW(empty.dispatch(BaseAction(pong)), boost::bad_function_call);
}

TEST(ActionConnections, DroppingThemRemovesTheirRegistrationsOnly) {
    ActionDispatcher dispatcher;
    Calls calls;
    dispatcher.connect(ping, calls.note("outsider"));
    auto subscriber = std::make_unique<ActionConnections>(&dispatcher);
    subscriber->connect(ping, calls.note("subscriber ping"));
    subscriber->connect(pong, calls.note("subscriber pong"));
    EXPECT_EQ(subscriber->numbers(), (std::vector<std::int32_t>{1, 2}));
    subscriber.reset();
    dispatcher.dispatch(BaseAction(ping));
    dispatcher.dispatch(BaseAction(pong));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"outsider"}));
    EXPECT_FALSE(dispatcher.has_list(pong));
}

// A subscriber that leaves the game from inside its own handler drops its connections mid-walk.
TEST(ActionConnections, ASubscriberMayDropItselfFromItsOwnHandler) {
    ActionDispatcher dispatcher;
    Calls calls;
    auto subscriber = std::make_unique<ActionConnections>(&dispatcher);
    subscriber->connect(ping, [&](const BaseAction&) {
        calls.seen.push_back("leaving");
        subscriber.reset();
    });
    dispatcher.connect(ping, calls.note("next"));
    dispatcher.dispatch(BaseAction(ping));
    dispatcher.dispatch(BaseAction(ping));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"leaving", "next", "next"}));
}

}  // namespace
