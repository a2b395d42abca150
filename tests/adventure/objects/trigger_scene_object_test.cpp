// Triggers: started and stopped by the scene's actions, fired once in the first update whose
// condition holds, and their saved name.
#include "adventure/objects/trigger_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionMessage;
using scene_test::SceneWorld;

const std::string kDoorTrigger = "root/scenes/hall/triggers/door";

class Triggers : public ::testing::Test {
protected:
    Triggers() {
        // Fires once the mark "open" is set, and then sends "ring".
        SceneWorld::put_property(kDoorTrigger + "/conditions", "conditions", "have_marks");
        SceneWorld::put_property(kDoorTrigger + "/conditions/have_marks", "keys", "open");
        SceneWorld::put_property(kDoorTrigger + "/actions", "actions", "ring");
        world.scene->add_object(marks);
    }
    void run(const std::string& kind, const std::string& name) {
        Action action(kind);
        action.set_param("name", name);
        world.session.action_dispatcher().dispatch(ActionMessage(action));
    }
    int rings() const {
        return static_cast<int>(std::count(world.log->lines.begin(), world.log->lines.end(), "custom_action ring"));
    }

    SceneWorld world;
    boost::shared_ptr<wt::KeyHolderSceneObject> marks = boost::make_shared<wt::KeyHolderSceneObject>();
};

TEST_F(Triggers, ATriggerFiresOnceInTheFirstUpdateItsConditionHolds) {
    run("start_trigger", "door");
    run("start_trigger", "door");
    run("start_trigger", "");
    int triggers = 0;
    for (std::int32_t i = 0; i < world.scene->object_count(); ++i)
        triggers += boost::dynamic_pointer_cast<wt::TriggerSceneObject>(world.scene->BaseScene::object_at(i)) ? 1 : 0;
    EXPECT_EQ(triggers, 1);
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 0);
    marks->add_mark("open");
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 1);
    EXPECT_FALSE(world.scene->find_trigger("door")) << "left the scene right after";
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 1);
}

TEST_F(Triggers, AStoppedTriggerRunsNothingAndAnEditTakesEffectAtTheNextUpdate) {
    run("start_trigger", "door");
    run("stop_trigger", "door");
    marks->add_mark("open");
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 0);
    EXPECT_FALSE(world.scene->find_trigger("door"));

    marks->remove_mark("open");
    run("start_trigger", "door");
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 0);
    SceneWorld::put_property(kDoorTrigger + "/conditions", "conditions", "true");
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 1);
}

TEST_F(Triggers, ATriggerWithoutNodesFiresAtOnceAndOneThatStopsItselfRunsItsListOnce) {
    run("start_trigger", "nowhere");
    world.scene->update(0.01f);
    EXPECT_FALSE(world.scene->find_trigger("nowhere"));

    SceneWorld::put_property("root/scenes/hall/triggers/self/actions", "actions", "stop_trigger; ring");
    SceneWorld::put_property("root/scenes/hall/triggers/self/actions/stop_trigger", "name", "self");
    run("start_trigger", "self");
    world.scene->update(0.01f);
    EXPECT_EQ(rings(), 1) << "the list goes on after the trigger left";
    EXPECT_FALSE(world.scene->find_trigger("self"));
}

TEST_F(Triggers, ASavedTriggerKeepsItsName) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        wt::TriggerSceneObject("door").save(out);
    }
    quill::io::IStream in(&buffer);
    wt::TriggerSceneObject read;
    read.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.trigger_name(), "door");
}

}  // namespace
