// The cat: its walk over the stages as objects are taken and the cat is clicked, its move to the
// last stage, and its record.
#include "adventure/objects/cat_scene_object.h"

#include <gtest/gtest.h>

#include "../tasks/by_name_fixtures.h"
#include "adventure/objects/material_scene_object.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using by_name_test::ByNameHall;
using scene_test::SceneWorld;

// Six items to find, the cat's stages cat_0 .. cat_2 with the delays given, "cat_enabled" set.
class CatTest : public ByNameHall {
protected:
    // Makes one stage for each delay: {"1", "2", "1"} gives cat_0, cat_1 and cat_2 waiting for 1,
    // 2 and 1 takes. The delay is written before the stage is handed to the cat, so it is there
    // whenever the cat reads it.
    explicit CatTest(const std::vector<std::string>& delays = {"1", "2", "1"}) {
        marks->add_mark("cat_enabled");
        for (std::size_t i = 0; i < delays.size(); ++i) {
            const std::string name = "cat_" + std::to_string(i);
            SceneWorld::put_property(SceneWorld::object_path(name), "cat_stage_delay", delays[i]);
            stages.push_back(boost::make_shared<wt::MaterialSceneObject>(name, 4));
            cat->add_stage(stages.back());
        }
    }
    // The hall is started before the cat joins, because the cat may act as soon as it is attached:
    // a first stage with no delay shows right there.
    void begin() {
        start();
        world.scene->add_object(cat);
    }
    void take() {
        // The message carries no object. It stands for "something was taken", which is enough to
        // move the cat's countdown, and the list of items to find stays as it was.
        world.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::take_object, nullptr));
    }
    void click_cat() {
        // current() is used as an index into the stages below, so the cat has to be showing before
        // it can be clicked.
        ASSERT_TRUE(cat->shown());
        world.session.action_dispatcher().dispatch(logic::ObjectAction(
            logic::action_names::click_material_object, stages[static_cast<std::size_t>(cat->current())]));
    }
    // The stage shown, or -1 while the cat is away.
    int shown_stage() const {
        // A stage counts only if it is in the scene and the cat also says it is shown; if the two
        // disagree the result is -1. Should several stages be in the scene, the highest index
        // wins.
        int in_scene = -1;
        for (std::size_t i = 0; i < stages.size(); ++i)
            if (stages[i]->scene()) in_scene = static_cast<int>(i);
        return cat->shown() ? in_scene : -1;
    }

    boost::shared_ptr<wt::CatSceneObject> cat = boost::make_shared<wt::CatSceneObject>();
    std::vector<boost::shared_ptr<wt::MaterialSceneObject>> stages;
};

TEST_F(CatTest, TheCatWalksTheStagesInOrderThenAtRandomAmongTheEarlierOnes) {
    begin();
    EXPECT_EQ(shown_stage(), -1);
    take();
    EXPECT_EQ(shown_stage(), 0);
    EXPECT_EQ(world.log->lines.back(), "custom_action show_object");
    click_cat();
    EXPECT_EQ(shown_stage(), -1);
    // Stage 1 has a delay of 2, so the first take after the click only lowers the countdown and
    // the second one shows the cat.
    take();
    EXPECT_EQ(shown_stage(), -1) << "stage 1 waits for two takes";
    take();
    EXPECT_EQ(shown_stage(), 1);
    // Stage 2 would be next in order, but as the last stage it is held back while items remain, so
    // the choice falls to the stages before the current one. From stage 1 that is stage 0 alone,
    // which makes the random pick predictable here.
    EXPECT_TRUE(cat->random_mode()) << "the last stage waits for the curtain";
    click_cat();
    take();
    EXPECT_EQ(shown_stage(), 0) << "stage 0 is the only earlier one";
    EXPECT_FALSE(marks->has_mark("cat_on_curtain"));
}

TEST_F(CatTest, WithNothingLeftToFindTheCatGoesToTheLastStage) {
    begin();
    take();
    ASSERT_EQ(shown_stage(), 0);
    // The items are taken out of the scene and out of the task's own list, so that the task's
    // count is 0 after the step. The cat then goes from stage 0 straight to stage 2, with no click
    // and no take.
    for (const auto& item : items) world.scene->remove_object(item.get());
    task->task_items().clear();
    step();
    ASSERT_EQ(task->task_count(), 0u);
    EXPECT_EQ(shown_stage(), 2);
    EXPECT_TRUE(marks->has_mark("cat_on_curtain"));
    // Neither a click nor a further take moves the cat now, where on an earlier stage the click
    // would send it away.
    click_cat();
    take();
    EXPECT_EQ(shown_stage(), 2) << "the cat stays on its last stage";
}

TEST_F(CatTest, TheRecordRoundTrips) {
    begin();
    take();
    // The save happens between two stages: the cat is hidden and stage 1 is still waiting for its
    // takes, so the countdown and the next stage hold values worth keeping. The checks compare
    // with the live cat instead of with fixed numbers.
    click_cat();
    const auto read = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(read);
    const auto back = scene_test::first_scene_object<wt::CatSceneObject>(*read);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->current(), cat->current());
    EXPECT_EQ(back->next(), cat->next());
    EXPECT_EQ(back->countdown(), cat->countdown());
    EXPECT_EQ(back->shown(), cat->shown());
    EXPECT_EQ(back->random_mode(), cat->random_mode());
    ASSERT_EQ(back->stages().size(), 3u);
    EXPECT_EQ(back->stages()[1].object->name(), "cat_1");
    EXPECT_EQ(back->stages()[1].delay, 2);
}

// The first two delays are zero, so the test needs no take at all: stage 0 appears on attach and
// stage 1 straight after the click.
class CatWithoutDelayTest : public CatTest {
protected:
    CatWithoutDelayTest() : CatTest({"0", "0", "1"}) {}
};

TEST_F(CatWithoutDelayTest, AStageWithoutDelayShowsAtOnce) {
    begin();
    EXPECT_EQ(shown_stage(), 0) << "at attach";
    click_cat();
    EXPECT_EQ(shown_stage(), 1) << "after the click";
}

class LonelyCatTest : public CatTest {
protected:
    LonelyCatTest() : CatTest({"1"}) {}
};

TEST_F(LonelyCatTest, OneStageWithTheCurtainClosedHasNoNextStage) {
    begin();
    // Two takes are more than the delay of 1, so it is not the countdown that keeps the cat away.
    // Its only stage is also its last, which stays held back, and next() reports that there is no
    // choice with -1.
    take();
    take();
    EXPECT_EQ(shown_stage(), -1);
    EXPECT_EQ(cat->next(), -1);
}

}  // namespace
