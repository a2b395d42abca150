// The payload records of the adventure's messages, read back by a handler of a dispatch.
#include "game_base/logic/screen_actions.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <climits>
#include <functional>

#include "framework/graphics/memory_image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_scene.h"

using namespace quill::kestrel_game::logic;

namespace {

// Dispatches the message to one handler of its id and hands the record it saw to `check`.
template <class Record>
void dispatch_and_read(const Record& message, const std::function<void(const Record&)>& check) {
    // A new dispatcher for each call has this one handler, so calls counts this message alone.
    ActionDispatcher dispatcher;
    int calls = 0;
    // Captures by reference, which works because the handler runs inside dispatch(), while these
    // locals exist; the count is checked right after it returns.
    dispatcher.connect(message.id, [&](const BaseAction& seen) {
        ++calls;
        EXPECT_EQ(seen.id, message.id);
        // The handler sees the base type, and the cast back is not checked at run time: id must go
        // with the record type it was sent as. Here both come from the same message.
        check(static_cast<const Record&>(seen));
    });
    dispatcher.dispatch(message);
    EXPECT_EQ(calls, 1) << message.id.name();
}

TEST(AdventureMessages, EachLayoutIsReadBackFromADispatch) {
    // Kept for the whole test, as the raw pointer sent below does not own the scene.
    const auto scene = boost::make_shared<BaseScene>("hall");
    // Record is named explicitly because a lambda is not a std::function, so the compiler could
    // not deduce it from the second argument.
    dispatch_and_read<ObjectAction>(ObjectAction(action_names::attach_scene, scene),
                                    [&](const ObjectAction& m) { EXPECT_EQ(m.object, scene); });
    dispatch_and_read<ObjectAction>(ObjectAction(action_names::lb_down, nullptr),
                                    [](const ObjectAction& m) { EXPECT_EQ(m.object, nullptr); });
    dispatch_and_read<ObjectPointerAction>(ObjectPointerAction(action_names::scene_complete, scene.get()),
                                           [&](const ObjectPointerAction& m) { EXPECT_EQ(m.object, scene.get()); });
    dispatch_and_read<NameAction>(NameAction(action_names::game_button_open, "lever"),
                                  [](const NameAction& m) { EXPECT_EQ(m.name, "lever"); });
    dispatch_and_read<FlagAction>(FlagAction(action_names::restart_current_scene, 1),
                                  [](const FlagAction& m) { EXPECT_EQ(m.flag, 1); });
    // Two different numbers, so a swap of layer and on would show.
    dispatch_and_read<ControlLayerAction>(ControlLayerAction(action_names::show_control_layer, 2, 0),
                                          [](const ControlLayerAction& m) {
                                              EXPECT_EQ(m.layer, 2);
                                              EXPECT_EQ(m.on, 0);
                                          });
    // This record takes no id and sets its own, which the handler checks. INT_MIN, the lowest int,
    // must come through unchanged.
    dispatch_and_read<SubLayerMinPriorityAction>(SubLayerMinPriorityAction(0, 1, INT_MIN),
                                                 [](const SubLayerMinPriorityAction& m) {
                                                     EXPECT_EQ(m.id, action_names::set_sub_layer_min_priority);
                                                     EXPECT_EQ(m.sub_layer, 1);
                                                     EXPECT_EQ(m.min_priority, INT_MIN);
                                                 });

    const boost::shared_ptr<Brio::Image> snapshot = boost::make_shared<Brio::MemoryImage>();
    const auto game = boost::make_shared<BaseGame>();
    // Also sets its own id. 125.5 has an exact float form, so it can be compared for equality; the
    // two pointers must be the very ones passed in.
    dispatch_and_read<ScenarioCompleteAction>(ScenarioCompleteAction(125.5f, snapshot, game),
                                              [&](const ScenarioCompleteAction& m) {
                                                  EXPECT_EQ(m.id, action_names::scenario_complete);
                                                  EXPECT_EQ(m.play_time, 125.5f);
                                                  EXPECT_EQ(m.snapshot, snapshot);
                                                  EXPECT_EQ(m.game, game);
                                              });
}

}  // namespace
