// The scene object's two-phase start: properties load once per attachment, after the scene's
// resources.
#include "adventure/objects/wt_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"

namespace {

using scene_test::SceneWorld;

// Counts the loads instead of reading any property. The update still goes through the base class
// before it is counted, so the object's ordinary step stays in effect.
class CountingSceneObject : public quill::wander_trail::WTSceneObject {
public:
    void load_properties() override { ++loads; }
    void on_update(float seconds) override {
        WTSceneObject::on_update(seconds);
        ++updates;
    }
    int loads = 0;
    int updates = 0;
};

TEST(WTSceneObjectStart, ZeroOfZeroResourcesLoadsAtTheFirstUpdateAndNoResourcesObjectNever) {
    SceneWorld world;
    auto object = boost::make_shared<CountingSceneObject>();
    world.scene->add_object(object);
    // Joining has already loaded once. A new attachment makes the properties pending again, and
    // the next update raises the count from 1 to 2.
    object->on_game_detached();
    object->on_game_attached();
    EXPECT_TRUE(object->properties_pending());
    world.scene->update(0.01f);
    EXPECT_EQ(object->loads, 2) << "0 of 0 resources count as loaded, at joining and at the first update";
    world.scene->update(0.01f);
    EXPECT_EQ(object->loads, 2);

    // The scene lets go of its resources object while the fixture still holds it, so an object
    // that joins now finds none. That differs from an empty set, which counts as loaded.
    world.scene->remove_object(world.resources.get());
    ASSERT_FALSE(world.scene->resources());
    auto late = boost::make_shared<CountingSceneObject>();
    world.scene->add_object(late);
    for (int i = 0; i < 3; ++i) world.scene->update(0.01f);
    EXPECT_EQ(late->loads, 0);
    EXPECT_TRUE(late->properties_pending());
    EXPECT_EQ(late->updates, 3) << "an object without resources is still updated";
}

TEST(WTSceneObjectStart, LoadsOncePerAttachmentThatReachesLoadedResources) {
    // The false leaves lamp.png listed but not loaded, so the object joins a scene whose resources
    // are incomplete.
    SceneWorld world({"lamp.png"}, false);
    auto object = boost::make_shared<CountingSceneObject>();
    world.scene->add_object(object);
    world.scene->update(0.01f);
    EXPECT_EQ(object->loads, 0) << "1 resource, none loaded";
    object->on_game_detached();
    object->on_game_attached();
    // The first attachment ended before the resources were complete and so never loaded. Only the
    // second one reaches loaded resources, which gives 1 and not 2.
    world.resources->load_all();
    world.scene->update(0.01f);
    EXPECT_EQ(object->loads, 1) << "attach, detach before loading, attach: once";

    object->on_game_detached();
    object->on_game_attached();
    // The resources have stayed loaded since the first load, so the new attachment alone causes
    // the second one.
    world.scene->update(0.01f);
    EXPECT_EQ(object->loads, 2) << "attach, load, detach, attach: twice";
}

TEST(WTSceneObjectStart, AnObjectJoiningACompleteSceneLoadsAtOnce) {
    SceneWorld world;
    auto object = boost::make_shared<CountingSceneObject>();
    // The fixture has added its fully loaded, empty resources object to the scene beforehand, so
    // the load happens inside this call, with no update.
    world.scene->add_object(object);
    EXPECT_EQ(object->loads, 1) << "the scene asks as it attaches the object";
    EXPECT_FALSE(object->properties_pending());
}

}  // namespace
