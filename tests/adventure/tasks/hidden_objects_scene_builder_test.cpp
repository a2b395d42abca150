// The hidden-object builder's scenes: service objects, the level's objects, the tasks its items
// call for and the completion condition, made through the scenario's registered builder.
#include "adventure/tasks/hidden_objects_scene_builder.h"

#include <gtest/gtest.h>

#include "../core/adventure_game_fixture.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/complete_condition_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/tasks/click_penalty_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"

namespace {

using adventure_test::AdventureGameWorld;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// The scene's object list (the adventure scene's own object_at walks its material objects).
template <class T>
int builder_count_of(const logic::BaseScene& scene) {
    int count = 0;
    // The cast also accepts types derived from T, and each match adds 1. The reference is to
    // BaseScene, so its own list is walked.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        count += boost::dynamic_pointer_cast<T>(scene.object_at(i)) != nullptr;
    return count;
}

template <class T>
boost::shared_ptr<T> builder_first_of(const logic::BaseScene& scene) {
    // Returns the first match in list order, or null when there is none, so callers check the
    // result before using it.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto found = boost::dynamic_pointer_cast<T>(scene.object_at(i))) return found;
    return nullptr;
}

TEST(HiddenObjectsSceneBuilder, ALevelWithoutObjectsHasServiceObjectsAndCompletesAtOnce) {
    AdventureGameWorld world;
    ASSERT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
    std::vector<std::string> completes;
    // Connected before the scene starts, so a completion sent in its very first step is heard too.
    logic::ActionConnections listen(&world.session->action_dispatcher());
    listen.connect(logic::action_names::scene_complete, [&](const logic::BaseAction&) { completes.push_back("done"); });
    // This scene is made just to look at its objects. The game is started separately below with
    // start_scene.
    const auto scene = world.game->scenario()->create_scene(0);
    ASSERT_TRUE(scene);
    EXPECT_EQ(builder_count_of<wt::SceneResourcesObject>(*scene), 1);
    EXPECT_EQ(builder_count_of<wt::KeyHolderSceneObject>(*scene), 1);
    EXPECT_EQ(builder_count_of<wt::CompleteConditionSceneObject>(*scene), 1);
    EXPECT_EQ(builder_count_of<wt::NecessaryObjectsByNameSceneObject>(*scene), 0);
    EXPECT_EQ(builder_count_of<wt::ClickPenaltySceneObject>(*scene), 0) << "nothing to find, no penalty";
    // One each of resources, marks, sounds, completion, blinks and groups, plus the two lanterns:
    // 6 + 2 = 8. The next test builds on the same base number.
    EXPECT_EQ(scene->object_count(), 8) << "resources, marks, sounds, completion, two lanterns, blinks, groups";
    ASSERT_TRUE(world.game->start_scene(0));
    world.step(3);
    // Exactly one is expected, so a completion sent again while the scene runs on would fail here.
    EXPECT_EQ(completes.size(), 1u);
}

TEST(HiddenObjectsSceneBuilder, ItemsByNameGetOneTaskAndTheOneWaitedId) {
    // Two of the three objects are to be found by name and the lamp is a plain image, so the
    // counts below show that the image calls for no task of its own.
    AdventureGameWorld world({{"hall",
                               "<objects><key object_type=\"item_by_name\"/><coin object_type=\"item_by_name\"/>"
                               "<lamp object_type=\"image\"/></objects>"},
                              {"cellar", ""}});
    for (const char* picture : {"key", "coin", "lamp"})
        world.put(std::string("data/objects/hall/") + picture + ".png", "");
    // A picture one folder deeper than the others. Were it taken for an object, the total below
    // would be one too high.
    world.put("data/objects/hall/inputs/lamp_input.png", "");
    ASSERT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
    const auto scene = world.game->scenario()->create_scene(0);
    ASSERT_TRUE(scene);
    EXPECT_EQ(builder_count_of<wt::ItemByNameSceneObject>(*scene), 2);
    EXPECT_EQ(builder_count_of<wt::NecessaryObjectsByNameSceneObject>(*scene), 1);
    EXPECT_EQ(builder_count_of<wt::ClickPenaltySceneObject>(*scene), 1) << "a scene with something to find";
    // The 8 service objects, the 3 objects of the level, the one task and the one penalty give 13.
    EXPECT_EQ(scene->object_count(), 8 + 3 + 1 + 1) << "the mask in its own folder makes no object";
    const auto complete = builder_first_of<wt::CompleteConditionSceneObject>(*scene);
    ASSERT_TRUE(complete);
    // The size is asserted before front() is called, which must not be used on an empty list. Two
    // items still give one id, because the scene waits for the task as a whole and not for its
    // items.
    ASSERT_EQ(complete->wait_list().size(), 1u);
    EXPECT_EQ(complete->wait_list().front().name(), "necessary_objects_by_name_taked");
}

}  // namespace
