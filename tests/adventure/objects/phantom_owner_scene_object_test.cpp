// The phantom owner: its building, its visibility and alpha reaching the phantoms, and the
// phantoms leaving the scene with it.
#include "adventure/objects/phantom_owner_scene_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/wt_scene_object.h"
#include "phantom_graphs.h"
#include "quill/exception.h"

namespace {

using quill::wander_trail::MaterialSceneObject;
using quill::wander_trail::PhantomOwnerSceneObject;
using quill::wander_trail::RenderableSceneObject;
using scene_test::SceneWorld;
using PhantomMade = quill::kestrel_game::logic::BaseScene::ObjectPtr;

// The hall's owner "lamp" built with "phantoms_count" phantoms, all added to the scene.
class PhantomTest : public ::testing::Test {
public:
    PhantomTest() : world({"lamp.png"}) {}

    void build(const std::string& count) {
        SceneWorld::put_property(SceneWorld::object_path("lamp"), "phantoms_count", count);
        quill::kestrel::KestrelPropertyHolder node(SceneWorld::object_path("lamp"), "hall");
        std::vector<PhantomMade> made;
        owner = quill::wander_trail::build_phantom_owner(
            "lamp", 3, node,
            [](const std::string& name) -> PhantomMade {
                if (name == "lamp_phantom_4") return boost::make_shared<quill::wander_trail::WTSceneObject>();
                return boost::make_shared<MaterialSceneObject>(name, 2);
            },
            made);
        for (const PhantomMade& object : made) {
            world.scene->add_object(object);
            phantoms.push_back(boost::dynamic_pointer_cast<RenderableSceneObject>(object));
        }
        world.scene->add_object(owner);
    }

    SceneWorld world;
    boost::shared_ptr<PhantomOwnerSceneObject> owner;
    std::vector<boost::shared_ptr<RenderableSceneObject>> phantoms;
};

TEST_F(PhantomTest, TheCountNamesThePhantomsAndEachShowsTheOwnersPicture) {
    build("4");
    ASSERT_EQ(owner->phantom_count(), 3) << "the fourth is no renderable object and is dropped";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(phantoms[i]->name(), "lamp_phantom_" + std::to_string(i + 1));
        EXPECT_EQ(phantoms[i]->resource_name(), "lamp");
        EXPECT_TRUE(boost::dynamic_pointer_cast<quill::wander_trail::SceneObjectRenderable>(phantoms[i]->renderable()));
    }
    EXPECT_FALSE(owner->renderable()->hit_test(owner->position()));
    EXPECT_EQ(owner->renderable()->dimensions(), RenderableSceneObject::Dimensions(1, 1));
}

TEST_F(PhantomTest, HidingTheOwnerHidesTheLivePhantomsOnce) {
    build("3");
    world.scene->remove_object(phantoms[1].get());
    phantoms[1].reset();
    owner->set_visible(false);
    EXPECT_FALSE(phantoms[0]->is_visible());
    EXPECT_FALSE(phantoms[2]->is_visible());

    phantoms[0]->set_visible(true);
    owner->set_visible(false);
    EXPECT_TRUE(phantoms[0]->is_visible()) << "the second hide changes nothing, so nothing is forwarded";
    owner->set_alpha(0.5f);
    EXPECT_EQ(phantoms[2]->alpha(), 0.5f);
    EXPECT_EQ(owner->renderable()->alpha(), 0.5f);
}

TEST_F(PhantomTest, RemovingTheOwnerRemovesThePhantomsAtTheNextUpdate) {
    build("2");
    world.scene->remove_object(owner.get());
    EXPECT_TRUE(phantoms[0]->scene()) << "still there until the update";
    world.scene->on_update(0.01f);
    EXPECT_FALSE(phantoms[0]->scene());
    EXPECT_FALSE(phantoms[1]->scene());
}

TEST_F(PhantomTest, NoPhantomsMakesAnOwnerThatDrawsNothing) {
    build("0");
    EXPECT_EQ(owner->phantom_count(), 0);
    EXPECT_FALSE(owner->renderable()->hit_test(owner->position()));
}

}  // namespace

namespace {

// `count` owners in `scene`, owner i's phantoms being owner i + 1 and, on a ladder, owner i + 2;
// the last owners each show a lamp. Added last first, so that each owner passes its alpha down
// as it joins, and no record nests a deeper owner's body.
struct OwnerGraph {
    OwnerGraph(quill::wander_trail::WanderTrailScene& scene, int count, bool ladder) {
        for (int i = 0; i < count; ++i)
            owners.push_back(boost::make_shared<PhantomOwnerSceneObject>("owner_" + std::to_string(i), 3));
        lamp = boost::make_shared<MaterialSceneObject>("lamp", 2);
        for (int i = 0; i < count; ++i) {
            for (int next = i + 1; next <= i + (ladder ? 2 : 1); ++next) {
                if (next < count) owners[i]->add_phantom(owners[next]);
                else if (owners[i]->phantom_count() == 0) owners[i]->add_phantom(lamp);
            }
        }
        scene.add_object(lamp);
        for (int i = count - 1; i >= 0; --i) scene.add_object(owners[i]);
    }
    std::vector<boost::shared_ptr<PhantomOwnerSceneObject>> owners;
    boost::shared_ptr<MaterialSceneObject> lamp;
};

}  // namespace

// A ladder reaches every owner along an exponential count of paths, a chain nests as deep as the
// record is long: each owner passes a change on once, and a saved ladder, or a chain deeper than
// any scene needs, is damage. Neither may hang nor run the stack out.
TEST_F(PhantomTest, ALadderOfOwnersPassesAChangeOnceAndItsRecordOrALongChainIsDamage) {
    const OwnerGraph ladder(*world.scene, 30, true);
    for (int frame = 0; frame < 3; ++frame) world.scene->on_update(0.02f);
    ladder.owners.front()->set_alpha(0.25f);
    EXPECT_EQ(ladder.lamp->alpha(), 0.25f);
    ladder.owners.front()->set_visible(false);
    EXPECT_FALSE(ladder.lamp->is_visible());
    EXPECT_FALSE(scene_test::scene_round_trip(world.scene)) << "a ladder's owners are phantoms of two owners each";

    for (const int count : {PhantomOwnerSceneObject::kMaxPhantomDepth, 20000}) {
        SCOPED_TRACE(count);
        const auto scene = boost::make_shared<quill::wander_trail::WanderTrailScene>("hall");
        const OwnerGraph chain(*scene, count, false);
        EXPECT_EQ(scene_test::scene_round_trip(scene) != nullptr, count <= PhantomOwnerSceneObject::kMaxPhantomDepth)
            << "owners nested deeper than any scene needs are damage";
    }
}

namespace {

// What refused the scene's record when it was read back; empty when it read whole.
std::string phantom_graph_refusal(const boost::shared_ptr<quill::wander_trail::WanderTrailScene>& scene) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, scene);
    }
    try {
        quill::io::IStream in(&buffer);
        in.exceptions(quill::io::fail);
        boost::shared_ptr<quill::wander_trail::WanderTrailScene> read;
        quill::io::read_item(in, read);
        return in.good() && read ? "" : "failed";
    } catch (const quill::io::Failure& failure) {
        return failure.what();
    }
}

}  // namespace

// Every owner's first properties pass down through all the owners below it, so owners sharing an
// owner would walk the shared part once each: 5,000 owners over one hub, or layers each listing
// the whole layer below, would stall the first frames for as long as the record is long, squared.
// The factory gives each owner phantoms of its own, so a record that shares an owner is damage; a
// list that names one phantom again and again keeps it once.
TEST_F(PhantomTest, AnOwnerListedByTwoOwnersIsDamageAndARepeatedPhantomIsKeptOnce) {
    using Scene = boost::shared_ptr<quill::wander_trail::WanderTrailScene>;
    struct Row {
        const char* what;
        std::function<Scene()> scene;
        bool loads;
    };
    const Row rows[] = {
        {"5,000 owners over one hub that lists one lamp 40,000 times",
         [] { return phantom_graphs::hub_scene(5000, 40000); }, false},
        {"64 layers of 40 owners, each listing the whole layer below",
         [] { return phantom_graphs::layered_scene(64, 40); }, false},
        {"two owners over one hub", [] { return phantom_graphs::hub_scene(2, 1); }, false},
        {"40 chains of 64 owners", [] { return phantom_graphs::layered_scene(64, 40, false); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string refused = phantom_graph_refusal(row.scene());
        if (row.loads) EXPECT_EQ(refused, "");
        else EXPECT_THAT(refused, ::testing::HasSubstr("phantom of two owners"));
    }

    const auto read = scene_test::scene_round_trip(phantom_graphs::hub_scene(1, 40000));
    ASSERT_TRUE(read);
    const auto hub = scene_test::first_scene_object<PhantomOwnerSceneObject>(*read);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->name(), "hub");
    ASSERT_EQ(hub->phantom_count(), 1);
    EXPECT_EQ(hub->phantom_at(0).lock()->name(), "lamp");
}
