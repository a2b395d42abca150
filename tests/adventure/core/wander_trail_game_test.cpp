// The adventure game's part in the scene messages: the minimum depth of the scene's layer, and
// the closing messages of a background scene change handed to the main thread.
#include "adventure/core/wander_trail_game.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "../scene_fixtures.h"

namespace {

namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

TEST(WanderTrailGameMessages, MinimumDeepLevelActionsSetTheSceneLayersMinimum) {
    SceneWorld world;
    std::vector<std::int32_t> minimums;
    logic::ActionConnections connections(&world.session.action_dispatcher());
    // The lambda writes to minimums by reference, so connections is declared after it and is
    // destroyed first. The cast inside is unchecked and relies on this id carrying a
    // SubLayerMinPriorityAction.
    connections.connect(logic::action_names::set_sub_layer_min_priority, [&](const logic::BaseAction& m) {
        const auto& message = static_cast<const logic::SubLayerMinPriorityAction&>(m);
        EXPECT_EQ(message.layer, 0);
        EXPECT_EQ(message.sub_layer, 0);
        minimums.push_back(message.min_priority);
    });
    logic::Action set("set_objects_min_deep_level");
    // The level travels as text, so "12" has to arrive at the handler as the number 12.
    set.set_param("deep_level", "12");
    world.session.action_dispatcher().dispatch(logic::ActionMessage(set));
    // The reset carries no level and is answered with the lowest 32-bit value, which no priority
    // can be below. The show_object after it must add no third entry.
    world.session.action_dispatcher().dispatch(logic::ActionMessage(logic::Action("reset_objects_min_deep_level")));
    world.session.action_dispatcher().dispatch(logic::ActionMessage(logic::Action("show_object")));
    EXPECT_EQ(minimums, (std::vector<std::int32_t>{12, std::numeric_limits<std::int32_t>::min()}));
}

TEST(WanderTrailGameMessages, TheSceneChangeWorkersClosingMessagesRunOnTheMainThreadAtTheNextUpdate) {
    SceneWorld world;
    std::vector<std::string> seen;
    const std::thread::id main_thread = std::this_thread::get_id();
    logic::ActionConnections connections(&world.session.action_dispatcher());
    // One lambda serves both ids, so seen records the order across the two kinds of message and
    // not just within each.
    for (const logic::ActionId* id :
         {&logic::action_names::show_control_layer, &logic::action_names::freeze_control_layer})
        connections.connect(*id, [&](const logic::BaseAction& m) {
            const auto& message = static_cast<const logic::ControlLayerAction&>(m);
            EXPECT_EQ(std::this_thread::get_id(), main_thread);
            seen.push_back(m.id.name() + " " + std::to_string(message.layer) + " " + std::to_string(message.on));
        });
    std::thread worker([&world] { world.game->post_scene_change_end(); });
    // Joining first means the messages are already posted when seen is checked, and that no other
    // thread is running while the test reads it.
    worker.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs on the worker";
    world.game->update(0.01f);
    // Each entry is name, layer and flag. Layers 0, 1 and 2 are taken in turn, shown first and
    // then unfrozen.
    EXPECT_EQ(seen, (std::vector<std::string>{"show_control_layer 0 1", "freeze_control_layer 0 0",
                                              "show_control_layer 1 1", "freeze_control_layer 1 0",
                                              "show_control_layer 2 1", "freeze_control_layer 2 0"}));
    // A second update finds nothing left to run, so the count stays at 6.
    world.game->update(0.01f);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(WanderTrailGameMessages, UnansweredNamesDispatchHarmlessly) {
    SceneWorld world;
    for (const logic::ActionId* id :
         {&logic::action_names::take_object_by_type, &logic::action_names::take_object_by_contour,
          &logic::action_names::survey, &logic::action_names::start_resources_loading,
          &logic::action_names::resources_loaded, &logic::action_names::container_fader_detached})
        world.session.action_dispatcher().dispatch(logic::BaseAction(*id));
    // An id built again from the same text must compare equal to the registered one, or handlers
    // connected under one would miss messages sent under the other.
    logic::ActionId again("take_object");
    EXPECT_EQ(again, logic::action_names::take_object) << "one id per name wherever it is registered";
}

}  // namespace
