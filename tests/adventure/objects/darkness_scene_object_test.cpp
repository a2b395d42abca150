// Lanterns and their effect objects: the switch's state reaches the pictures in the update after
// an action, two darkness objects follow one lantern, each lantern lights only its own kind, the
// ray's scale, a lantern lit before the picture exists, and the switch's record.
#include "adventure/objects/darkness_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/darkness_scene_object_renderable.h"
#include "adventure/objects/lantern_scene_object.h"
#include "adventure/objects/ultra_violet_scene_object_renderable.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionMessage;
using scene_test::SceneWorld;

// An action switches a lantern at once, but the pictures learn of it later: the darkness and
// ultraviolet objects note the change and pass it to their effect pictures in the next scene
// update. The tests therefore check the switch straight after the action and the pictures after an
// update. The fixture holds one lantern of each kind with the objects that follow them, and the
// separate tests build their own world where loading, properties or records matter.
class Lanterns : public ::testing::Test {
protected:
    Lanterns() {
        world.scene->add_object(lantern);
        world.scene->add_object(ultra_violet);
        for (const auto& object : {dark, shade}) world.scene->add_object(object);
        world.scene->add_object(ink);
        // The effect pictures come into being in an update, so one is run before any test looks at
        // them.
        world.scene->update(0.01f);
    }
    void run(const char* name) { world.session.action_dispatcher().dispatch(ActionMessage(Action(name))); }
    // False both for a picture that is off and for one that does not exist yet; a test that needs
    // the difference has to check effect_renderable() first.
    bool lit(const boost::shared_ptr<wt::DarknessSceneObject>& object) {
        return object->effect_renderable() && object->effect_renderable()->is_enabled();
    }

    // Comes first so that it outlives the objects below it, which are added to its scene.
    SceneWorld world{{"dark.png", "shade.png", "ink.png"}};
    boost::shared_ptr<wt::LanternSceneObject> lantern = boost::make_shared<wt::LanternSceneObject>();
    boost::shared_ptr<wt::UltraVioletLanternSceneObject> ultra_violet =
        boost::make_shared<wt::UltraVioletLanternSceneObject>();
    boost::shared_ptr<wt::DarknessSceneObject> dark = make_darkness("dark");
    boost::shared_ptr<wt::DarknessSceneObject> shade = make_darkness("shade");
    boost::shared_ptr<wt::UltraVioletSceneObject> ink = boost::make_shared<wt::UltraVioletSceneObject>("ink", 0);

private:
    // Static because it runs in the member initializers, while the fixture is still being built.
    static boost::shared_ptr<wt::DarknessSceneObject> make_darkness(const std::string& name) {
        auto object = boost::make_shared<wt::DarknessSceneObject>(name, 0);
        object->set_resource_name(name);
        return object;
    }
};

TEST_F(Lanterns, TwoDarknessObjectsFollowOneLanternFromTheNextUpdate) {
    ASSERT_TRUE(dark->effect_renderable());
    EXPECT_FALSE(lit(dark));
    run("lantern_on");
    EXPECT_TRUE(lantern->is_on());
    EXPECT_FALSE(lit(dark)) << "the picture learns it in the next update";
    world.scene->update(0.01f);
    EXPECT_TRUE(lit(dark));
    EXPECT_TRUE(lit(shade));
    EXPECT_FALSE(ink->effect_renderable()->is_enabled()) << "the lantern does not light ultraviolet";

    // The lantern was on before this. Off, on and off again before one update must end as off: the
    // last state counts, not the number of changes.
    run("lantern_off");
    run("lantern_on");
    run("lantern_off");
    world.scene->update(0.01f);
    EXPECT_FALSE(lit(dark)) << "on and off in one frame leaves the darkness whole";
    EXPECT_FALSE(lit(shade));

    run("ultra_violet_on");
    world.scene->update(0.01f);
    EXPECT_TRUE(ink->effect_renderable()->is_enabled());
    EXPECT_FALSE(lit(dark)) << "ultraviolet does not open the darkness";
}

TEST(LanternScale, TheRayScaleIsTheObjectsOwnElseTheCommonOne) {
    SceneWorld world({"dark.png", "shade.png"});
    // The common scale lives in another property manager than the object's own, hence the extra
    // argument.
    SceneWorld::put_property("root/common/darkness", "lantern_scale", "1.5", quill::kestrel::kCommonPropertyManagerId);
    SceneWorld::put_property(SceneWorld::object_path("dark"), "lantern_scale", "2.0");
    auto dark = boost::make_shared<wt::DarknessSceneObject>("dark", 0);
    auto shade = boost::make_shared<wt::DarknessSceneObject>("shade", 0);
    world.scene->add_object(dark);
    world.scene->add_object(shade);
    world.scene->update(0.01f);
    ASSERT_TRUE(dark->effect_renderable());
    EXPECT_FLOAT_EQ(dark->effect_renderable()->light_scale(), 2.0f);
    EXPECT_FLOAT_EQ(shade->effect_renderable()->light_scale(), 1.5f) << "no scale of its own";
    // The value changes after the picture was built and no update runs before the check, so the
    // scale is looked up when asked for and not kept from the start.
    SceneWorld::put_property(SceneWorld::object_path("dark"), "lantern_scale", "3.0");
    EXPECT_FLOAT_EQ(dark->effect_renderable()->light_scale(), 3.0f) << "follows the designer";
}

TEST(LanternsLoading, ALanternLitBeforeThePictureExistsOpensTheDarknessOnceItDoes) {
    // The second argument leaves the resources unloaded until load_all() is called further down.
    SceneWorld world({"dark.png"}, false);
    auto lantern = boost::make_shared<wt::LanternSceneObject>();
    auto dark = boost::make_shared<wt::DarknessSceneObject>("dark", 0);
    dark->set_resource_name("dark");
    world.scene->add_object(lantern);
    world.scene->add_object(dark);
    world.session.action_dispatcher().dispatch(ActionMessage(Action("lantern_on")));
    // Updates the object alone while it has no picture to tell.
    dark->update(0.01f);
    EXPECT_FALSE(dark->effect_renderable()) << "the resources are still loading";
    // The noted change must survive that update. If it were cleared without a picture to receive
    // it, the darkness would stay whole after loading although the lantern is on.
    EXPECT_TRUE(dark->lantern_changed());
    world.resources->load_all();
    world.scene->update(0.01f);
    ASSERT_TRUE(dark->effect_renderable());
    EXPECT_TRUE(dark->effect_renderable()->is_enabled());
}

TEST(LanternRecord, TheSwitchKeepsItsState) {
    SceneWorld world;
    auto lantern = boost::make_shared<wt::LanternSceneObject>();
    world.scene->add_object(lantern);
    world.session.action_dispatcher().dispatch(ActionMessage(Action("lantern_on")));
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        lantern->save(out);
    }
    quill::io::IStream in(&buffer);
    // This lantern is in no scene and receives no action, so its state can come only from the
    // record.
    wt::LanternSceneObject read;
    read.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_TRUE(read.is_on());
}

}  // namespace
