// The scenario's scenes.
#include "adventure/core/wander_trail_game_scenario.h"

#include <gtest/gtest.h>

#include "adventure/core/wander_trail_scene.h"
#include "adventure_game_fixture.h"
#include "kestrel/xml/document.h"

namespace {

using adventure_test::AdventureGameWorld;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

TEST(WanderTrailGameScenario, OfTwoScenesOfOneNameTheFirstIsFoundAndBothAreMade) {
    // The halls stand at 0 and 2. A search by name stops at 0, so the second hall can be reached
    // by its index alone.
    AdventureGameWorld world({{"hall", ""}, {"cellar", ""}, {"hall", ""}});
    wt::WanderTrailGameScenario scenario;
    quill::kestrel::xml::Document document("xml/scenario.xml");
    ASSERT_TRUE(
        scenario.read_scenes(*quill::kestrel::xml::find_node(document.roots, "root/wander_trail/scenario/scenes")));
    EXPECT_EQ(scenario.scene_count(), 3);
    EXPECT_EQ(scenario.index_of("hall"), 0);
    EXPECT_EQ(scenario.index_of("Hall"), -1) << "names compare exactly";
    EXPECT_TRUE(scenario.create_scene(2));
    // With three scenes the valid indices are 0 to 2. Outside them create_scene answers with an
    // empty result, while scene_node throws, so callers of the two must handle a bad index
    // differently.
    EXPECT_FALSE(scenario.create_scene(3));
    EXPECT_FALSE(scenario.create_scene(-1));
    EXPECT_THROW(scenario.scene_node(3), std::out_of_range);
}

TEST(WanderTrailGameScenario, ASceneWithoutTypeOrWithAnUnknownTypeIsNotMade) {
    AdventureGameWorld world;
    // The document is replaced before set_scenario, which reads the scene list from it. The hall
    // has no type at all and the cellar names one that is not known; both are still listed and
    // fail only when they are made.
    world.put("xml/scenario.xml",
              "<root><wander_trail><scenario><scenes><hall/><cellar type=\"maze\"/></scenes></scenario></wander_trail>"
              "</root>");
    ASSERT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
    EXPECT_FALSE(world.game->scenario()->create_scene(0));
    EXPECT_FALSE(world.game->scenario()->create_scene(1));
    EXPECT_FALSE(world.game->start_scene(0));
}

TEST(WanderTrailGameScenario, AMissingScenarioLeavesTheGameWithoutPathOrObjects) {
    AdventureGameWorld world;
    EXPECT_FALSE(world.game->set_scenario("root/nowhere"));
    EXPECT_TRUE(world.game->scenario_path().empty());
    EXPECT_EQ(world.game->object_count(), 0);
}

TEST(WanderTrailGameScenario, AddSceneAppendsToTheDocumentAndTheList) {
    AdventureGameWorld world;
    ASSERT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
    // The world's own scenario lists two scenes, 0 and 1, so the new one gets index 2.
    EXPECT_EQ(world.game->scenario()->add_scene("attic"), 2);
    EXPECT_EQ(world.game->scenario()->index_of("attic"), 2);
    // Opening the document again by its name shows that the node was added to the document itself
    // and not just to the scenario's list.
    quill::kestrel::xml::Document document("xml/scenario.xml");
    const auto scenes = quill::kestrel::xml::find_node(document.roots, "root/wander_trail/scenario/scenes");
    ASSERT_TRUE(scenes);
    ASSERT_EQ(scenes->children.size(), 3u);
    EXPECT_EQ(scenes->children.back()->name, "attic");
}

}  // namespace
