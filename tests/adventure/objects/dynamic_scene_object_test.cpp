// Stage objects: clicks on the shown stage move on to the last, other clicks change nothing, a
// saved scene comes back at its stage, and one without stages is refused.
#include "adventure/objects/dynamic_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/material_scene_object.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// A vase with three stages shows one at a time: the current stage is in the scene, the others are
// not. Click messages reach the vase through the dispatcher, and one that names the shown stage
// swaps it for the next until the last is reached. The records keep the stages together with the
// current index, so loading restores both. The stages must be added before the vase joins the
// scene, since a vase without any does not stay there.
class Stages : public ::testing::Test {
protected:
    Stages() {
        for (const char* name : {"vase_1", "vase_2", "vase_3"}) {
            stages.push_back(boost::make_shared<wt::MaterialSceneObject>(name, 0));
            vase->add_stage(stages.back());
        }
        world.scene->add_object(vase);
    }
    void click(const boost::shared_ptr<wt::MaterialSceneObject>& object) {
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::click_material_object, object));
    }
    // A stage counts as shown when it belongs to this scene; the vase's index is checked
    // separately.
    bool shown(std::size_t stage) const { return stages[stage]->scene() == world.scene.get(); }

    SceneWorld world;
    boost::shared_ptr<wt::DynamicSceneObject> vase = boost::make_shared<wt::DynamicSceneObject>();
    std::vector<boost::shared_ptr<wt::MaterialSceneObject>> stages;
};

TEST_F(Stages, ClicksOnTheShownStageMoveOnToTheLast) {
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    // Two clicks that must not count: a stage of the vase that is not shown, and an object the
    // vase does not know.
    click(stages[1]);
    click(boost::make_shared<wt::MaterialSceneObject>("cup", 0));
    EXPECT_EQ(vase->current_stage(), 0) << "only the shown stage counts";
    click(stages[0]);
    // This stage was ignored a moment ago and counts now, because the click before has brought it
    // into the scene.
    click(stages[1]);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    click(stages[2]);
    EXPECT_EQ(vase->current_stage(), 2);
    EXPECT_TRUE(shown(2)) << "the last stage stays";
}

TEST_F(Stages, ASavedSceneComesBackAtItsStage) {
    click(stages[0]);
    const auto read = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(read);
    const auto back = scene_test::first_scene_object<wt::DynamicSceneObject>(*read);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->current_stage(), 1);
    ASSERT_EQ(back->stages().size(), 3u);
    // Both sides must lead to one object. If the scene and the vase each read their own copy, a
    // click on the visible one would not match the vase's stage.
    EXPECT_EQ(back->stages()[1]->scene(), read.get()) << "the stage in the scene is the vase's own";
    EXPECT_EQ(read->find_object("vase_2"), back->stages()[1]);
    EXPECT_FALSE(read->find_object("vase_1"));
}

TEST(StagesRecord, AStageIndexOutsideTheStagesReadsAsTheFirst) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        quill::io::write_item(out, std::vector<boost::shared_ptr<wt::MaterialSceneObject>>{
                                       boost::make_shared<wt::MaterialSceneObject>("vase_1", 0),
                                       boost::make_shared<wt::MaterialSceneObject>("vase_2", 0)});
        // Index 7 with two stages, where only 0 and 1 are valid. The record still reads to its
        // end, and the vase falls back to stage 0 instead of reaching past the list.
        out.write_int(std::int32_t{7});
    }
    quill::io::IStream in(&buffer);
    wt::DynamicSceneObject vase;
    vase.load(in);
    EXPECT_TRUE(in.good());
    ASSERT_EQ(vase.stages().size(), 2u);
    EXPECT_EQ(vase.current_stage(), 0);
}

TEST(StagesRefused, ADynamicObjectWithoutStagesLeavesTheScene) {
    SceneWorld world;
    auto empty = boost::make_shared<wt::DynamicSceneObject>();
    world.scene->add_object(empty);
    // The refusal is checked after an update, by which time the object must no longer point to a
    // scene.
    world.scene->update(0.01f);
    EXPECT_EQ(empty->scene(), nullptr);
}

}  // namespace
