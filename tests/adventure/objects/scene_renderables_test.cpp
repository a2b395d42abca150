// What draws a scene: the tracked renderables, the controllers, the scene-object renderables
// (picture with shadow, 3D animation, empty, particles), the depth order and the property
// holder's rectangle.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../scene_fixtures.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/deep_level_order.h"
#include "adventure/objects/empty_scene_object_renderable.h"
#include "adventure/objects/particles_renderable.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/renderable_scene_object_controller.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/rotate_image_controller.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/objects/whirl_move_image_renderable_controller.h"
#include "game_base/render/image_renderable.h"
#include "kestrel/a3d/animation_builders.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using quill::kestrel_game::BaseRenderable;
using quill::kestrel_game::ImageRenderable;
using PointF = quill::math::Point2<float>;
using scene_test::scene_test_image;
using scene_test::SceneWorld;

// Writes its name to a shared list when removed.
class NamedRenderable : public BaseRenderable {
public:
    // The list is borrowed, not owned, so it has to outlive the renderable. The test declares it
    // ahead of the renderables for that reason.
    NamedRenderable(std::string name, std::vector<std::string>* removed) : name_(std::move(name)), removed_(removed) {}

protected:
    // Records the order of removal, which is how the test sees in what sequence clear() works
    // through its keys.
    void on_remove() override { removed_->push_back(name_); }
    void on_draw(Brio::Graphics&) override {}

private:
    std::string name_;
    std::vector<std::string>* removed_;
};

TEST(TrackedRenderablesSet, PurgeDropsRemovedOnesAndEmptyKeysAndClearWalksKeysInOrder) {
    logic::ActionDispatcher dispatcher;
    std::vector<std::string> removed;
    wt::TrackedRenderables set(&dispatcher);
    std::vector<std::size_t> recorded_when_sent;
    logic::ActionConnections connections(&dispatcher);
    // The handler lists the set while add() is still running. The sizes 0, 1 and 2 for three
    // additions prove that a listener does not yet find the new renderable in the set.
    connections.connect(logic::action_names::add_renderable, [&](const logic::BaseAction&) {
        std::vector<wt::TrackedRenderables::RenderablePtr> all;
        set.list(all);
        recorded_when_sent.push_back(all.size());
    });
    auto r1 = boost::make_shared<NamedRenderable>("r1", &removed);
    auto r2 = boost::make_shared<NamedRenderable>("r2", &removed);
    auto r3 = boost::make_shared<NamedRenderable>("r3", &removed);
    // Key B is filled before key A, so the later listing r1, r2, r3 shows that keys are walked in
    // sorted order and that within a key the order of adding holds.
    set.add(r3, 1, 0, "B");
    set.add(r1, 1, 0, "A");
    set.add(r2, 1, 0, "A");
    EXPECT_EQ(recorded_when_sent, (std::vector<std::size_t>{0, 1, 2})) << "the message comes before the record";
    std::vector<wt::TrackedRenderables::RenderablePtr> all;
    set.list(all);
    EXPECT_EQ(all, (std::vector<wt::TrackedRenderables::RenderablePtr>{r1, r2, r3}));

    // remove() by itself only marks the renderable as removed, and purge() takes it out of the
    // set. First r2 under A and r3 under B remain, then A is empty and just r3 is left.
    r1->remove();
    set.purge();
    EXPECT_EQ(set.count(), 2u);
    r2->remove();
    set.purge();
    EXPECT_EQ(set.count(), 1u);

    auto r4 = boost::make_shared<NamedRenderable>("r4", &removed);
    // Brings key A back after the purge emptied it. Because A sorts before B, r4 is removed ahead
    // of r3 although it was added last.
    set.add(r4, 0, 0, "A");
    // The names r1 and r2 are in the list from the removals above and would spoil the comparison.
    removed.clear();
    set.clear();
    EXPECT_EQ(removed, (std::vector<std::string>{"r4", "r3"}));
    EXPECT_EQ(set.count(), 0u);
    // The vector still holds three entries from the first listing, so an empty result also shows
    // that list() replaces the contents and does not append.
    set.list(all);
    EXPECT_TRUE(all.empty());
}

TEST(RenderableControllers, AFadeTakesItsDurationWhateverTheDistanceFromItsClampedStart) {
    struct Case {
        // The third number is the value after 0.5 of 2 seconds, a quarter of the way: 0.5 + 0.25 *
        // 0.5 = 0.625, and 1 - 0.25 * 0.25 = 0.9375.
        float from, to, at_quarter;
    } cases[] = {{0.5f, 1.0f, 0.625f}, {1.0f, 0.75f, 0.9375f}, {0.0f, 1.0f, 0.25f}};
    for (const Case& c : cases) {
        wt::RenderableSceneObjectFadeController fade(c.from, c.to, 2.0f);
        fade.start();
        fade.update(0.5f);
        EXPECT_FLOAT_EQ(fade.current(), c.at_quarter) << c.from << " to " << c.to;
        // The time is now 1.75 of 2 seconds. A fade that ran at a fixed speed per unit of alpha
        // would have ended long before for the shorter distances.
        fade.update(1.25f);
        EXPECT_FALSE(fade.is_finished()) << c.from << " to " << c.to << ": a partial fade does not end early";
        // Reaches 2 seconds exactly, as the three steps are sums of binary fractions and add up
        // without rounding.
        fade.update(0.25f);
        EXPECT_FLOAT_EQ(fade.current(), c.to);
        EXPECT_TRUE(fade.is_finished()) << c.from << " to " << c.to;
    }

    // The start value 1.5 lies above full opacity and is cut to 1 before the fade begins.
    wt::RenderableSceneObjectFadeController clamped(1.5f, 0.0f, 1.0f);
    clamped.start();
    EXPECT_FLOAT_EQ(clamped.current(), 1.0f);
    int completions = 0;
    // With equal ends there is nothing to fade, so start() itself finishes the controller and
    // reports completion once. The callback therefore has to be set before start().
    wt::RenderableSceneObjectFadeController instant(0.2f, 0.2f, 1.0f);
    instant.set_completion([&] { ++completions; });
    instant.start();
    EXPECT_TRUE(instant.is_finished());
    EXPECT_EQ(completions, 1);
}

TEST(RenderableControllers, AWhirlTurnsMovesAndScalesIntoItsTarget) {
    auto picture = boost::make_shared<ImageRenderable>(scene_test_image(20, 10), 0);
    // The picture starts at the origin with its centre at (10, 5). The target's corner (100, 50)
    // and size 40 x 20 put the final centre at (120, 60) and the final scale at 2, with one full
    // turn in half a second.
    wt::WhirlMoveImageRenderableController whirl(picture, {100, 50}, {40, 20}, 1, 0.5f);
    bool done = false;
    whirl.set_completion([&] { done = true; });
    whirl.update(0.25f);
    PointF corners[4];
    ASSERT_TRUE(picture->corners(corners));
    // Centre (65, 32.5), scale 1.5, half a turn: the top-left corner lies 15 x 7.5 right and below.
    EXPECT_NEAR(corners[0].x, 80.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 40.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 50.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 25.0f, 1e-3f);
    EXPECT_FALSE(done);
    // The total of 0.55 seconds overshoots the duration of 0.5. The picture must land exactly on
    // the target and not beyond it, and the full turn brings each corner back to its own place.
    whirl.update(0.3f);
    picture->corners(corners);
    const PointF expected[4] = {{100, 50}, {140, 50}, {140, 70}, {100, 70}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(whirl.is_finished());
}

TEST(RenderableControllers, AFlatQuadWhirlsAboutTheMeanOfItsCornersAndAGoneTargetFinishes) {
    auto line = boost::make_shared<ImageRenderable>(scene_test_image(20, 10), 0);
    // The corners lie on one line, so the diagonals have no single crossing point to serve as the
    // centre. The mean of the x values, (0 + 10 + 20 + 30) / 4 = 15, is used in its place.
    const PointF flat[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    line->set_corners(flat);
    wt::WhirlMoveImageRenderableController whirl(line, {15, 0}, {0, 0}, 0, 1.0f);
    // A step of zero applies the starting state, so the corners should come out where they were,
    // and finite in spite of the flat shape.
    whirl.update(0.0f);
    PointF corners[4];
    line->corners(corners);
    for (const PointF& c : corners) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-4f) << "the mean (15, 0) is the centre, unmoved at the start";

    bool done = false;
    auto gone = boost::make_shared<ImageRenderable>(scene_test_image(2, 2), 0);
    wt::WhirlMoveImageRenderableController orphan(gone, {0, 0}, {4, 4}, 1, 1.0f);
    orphan.set_completion([&] { done = true; });
    // Drops the last reference while the controller is still running. The controller does not keep
    // its target alive, and its next update ends it and still calls the completion.
    gone.reset();
    orphan.update(0.1f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(orphan.is_finished());
}

TEST(RenderableControllers, ARotateTurnsLinearlyFromItsStartAngle) {
    const float pi = 3.14159265f;
    auto picture = boost::make_shared<ImageRenderable>(scene_test_image(4, 4), 0);
    // The angle is the amount to turn by in one second, so a quarter of a second gives a quarter
    // of pi / 2, which is pi / 8.
    wt::RotateImageController rotate(picture, pi / 2, 1.0f);
    rotate.update(0.25f);
    EXPECT_NEAR(picture->rotation(), pi / 8, 1e-5f);
    // The total of 1.25 seconds is past the end, and the angle stops at pi / 2.
    rotate.update(1.0f);
    EXPECT_NEAR(picture->rotation(), pi / 2, 1e-5f);
    EXPECT_TRUE(rotate.is_finished());

    // Starts from the pi / 2 left by the first controller and adds 1 to it. The zero duration must
    // not lead to a division by zero: the first update makes the whole turn and finishes.
    wt::RotateImageController at_once(picture, 1.0f, 0.0f);
    int ends = 0;
    at_once.set_on_finished([&] { ++ends; });
    at_once.update(0.01f);
    EXPECT_NEAR(picture->rotation(), pi / 2 + 1.0f, 1e-5f);
    EXPECT_EQ(ends, 1);
}

// 4 x 4: the left half transparent, the right half opaque.
boost::shared_ptr<Brio::MemoryImage> half_clear_picture() {
    auto image = scene_test_image(4, 4);
    // The pixels are stored row by row, four to a row, hence y * 4 + x. A value of 0 has no alpha
    // and counts as clear.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) image->GetBits()[y * 4 + x] = 0;
    // The pixels were written directly, so the image has to be told that its bits changed.
    image->MarkBitsChanged();
    return image;
}

TEST(SceneObjectRenderableHits, OpaquePixelsHitAlsoWhenTurned) {
    wt::SceneObjectRenderable picture(half_clear_picture(), nullptr, {}, 3);
    // With the corner at (100, 100) the point (101, 101) falls on pixel (1, 1) in the clear half
    // and (103, 101) on pixel (3, 1) in the opaque half. The point at 104 is already one past the
    // last column.
    picture.set_position(wt::SceneObjectRenderable::Point(100, 100));
    EXPECT_EQ(picture.level(), 3);
    EXPECT_FALSE(picture.hit_test({101, 101}));
    EXPECT_TRUE(picture.hit_test({103, 101}));
    EXPECT_FALSE(picture.hit_test({104, 101})) << "outside";
    // Half a turn about the middle (2, 2) swaps the halves, so the same two points now give the
    // opposite answers.
    picture.set_rotation(3.14159265f, 2, 2);
    EXPECT_TRUE(picture.hit_test({101, 101}));
    EXPECT_FALSE(picture.hit_test({103, 101}));
    // Without an image the renderable stays usable: it has no size and is never hit.
    picture.set_image(nullptr);
    EXPECT_FALSE(picture.hit_test({101, 101}));
    EXPECT_EQ(picture.dimensions(), wt::SceneObjectRenderable::Dimensions(0, 0));
}

TEST(SceneObjectRenderableShadow, FollowsTheHoldersOffsetOnlyWithAShadowImage) {
    SceneWorld world;
    const std::string node = SceneWorld::object_path("lamp");
    SceneWorld::put_property(node, "shadow_offset", "5; 6");
    // Both renderables share this holder, and the local pointer keeps it alive while they ask it
    // for the offset.
    auto holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, "hall");
    wt::SceneObjectRenderable plain(scene_test_image(4, 4), nullptr, holder, 0);
    EXPECT_EQ(plain.shadow_offset(), wt::SceneObjectRenderable::Point(0, 0));
    wt::SceneObjectRenderable shaded(scene_test_image(4, 4), scene_test_image(4, 4), holder, 0);
    EXPECT_EQ(shaded.shadow_offset(), wt::SceneObjectRenderable::Point(5, 6));
    // The property changes after the renderable was made, and the new offset is returned, so the
    // value is read from the holder on each question and not stored.
    SceneWorld::put_property(node, "shadow_offset", "-2; 1");
    EXPECT_EQ(shaded.shadow_offset(), wt::SceneObjectRenderable::Point(-2, 1));
}

TEST(DeepLevelOrderSort, SceneLevelFirstThenDeepLevel) {
    SceneWorld world;
    auto deep5 = boost::make_shared<wt::RenderableSceneObject>("five", 5);
    auto deep3 = boost::make_shared<wt::RenderableSceneObject>("three", 3);
    world.scene->add_object(deep5);
    world.scene->add_object(deep3);
    // Puts the first scene above the second, which keeps its initial level. An object's scene
    // level comes from the scene it was added to.
    world.scene->set_level_number(1);
    auto lower = boost::make_shared<wt::WanderTrailScene>("attic");
    auto deep9 = boost::make_shared<wt::RenderableSceneObject>("nine", 9);
    lower->add_object(deep9);
    std::vector<boost::shared_ptr<wt::RenderableSceneObject>> objects{deep5, deep3, deep9};
    // With true the order is ascending. The object at deep level 9 comes first because its scene
    // is lower, and the deep levels 3 and 5 decide only within the same scene.
    std::sort(objects.begin(), objects.end(), wt::DeepLevelOrder(true));
    EXPECT_EQ(objects, (std::vector<boost::shared_ptr<wt::RenderableSceneObject>>{deep9, deep3, deep5}));
    // With false both keys are reversed, which gives the exact mirror image of the first order.
    std::sort(objects.begin(), objects.end(), wt::DeepLevelOrder(false));
    EXPECT_EQ(objects, (std::vector<boost::shared_ptr<wt::RenderableSceneObject>>{deep5, deep3, deep9}));
}

TEST(Animation3dRenderable, AlphaScaleSpeedPauseAndVisibility) {
    wt::Animation3dSceneObjectRenderable render(scene_test::scene_test_animation(10, false), 4);
    EXPECT_EQ(render.level(), 4);
    // The alpha is cut to the range 0 to 1 and then scaled to 255, with rounding: 0.5 gives 127.5
    // and so 128.
    for (const auto& [given, alpha] : {std::pair<float, int>{1.5f, 255}, {-1.0f, 0}, {0.5f, 128}}) {
        render.set_alpha(given);
        EXPECT_EQ(render.animation_render().color().mAlpha, alpha) << given;
    }
    // A negative scale becomes zero and does not mirror the animation.
    render.set_scale(-2);
    EXPECT_EQ(render.scale(), 0.0f);

    // The speed multiplies the step: half a second at speed 2 moves the time by 1.
    render.set_speed(2);
    render.update(0.5f);
    EXPECT_FLOAT_EQ(render.time(), 1.0f);
    render.set_paused(true);
    render.update(0.5f);
    EXPECT_FLOAT_EQ(render.time(), 1.0f);
    render.hide();
    EXPECT_FLOAT_EQ(render.time(), 0.0f) << "a change of visibility rewinds";
    // Setting the time by hand works while paused and hidden, and the update then leaves it alone.
    // The rewind belongs to the moment of hiding and to playing while hidden.
    render.set_time(1);
    render.update(0.5f);
    EXPECT_FLOAT_EQ(render.time(), 1.0f) << "paused and hidden: no rewind either";
    render.resume();
    // Now playing but still hidden: the update goes back to 0 and does not move on to 2 + 2 * 0.5
    // = 3.
    render.set_time(2);
    render.update(0.5f);
    EXPECT_FLOAT_EQ(render.time(), 0.0f) << "hidden and playing stays at its start";
}

TEST(Animation3dRenderable, SnapshotSidesArePowersOfTwoAndNoAnimationGivesNone) {
    auto animation = boost::make_shared<quill::kestrel::a3d::Animation>();
    // The width is deliberately not a power of two: 100.2 has to be rounded up to 128 for the
    // snapshot.
    auto quad = a3d_test::quad_object(0, -60, 100.2f, 60);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0xFF00FF00u));
    quad->material().diffuse_map().set_texture_name("face.png");
    animation->objects().push_back(quad);
    wt::Animation3dSceneObjectRenderable render(animation, 0);
    // Taken before the snapshot to show that the position is restored afterwards, and used again
    // by the hit tests, where the box starts at x = 30.
    render.set_position(wt::Animation3dSceneObjectRenderable::Point(30, 40));
    const auto box = render.out_box();
    EXPECT_NEAR(box.right - box.left, 100.2f, 1e-3f);
    const auto picture = render.snapshot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 128);
    EXPECT_EQ(picture->GetHeight(), 64);
    EXPECT_EQ(render.position(), wt::Animation3dSceneObjectRenderable::Point(30, 40)) << "the position is put back";
    EXPECT_TRUE(render.hit_test({50, 60}));
    EXPECT_FALSE(render.hit_test({20, 60})) << "left of the box";

    // A renderable without an animation is allowed and answers with no picture and no size.
    wt::Animation3dSceneObjectRenderable none(nullptr, 0);
    EXPECT_FALSE(none.snapshot());
    EXPECT_FALSE(none.has_image());
    EXPECT_EQ(none.dimensions(), wt::Animation3dSceneObjectRenderable::Dimensions(0, 0));
}

TEST(EmptySceneObjectRenderableAnswers, OneByOneNeverHit) {
    wt::EmptySceneObjectRenderable empty;
    // Position and alpha can be set but have no effect: the getters below still give the origin
    // and full opacity.
    empty.set_position(wt::EmptySceneObjectRenderable::Point(5, 5));
    empty.set_alpha(0.2f);
    EXPECT_EQ(empty.position(), wt::EmptySceneObjectRenderable::Point(0, 0));
    EXPECT_EQ(empty.dimensions(), wt::EmptySceneObjectRenderable::Dimensions(1, 1));
    EXPECT_EQ(empty.alpha(), 1.0f);
    EXPECT_TRUE(empty.has_image());
    // The point lies inside the one-pixel size and is still no hit.
    EXPECT_FALSE(empty.hit_test({0, 0}));
}

TEST(RenderableSceneObjectHolder, AnObjectWithoutSizeGetsAFiftyPixelRectangle) {
    SceneWorld world;
    // The object was never given a picture, so it has no size of its own to report. It is declared
    // before the holder, which points to it, and so outlives it.
    wt::RenderableSceneObject object("lamp", 0);
    wt::RenderableSceneObjectPropHolder holder(&object, SceneWorld::object_path("lamp"), "hall");
    EXPECT_EQ(holder.dimensions(), wt::RenderableSceneObjectPropHolder::Dimensions(50, 50));
}

TEST(ParticlesRenderableFollowing, StandsAboveItsRenderableAndKeepsItsPlaceWhenItGoes) {
    quill::kestrel::ParticleSystemInfo endless;
    endless.emission = 10;
    endless.lifetime = -1;
    endless.particle_life_min = endless.particle_life_max = 1;
    auto target = boost::make_shared<wt::SceneObjectRenderable>(
        scene_test_image(4, 4), nullptr, std::weak_ptr<quill::kestrel::KestrelPropertyHolder>(), 7);
    target->set_position(wt::SceneObjectRenderable::Point(20, 30));
    wt::ParticlesRenderable particles(scene_test_image(2, 2), endless, 0);
    // Attaching places the particles at once, without waiting for an update: (20, 30) plus the
    // offset (3, 4) is (23, 34).
    particles.attach_to(target, {3, 4});
    EXPECT_EQ(particles.position(), (quill::math::Point2<int>(23, 34)));
    // Moving the target does not move the particles by itself; they catch up in their next update.
    target->set_position(wt::SceneObjectRenderable::Point(40, 50));
    particles.update(0.05f);
    EXPECT_EQ(particles.position(), (quill::math::Point2<int>(43, 54)));
    // One above the target's level 7, although the particles were created with level 0.
    EXPECT_EQ(particles.level(), 8);
    // The particles do not own their target. When it goes they stay at the last position and keep
    // running, because an attached system is not ended by the loss of its target.
    target.reset();
    particles.update(0.05f);
    EXPECT_EQ(particles.position(), (quill::math::Point2<int>(43, 54)));
    EXPECT_FALSE(particles.is_removed());

    // A description file that cannot be read does not fail in the constructor. The renderable is
    // created and then removes itself in the first update.
    wt::ParticlesRenderable unreadable("no/such.psi", scene_test_image(2, 2), 0);
    unreadable.update(0.01f);
    EXPECT_TRUE(unreadable.is_removed());
}

}  // namespace
