// The scenario's scenes and the hidden-object builder's scenes.
#include "adventure/core/wander_trail_game_scenario.h"

#include <gtest/gtest.h>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/complete_condition_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/tasks/click_penalty_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "adventure_game_fixture.h"
#include "kestrel/xml/document.h"

namespace {

using adventure_test::AdventureGameWorld;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// The scene's object list (the adventure scene's own object_at walks its material objects).
template <class T>
int count_of(const logic::BaseScene& scene) {
    int count = 0;
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        count += boost::dynamic_pointer_cast<T>(scene.object_at(i)) != nullptr;
    return count;
}

template <class T>
boost::shared_ptr<T> first_of(const logic::BaseScene& scene) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto found = boost::dynamic_pointer_cast<T>(scene.object_at(i))) return found;
    return nullptr;
}

TEST(WanderTrailGameScenario, OfTwoScenesOfOneNameTheFirstIsFoundAndBothAreMade) {
    AdventureGameWorld world({{"hall", ""}, {"cellar", ""}, {"hall", ""}});
    wt::WanderTrailGameScenario scenario;
    quill::kestrel::xml::Document document("xml/scenario.xml");
    ASSERT_TRUE(
        scenario.read_scenes(*quill::kestrel::xml::find_node(document.roots, "root/wander_trail/scenario/scenes")));
    EXPECT_EQ(scenario.scene_count(), 3);
    EXPECT_EQ(scenario.index_of("hall"), 0);
    EXPECT_EQ(scenario.index_of("Hall"), -1) << "names compare exactly";
    EXPECT_TRUE(scenario.create_scene(2));
    EXPECT_FALSE(scenario.create_scene(3));
    EXPECT_FALSE(scenario.create_scene(-1));
    EXPECT_THROW(scenario.scene_node(3), std::out_of_range);
}

TEST(WanderTrailGameScenario, ASceneWithoutTypeOrWithAnUnknownTypeIsNotMade) {
    AdventureGameWorld world;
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
    EXPECT_EQ(world.game->scenario()->add_scene("attic"), 2);
    EXPECT_EQ(world.game->scenario()->index_of("attic"), 2);
    quill::kestrel::xml::Document document("xml/scenario.xml");
    const auto scenes = quill::kestrel::xml::find_node(document.roots, "root/wander_trail/scenario/scenes");
    ASSERT_TRUE(scenes);
    ASSERT_EQ(scenes->children.size(), 3u);
    EXPECT_EQ(scenes->children.back()->name, "attic");
}

TEST(HiddenObjectsSceneBuilder, ALevelWithoutObjectsHasServiceObjectsAndCompletesAtOnce) {
    AdventureGameWorld world;
    ASSERT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
    std::vector<std::string> completes;
    logic::ActionConnections listen(&world.session->action_dispatcher());
    listen.connect(logic::action_names::scene_complete, [&](const logic::BaseAction&) { completes.push_back("done"); });
    const auto scene = world.game->scenario()->create_scene(0);
    ASSERT_TRUE(scene);
    EXPECT_EQ(count_of<wt::SceneResourcesObject>(*scene), 1);
    EXPECT_EQ(count_of<wt::KeyHolderSceneObject>(*scene), 1);
    EXPECT_EQ(count_of<wt::CompleteConditionSceneObject>(*scene), 1);
    EXPECT_EQ(count_of<wt::NecessaryObjectsByNameSceneObject>(*scene), 0);
    EXPECT_EQ(count_of<wt::ClickPenaltySceneObject>(*scene), 0) << "nothing to find, no penalty";
    EXPECT_EQ(scene->object_count(), 8) << "resources, marks, sounds, completion, two lanterns, blinks, groups";
    ASSERT_TRUE(world.game->start_scene(0));
    world.step(3);
    EXPECT_EQ(completes.size(), 1u);
}

TEST(HiddenObjectsSceneBuilder, ItemsByNameGetOneTaskAndTheOneWaitedId) {
    AdventureGameWorld world({{"hall",
                               "<objects><key object_type=\"item_by_name\"/><coin object_type=\"item_by_name\"/>"
                               "<lamp object_type=\"image\"/></objects>"},
                              {"cellar", ""}});
    for (const char* picture : {"key", "coin", "lamp"})
        world.put(std::string("data/objects/hall/") + picture + ".png", "");
    world.put("data/objects/hall/inputs/lamp_input.png", "");
    ASSERT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
    const auto scene = world.game->scenario()->create_scene(0);
    ASSERT_TRUE(scene);
    EXPECT_EQ(count_of<wt::ItemByNameSceneObject>(*scene), 2);
    EXPECT_EQ(count_of<wt::NecessaryObjectsByNameSceneObject>(*scene), 1);
    EXPECT_EQ(count_of<wt::ClickPenaltySceneObject>(*scene), 1) << "a scene with something to find";
    EXPECT_EQ(scene->object_count(), 8 + 3 + 1 + 1) << "the mask in its own folder makes no object";
    const auto complete = first_of<wt::CompleteConditionSceneObject>(*scene);
    ASSERT_TRUE(complete);
    ASSERT_EQ(complete->wait_list().size(), 1u);
    EXPECT_EQ(complete->wait_list().front().name(), "necessary_objects_by_name_taked");
}

}  // namespace
