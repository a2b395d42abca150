// The scene object finders: the container holding an item, the item of a type to work on under a
// container fader, and dependencies no takeable object satisfies.
#include "adventure/core/scene_object_finders.h"

#include <gtest/gtest.h>

#include <set>

#include "../scene_fixtures.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Builds small scenes of items, containers and faders and checks which object the finders pick.
// The type lookup may choose at random among equally good items, so one call proves little; the
// fixture repeats it over many seeds and compares the set of names that came up. Such a comparison
// requires each expected item to appear at least once and no other to appear at all.
class Finders : public ::testing::Test {
protected:
    // The type is stored before the item is built and added. Level 5 lies between the fader levels
    // 10 and 2 that the fader test uses.
    boost::shared_ptr<wt::ItemByTypeSceneObject> cup(const std::string& name) {
        SceneWorld::put_property(SceneWorld::object_path(name), "type_name", "cup");
        auto item = boost::make_shared<wt::ItemByTypeSceneObject>(name, 5);
        world.scene->add_object(item);
        return item;
    }
    std::set<std::string> found_over_draws() {
        std::set<std::string> names;
        // Seeds 1 to 39 make the draws repeatable while giving each of two equal items ample
        // chance to be picked.
        for (unsigned seed = 1; seed < 40; ++seed) {
            platform::srand(seed);
            const auto item = wt::find_item_by_type(*world.scene, "cup");
            // A lookup without a result is stored as an empty name, so a set holding only "" means
            // that no draw found an item.
            names.insert(item ? item->name() : std::string());
        }
        return names;
    }

    SceneWorld world;
};

TEST_F(Finders, AVisibleFaderAboveEveryItemOfTheTypeGivesNothing) {
    cup("cup_1");
    cup("cup_2");
    world.scene->update(0.01f);
    EXPECT_EQ(found_over_draws(), (std::set<std::string>{"cup_1", "cup_2"})) << "two equally good items";
    EXPECT_FALSE(wt::find_item_by_type(*world.scene, "plate"));

    auto fader = boost::make_shared<wt::ContainerFaderSceneObject>();
    fader->set_deep_level(10);
    world.scene->add_object(fader);
    world.scene->update(0.01f);
    // Without a visible fader the next check would not be testing the cover it is about.
    ASSERT_TRUE(fader->is_visible());
    EXPECT_EQ(found_over_draws(), std::set<std::string>{""});
    fader->set_deep_level(2);
    EXPECT_EQ(found_over_draws(), (std::set<std::string>{"cup_1", "cup_2"})) << "the fader lies below them";
    // The level goes back above the items first, so only the hiding can explain why they are found
    // again.
    fader->set_deep_level(10);
    fader->hide();
    EXPECT_EQ(found_over_draws(), (std::set<std::string>{"cup_1", "cup_2"})) << "a hidden fader";
}

TEST_F(Finders, HiddenItemsComeAfterAndThoseInAContainerFirst) {
    const auto in_box = cup("cup_1");
    const auto loose = cup("cup_2");
    SceneWorld::put_property(SceneWorld::object_path("box") + "/container", "items", "cup_1");
    auto box = boost::make_shared<wt::ContainerSceneObject>("box", 3);
    world.scene->add_object(box);
    world.scene->update(0.01f);
    // With both cups hidden, lying in the box is what sets them apart, and cup_1 wins each draw.
    in_box->hide();
    loose->hide();
    EXPECT_EQ(wt::find_container_holding("cup_1", *world.scene), box);
    EXPECT_FALSE(wt::find_container_holding("cup_2", *world.scene));
    EXPECT_EQ(found_over_draws(), std::set<std::string>{"cup_1"});
    // An item that can't be taken drops out even when it is in a container, which leaves the loose
    // cup as the fallback.
    in_box->set_takeable(false);
    EXPECT_EQ(found_over_draws(), std::set<std::string>{"cup_2"});
    loose->set_takeable(false);
    EXPECT_EQ(found_over_draws(), std::set<std::string>{""});
}

TEST_F(Finders, TheFirstMissingDependencyByName) {
    // Of the three names a_key is in the scene, so zeta and beta are missing; beta is reported
    // because it sorts first, although zeta is listed first. The two items depend on each other,
    // and that alone does not count as missing.
    SceneWorld::put_property(SceneWorld::object_path("b_ring") + "/task", "dependencies", "zeta; a_key; beta");
    SceneWorld::put_property(SceneWorld::object_path("a_key") + "/task", "dependencies", "b_ring");
    world.scene->add_object(boost::make_shared<wt::ItemByNameSceneObject>("b_ring", 1));
    world.scene->add_object(boost::make_shared<wt::ItemByNameSceneObject>("a_key", 1));
    std::string owner, missing;
    EXPECT_TRUE(wt::find_missing_dependency(*world.scene, owner, missing));
    EXPECT_EQ(owner, "b_ring");
    EXPECT_EQ(missing, "beta");
    world.scene->add_object(boost::make_shared<wt::TakeableSceneObject>("beta", 1));
    world.scene->add_object(boost::make_shared<wt::TakeableSceneObject>("zeta", 1));
    EXPECT_FALSE(wt::find_missing_dependency(*world.scene, owner, missing));
}

}  // namespace
