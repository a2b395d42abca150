// The renderable scene object: its picture per state, its properties and their overrides, its
// saved record, next states, removal after play, and the layout editor's depth keys.
#include "adventure/objects/renderable_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/deep_level_listener.h"
#include "adventure/objects/empty_scene_object_renderable.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/particles_renderable.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

using quill::kestrel_game::logic::Action;
using quill::wander_trail::Animation3dSceneObjectRenderable;
using quill::wander_trail::EmptySceneObjectRenderable;
using quill::wander_trail::ParticleRecord;
using quill::wander_trail::RenderableSceneObject;
using quill::wander_trail::SceneObjectRenderable;
using scene_test::SceneWorld;
using Point = RenderableSceneObject::Point;

// Saves a fully set object, reads it into a new one and compares the getters. A new field in the
// record needs a setter call and an expectation here, or a mistake in its reading order could go
// unseen.
TEST(RenderableSceneObjectRecord, AVersion10RecordRoundTrips) {
    RenderableSceneObject object("lamp", 7);
    object.set_sub_scene("cupboard");
    object.set_resource_name("lamp_base");
    object.set_position(Point(12, -3));
    object.set_position_set(true);
    object.set_rotation(0.5f, RenderableSceneObject::PointF(2, 3));
    object.set_angle_set(true);
    object.set_deep_level_set(true);
    object.set_alpha(0.25f);
    object.set_alpha_set(true);
    object.set_scale(1.5f);
    object.set_scale_set(true);
    // Setting the time also turns on save_animation_time, which is why the copy is expected to
    // report it below although no call here sets it by name.
    object.set_animation_time(2.5f);
    object.set_animation_paused(true);
    object.set_visible(false);
    object.add_particles("smoke", ParticleRecord{"sparkle", "smoke", Point(4, 5)});

    const auto back = scene_test::record_round_trip(object);
    EXPECT_EQ(back->name(), "lamp");
    EXPECT_EQ(back->sub_scene(), "cupboard");
    EXPECT_EQ(back->resource_name(), "lamp_base");
    EXPECT_EQ(back->position(), Point(12, -3));
    // The floats used here (0.5, 0.25, 1.5, 2.5) have exact binary forms, so plain equality holds
    // after the round trip and no tolerance is needed.
    EXPECT_EQ(back->angle(), 0.5f);
    EXPECT_EQ(back->rotation_center().y, 3.0f);
    EXPECT_EQ(back->deep_level(), 7);
    EXPECT_EQ(back->alpha(), 0.25f);
    EXPECT_EQ(back->scale(), 1.5f);
    EXPECT_TRUE(back->save_animation_time());
    EXPECT_EQ(back->current_animation_time(), 2.5f);
    EXPECT_TRUE(back->animation_paused());
    EXPECT_FALSE(back->visible_flag());
    ASSERT_EQ(back->particles().count("smoke"), 1u);
    // The record was built as image, description, offset. Reading "smoke" and not "sparkle" here
    // shows that the two strings did not change places on the way.
    EXPECT_EQ(back->particles().at("smoke").psi, "smoke");
    EXPECT_EQ(back->particles().at("smoke").offset, Point(4, 5));
}

// Builds an old record by hand, because the object writes a newer version. The order and width of
// the writes are the format: one write too many or too few shifts every value after it. Values
// that version 3 does not hold must stay as they were in the object before load.
TEST(RenderableSceneObjectRecord, AVersion3RecordKeepsTheLaterValuesAndTakesTheNameAsResource) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // The version comes first, since it decides which of the following fields load expects.
        out.write_int(std::int32_t{3});
        out.write_int(std::int32_t{0});  // the base record, present from version 2 on
        out.write_std_string("vase");
        out.write_bool(true);
        out.write_int(std::int32_t{0});  // no particles
        // With this flag false no coordinates follow; the next value in the stream is already the
        // next flag.
        out.write_bool(false);           // position not set
        out.write_bool(true);            // properties loaded
        // The last two strings are the sub-scene and then the state, as the expectations on
        // "cellar" and "broken" show.
        out.write_std_string("cellar");
        out.write_std_string("broken");
    }
    // The object starts with values that differ from the record's. The name "old" must be
    // overwritten, while level 4, angle 1, alpha 0.5 and scale 2 must survive, which a load that
    // reset missing fields would fail.
    RenderableSceneObject object("old", 4);
    object.set_rotation(1.0f, RenderableSceneObject::PointF());
    object.set_alpha(0.5f);
    object.set_scale(2.0f);
    // This value must not survive: a version 3 record has no resource name of its own, so load
    // takes the object's name, "vase", for it.
    object.set_resource_name("something_else");
    quill::io::IStream in(&buffer);
    object.load(in);
    // Checked before the values, so that a load that read past the end of the record is reported
    // as that and not as a row of wrong fields.
    ASSERT_TRUE(in.good());
    EXPECT_EQ(object.name(), "vase");
    EXPECT_EQ(object.resource_name(), "vase");
    EXPECT_EQ(object.sub_scene(), "cellar");
    EXPECT_EQ(object.state(), "broken");
    EXPECT_EQ(object.angle(), 1.0f);
    EXPECT_EQ(object.deep_level(), 4);
    EXPECT_EQ(object.alpha(), 0.5f);
    EXPECT_EQ(object.scale(), 2.0f);
    EXPECT_FALSE(object.save_animation_time());
}

// Alpha is clamped at both ends, to 0 and 1. Scale is clamped only from below at 0, so 3 stays 3
// while -2 becomes 0.
TEST(RenderableSceneObjectValues, AlphaAndScaleAreKeptInRange) {
    struct Case {
        float alpha, stored_alpha, scale, stored_scale;
    };
    // Each case pairs an alpha with an unrelated scale to save objects. The third one checks
    // values that need no clamping, with 0 as the lowest scale allowed.
    for (const Case c : {Case{1.5f, 1.0f, -2.0f, 0.0f}, Case{-0.5f, 0.0f, 3.0f, 3.0f}, Case{0.3f, 0.3f, 0.0f, 0.0f}}) {
        RenderableSceneObject object("lamp", 0);
        object.set_alpha(c.alpha);
        object.set_scale(c.scale);
        EXPECT_EQ(object.alpha(), c.stored_alpha) << c.alpha;
        EXPECT_EQ(object.scale(), c.stored_scale) << c.scale;
    }
}

// Joining a scene is what makes the object read its properties, build its picture and announce it.
// The log keeps the announcements in the order of joining, so entry 0 is the lamp's and entry 1
// the shelf's.
TEST(RenderableSceneObjectPicture, ReadsItsPropertiesAndAnnouncesItsPictureOnItsRenderLayer) {
    // The shadow is found by name alone: for the object "lamp" it is lamp_shadow in the shadows
    // folder. No property mentions it.
    SceneWorld world({"lamp.png", "shadows/lamp_shadow.png", "shelf.png"});
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "render_layer", "above_interface");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "30; 40");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "alpha", "0.50");
    auto lamp = boost::make_shared<RenderableSceneObject>("lamp", 3);
    auto shelf = boost::make_shared<RenderableSceneObject>("shelf", 1);
    world.scene->add_object(lamp);
    world.scene->add_object(shelf);

    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(world.log->added.size(), 2u);
    EXPECT_EQ(world.log->added[0].kind, 2) << "above_interface";
    EXPECT_EQ(world.log->added[1].kind, 0) << "the default";
    EXPECT_EQ(world.log->added[0].renderable, lamp->renderable());
    auto picture = boost::dynamic_pointer_cast<SceneObjectRenderable>(lamp->renderable());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->shadow()) << "shadows/lamp_shadow";
    EXPECT_EQ(picture->position(), Point(30, 40));
    // The tolerance leaves room for an alpha kept in coarse steps, such as 1/255, which is about
    // 0.004.
    EXPECT_NEAR(picture->alpha(), 0.5f, 0.01f);
    // No deep_level property is set, so the level given to the constructor reaches the picture.
    EXPECT_EQ(picture->level(), 3);
    EXPECT_TRUE(lamp->is_visible());

    // The pointer taken before the edit is used again afterwards, so this also shows that the
    // existing picture is moved and not replaced by a new one.
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "31; 41");
    EXPECT_EQ(picture->position(), Point(31, 41)) << "the designer's edits follow";
}

// The document says 30; 40 and the running game says 5; 6. The saved object must come back with
// the game's value even though the document's property is still there when it joins the scene.
TEST(RenderableSceneObjectPicture, ValuesChangedAtRunTimeWinOverTheDocumentAfterASave) {
    SceneWorld world({"lamp.png"});
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "30; 40");
    auto lamp = boost::make_shared<RenderableSceneObject>("lamp", 0);
    world.scene->add_object(lamp);
    lamp->set_position(Point(5, 6));
    // Marks the position as the object's own. The flag goes with the record and tells the loaded
    // object to prefer its saved position to the document's.
    lamp->set_position_set(true);
    lamp->hide();
    const auto back = scene_test::record_round_trip(*lamp);
    // The copy bears the same name as the original, so the original leaves the scene before the
    // copy joins.
    world.scene->remove_object(lamp.get());
    world.scene->add_object(back);
    ASSERT_TRUE(back->renderable());
    EXPECT_EQ(back->renderable()->position(), Point(5, 6));
    EXPECT_FALSE(back->is_visible()) << "once loaded, the saved visibility is used";
}

// The default id is built from the sub-scene and the name, here sub_scenes/cupboard/jar. The plain
// jar.png is listed as well, and the shadow that exists only under the sub-scene shows that the
// plain one was not taken.
TEST(RenderableSceneObjectPicture, AStateWithoutResourceIdUsesTheDefaultIdAndSubScenesHaveTheirOwn) {
    SceneWorld world({"jar.png", "sub_scenes/cupboard/jar.png", "sub_scenes/cupboard/shadows/jar_shadow.png"});
    auto jar = boost::make_shared<RenderableSceneObject>("jar", 0);
    jar->set_sub_scene("cupboard");
    EXPECT_EQ(jar->default_resource_id(), "sub_scenes/cupboard/jar");
    world.scene->add_object(jar);
    auto picture = boost::dynamic_pointer_cast<SceneObjectRenderable>(jar->renderable());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->shadow()) << "sub_scenes/cupboard/shadows/jar_shadow";

    // The state "open" has no resource_id of its own, so entering it falls back to the default id
    // and still gives a real picture.
    jar->set_state("open");
    EXPECT_TRUE(boost::dynamic_pointer_cast<SceneObjectRenderable>(jar->renderable()));
    quill::kestrel::KestrelPropertyHolder state("root/scenes/hall/sub_scenes/cupboard/objects/jar/states/open", "hall");
    EXPECT_EQ(state.get_string("resource_id", "<none>"), "sub_scenes/cupboard/jar");

    jar->set_state("normal");
    quill::kestrel::KestrelPropertyHolder normal(jar->property_path(), "hall");
    // own_property takes no default, unlike get_string, so looking for the entry this way does not
    // supply a value for it.
    EXPECT_EQ(normal.node()->own_property("resource_id"), nullptr) << "the normal state never reads resource_id";
}

// An object without a picture holds an empty renderable and not a null pointer, so code that draws
// or hit-tests it needs no special case. The world is created without any images, which leaves
// "ghost" nothing to find.
TEST(RenderableSceneObjectPicture, UnknownResourcesAndObjectsOutsideAScenePictureNothing) {
    SceneWorld world;
    auto ghost = boost::make_shared<RenderableSceneObject>("ghost", 0);
    world.scene->add_object(ghost);
    EXPECT_TRUE(boost::dynamic_pointer_cast<EmptySceneObjectRenderable>(ghost->renderable()));
    EXPECT_FALSE(ghost->renderable()->hit_test(Point(0, 0)));

    // This object never joins a scene. Both creating a renderable and changing the state must work
    // without one.
    RenderableSceneObject loose("loose", 0);
    EXPECT_TRUE(boost::dynamic_pointer_cast<EmptySceneObjectRenderable>(loose.create_renderable(nullptr)));
    loose.set_state("open");
    EXPECT_TRUE(boost::dynamic_pointer_cast<EmptySceneObjectRenderable>(loose.renderable()));
    // The state is stored even though there is no scene to take a picture from.
    EXPECT_EQ(loose.state(), "open");
}

// While a non-looping animation with a next_state plays, state() already names the next state, and
// the picture is still the old one. A game saved in the middle therefore loads in the state that
// follows, and does not play the animation again.
TEST(RenderableSceneObjectStates, ANonLoopingStateSavesItsNextStateAndSwitchesAfterItsEnd) {
    // Animations lie in folders of their own: a folder with one lists nothing else.
    SceneWorld world({"anims/lamp.a3d", "lamp_lit.png"}, {{"anims/lamp", scene_test::scene_test_animation(2, false)}});
    // next_state is put on the object's own node, which serves the normal state; the picture of
    // "lit" is put on the node under states.
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "next_state", "lit");
    SceneWorld::put_property(SceneWorld::object_path("lamp") + "/states/lit", "resource_id", "lamp_lit");
    auto lamp = boost::make_shared<RenderableSceneObject>("lamp", 0);
    // Set before joining the scene, as the picture is made on joining; the default id "lamp" would
    // not lead to the animation's folder.
    lamp->set_resource_name("anims/lamp");
    world.scene->add_object(lamp);
    auto playing = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(lamp->renderable());
    ASSERT_TRUE(playing);
    EXPECT_EQ(lamp->state(), "lit") << "the next state is held while the animation plays";
    EXPECT_EQ(scene_test::record_round_trip(*lamp)->state(), "lit");

    // Two steps of 1.0 are needed. After the first the same renderable is still in place; the
    // second brings the animation to its end.
    playing->update(1.0f);
    world.scene->update(0.01f);
    EXPECT_EQ(lamp->renderable(), playing);
    playing->update(1.0f);
    // The renderable's update only moves its time on. The swap to the next state's picture is made
    // in the scene's update, so the order of these two calls matters.
    world.scene->update(0.01f);
    EXPECT_TRUE(boost::dynamic_pointer_cast<SceneObjectRenderable>(lamp->renderable())) << "the update after its end";
    // The replaced renderable is marked as removed, so whoever still holds it can tell that it is
    // finished.
    EXPECT_TRUE(playing->is_removed());
}

// A looping animation has no end after which to switch. The next state must not be taken early
// either, or the game would be saved as "out" while the fire burns.
TEST(RenderableSceneObjectStates, ALoopingAnimationIgnoresNextState) {
    SceneWorld world({"anims/fire.a3d"}, {{"anims/fire", scene_test::scene_test_animation(1, true)}});
    SceneWorld::put_property(SceneWorld::object_path("fire"), "next_state", "out");
    auto fire = boost::make_shared<RenderableSceneObject>("fire", 0);
    fire->set_resource_name("anims/fire");
    world.scene->add_object(fire);
    EXPECT_EQ(fire->state(), "normal");
}

// The animation lasts 1, so an update by 1.25 runs 0.25 past its end. That remainder is handed to
// the follower as its starting time, which keeps the two animations in step whatever the frame
// length.
TEST(RenderableSceneObjectStates, AnAnimationRemovedAfterPlayShowsItsFollowerAtTheOvershoot) {
    SceneWorld world({"anims/spark.a3d", "ember.png"});
    SceneWorld::put_property(SceneWorld::object_path("spark") + "/animation", "remove_after_play_over", "true");
    SceneWorld::put_property(SceneWorld::object_path("spark") + "/animation", "show_objects_after_play_over", "ember");
    auto spark = boost::make_shared<RenderableSceneObject>("spark", 0);
    spark->set_resource_name("anims/spark");
    world.scene->add_object(spark);
    auto playing = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(spark->renderable());
    ASSERT_TRUE(playing);
    playing->update(1.25f);
    world.scene->update(0.01f);
    // The object has taken itself out of the scene. The test's own shared pointer keeps it alive
    // for this check.
    EXPECT_EQ(spark->scene(), nullptr);
    ASSERT_EQ(world.log->actions.size(), 2u);
    EXPECT_EQ(world.log->actions[0].name(), "show_object");
    EXPECT_EQ(world.log->actions[0].params().at("name"), "ember");
    // The time comes after show_object because it is meant for the object which that action has
    // just shown.
    EXPECT_EQ(world.log->actions[1].name(), "set_animation_time");
    EXPECT_EQ(world.log->actions[1].params().at("time"), "0.25");
}

// Without a call to set_animation_time the flag is off. The call turns it on, and from then on the
// time goes into the record.
TEST(RenderableSceneObjectStates, SettingTheAnimationTimeKeepsItWithTheGame) {
    RenderableSceneObject object("clock", 0);
    EXPECT_FALSE(object.save_animation_time());
    object.set_animation_time(3.0f);
    EXPECT_TRUE(object.save_animation_time());
    EXPECT_EQ(scene_test::record_round_trip(object)->current_animation_time(), 3.0f);
}

// The emitter is added by an action, as a script would do it, so this covers the parsing of the
// parameters as well as the object's own handling.
TEST(RenderableSceneObjectParticles, AnEmitterFollowsItsObjectAndGoesWhenItHasFinished) {
    SceneWorld world({"lamp.png", "smoke.png"});
    auto lamp = boost::make_shared<RenderableSceneObject>("lamp", 0);
    world.scene->add_object(lamp);
    Action add("add_particles");
    add.set_param("obj_name", "lamp");
    add.set_param("particles_name", "smoke");
    add.set_param("image_id", "smoke");
    add.set_param("psi", "no_such_description");
    add.set_param("offset", "3; 4");
    world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(add));
    ASSERT_EQ(lamp->particle_renderables().count("smoke"), 1u);
    // The emitter is announced as a renderable of its own, after the lamp's picture, and so is the
    // last entry in the log.
    EXPECT_EQ(world.log->added.back().renderable, lamp->particle_renderables().at("smoke"));
    EXPECT_EQ(lamp->particles().at("smoke").offset, Point(3, 4));
    // A description that cannot be read gives an emitter that has finished at once.
    lamp->particle_renderables().at("smoke")->update(0.01f);
    // The finished emitter is collected in the scene's update. Both maps are keyed by
    // particles_name and have to lose the entry together; one left in particles() would go into
    // the next save.
    world.scene->update(0.01f);
    EXPECT_TRUE(lamp->particle_renderables().empty());
    EXPECT_TRUE(lamp->particles().empty()) << "a finished emitter is not saved either";
}

// The levels are 4, 5 and 5. A key press changes the level by one and re-sorts the scene, and
// among equal levels the object that arrives last stands on top.
TEST(DeepLevelListenerKeys, CursorUpAndDownMoveTheObjectInItsScene) {
    SceneWorld world({"a.png", "b.png", "c.png"});
    SceneWorld::put_property(SceneWorld::object_path("b"), "deep_level", "5");
    auto a = boost::make_shared<quill::wander_trail::MaterialSceneObject>("a", 4);
    auto b = boost::make_shared<quill::wander_trail::MaterialSceneObject>("b", 5);
    auto c = boost::make_shared<quill::wander_trail::MaterialSceneObject>("c", 5);
    // The order of joining matters: b and c share level 5, so b starts at index 1, below c.
    for (const auto& object : {a, b, c}) world.scene->add_object(object);
    quill::wander_trail::DeepLevelListener listener(b->property_holder());
    // Level 5 becomes 6, the order becomes a, c, b, and b is found at index 2.
    listener.on_key_down(b->property_holder().get(), 0x26);
    EXPECT_EQ(b->deep_level(), 6);
    EXPECT_EQ(world.scene->object_at(2).lock(), b) << "now above c";
    // Two presses are needed to get from 6 through 5 to 4, where b meets a.
    listener.on_key_down(b->property_holder().get(), 0x28);
    listener.on_key_down(b->property_holder().get(), 0x28);
    EXPECT_EQ(b->deep_level(), 4);
    EXPECT_EQ(world.scene->object_at(1).lock(), b) << "below c, after a of the same level";
    // This line tries a key that is neither up nor down on the right holder; the next tries a
    // valid key on a holder the listener was not made for.
    listener.on_key_down(b->property_holder().get(), 0x41);
    listener.on_key_down(c->property_holder().get(), 0x26);
    EXPECT_EQ(b->deep_level(), 4) << "other keys and other holders are ignored";
}

}  // namespace
