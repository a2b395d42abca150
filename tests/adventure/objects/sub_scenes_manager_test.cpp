// Sub-scenes: grouping by sub-scene, switching the shown group and remembering visibilities.
#include "adventure/objects/sub_scenes_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/renderable_scene_object.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

class SubScenes : public ::testing::Test {
protected:
    SubScenes() : world({"wall.png", "lamp.png", "sub_scenes/cupboard/jar.png", "sub_scenes/cupboard/key.png"}) {
        wall = add("wall", "");
        lamp = add("lamp", "");
        jar = add("jar", "cupboard");
        key = add("key", "cupboard");
        lamp->hide();
        world.scene->update(0.01f);
    }
    boost::shared_ptr<wt::RenderableSceneObject> add(const std::string& name, const std::string& sub_scene) {
        auto object = boost::make_shared<wt::RenderableSceneObject>(name, 0);
        object->set_sub_scene(sub_scene);
        world.scene->add_object(object);
        return object;
    }
    wt::SubScenesManager& sub_scenes() { return world.scene->sub_scenes(); }

    SceneWorld world;
    boost::shared_ptr<wt::RenderableSceneObject> wall, lamp, jar, key;
};

TEST_F(SubScenes, TheFirstStepGroupsTheObjectsAndHidesTheOtherSubScenes) {
    ASSERT_TRUE(sub_scenes().has_groups());
    EXPECT_EQ(sub_scenes().groups().at("").size(), 2u);
    EXPECT_EQ(sub_scenes().groups().at("cupboard").size(), 2u);
    EXPECT_TRUE(wall->is_visible());
    EXPECT_FALSE(jar->is_visible());
}

TEST_F(SubScenes, GoingToASubSceneAndBackRestoresTheMainViewAsItWas) {
    sub_scenes().show_sub_scene("cupboard");
    EXPECT_FALSE(wall->is_visible());
    EXPECT_TRUE(jar->is_visible());
    EXPECT_TRUE(key->is_visible());
    key->hide();
    sub_scenes().show_sub_scene("");
    EXPECT_TRUE(wall->is_visible());
    EXPECT_FALSE(lamp->is_visible()) << "hidden when the cupboard was entered";
    EXPECT_FALSE(jar->is_visible());
    sub_scenes().show_sub_scene("cupboard");
    EXPECT_TRUE(jar->is_visible());
    EXPECT_FALSE(key->is_visible()) << "hidden by an action while the cupboard was shown";
}

TEST_F(SubScenes, TheCurrentNameDoesNothingAndAnUnknownOneOnlyHides) {
    lamp->set_visible(true);
    sub_scenes().show_sub_scene("");
    EXPECT_TRUE(lamp->is_visible()) << "nothing remembered, nothing changed";
    sub_scenes().show_sub_scene("attic");
    EXPECT_FALSE(wall->is_visible());
    EXPECT_EQ(sub_scenes().current_sub_scene(), "attic");
}

TEST_F(SubScenes, AGoneObjectLeavesItsGroupAtTheNextSwitch) {
    world.scene->remove_object(lamp.get());
    sub_scenes().show_sub_scene("cupboard");
    EXPECT_EQ(sub_scenes().groups().at("").size(), 1u);
}

TEST_F(SubScenes, ASavedGameKeepsTheCurrentSubSceneAndTheRememberedVisibilities) {
    sub_scenes().show_sub_scene("cupboard");
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        sub_scenes().save(out);
    }
    wt::SubScenesManager back(world.scene.get());
    quill::io::IStream in(&buffer);
    back.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(back.current_sub_scene(), "cupboard");
    const auto& main = back.groups().at("");
    ASSERT_EQ(main.size(), 2u);
    EXPECT_TRUE(main[0].visible);
    EXPECT_FALSE(main[1].visible);
}

}  // namespace
