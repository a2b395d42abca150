// The animation timeline: posing, play time, named tracks and textures by name.
#include <gtest/gtest.h>

#include "animation_builders.h"

namespace quill::kestrel::a3d {
namespace {

// Counts its updates.
class CountingController : public g::Controller {
public:
    // Counts even when disabled or outside its range, so the number shows how often the timeline
    // really posed the object.
    void update(float) override { ++updates; }
    int updates = 0;
};

TEST(AnimationTimeline, PlayTimeIsTheLatestEndOfAnyRange) {
    Animation animation;
    EXPECT_EQ(animation.play_time(), 0.0f);
    auto object = a3d_test::quad_object(0, 0, 1, 1);
    animation.objects().push_back(object);
    EXPECT_EQ(animation.play_time(), 0.0f);  // a transformation without tracks has no range
    auto* counter = new CountingController;
    counter->set_begin(2);
    // The range is 2..5 and play time is its end, 5, not its length, 3.
    counter->set_end(5);
    counter->set_mode(g::Controller::clamp);
    object->add_controller(g::ControllerRef(counter));
    EXPECT_EQ(animation.play_time(), 5.0f);
    EXPECT_FALSE(animation.has_repeating_controller());
    // The controller is already in the list and was queried once; the new answer shows that the
    // result is not cached.
    counter->set_mode(g::Controller::loop);
    EXPECT_TRUE(animation.has_repeating_controller());
}

TEST(AnimationTimeline, PosingTwiceAtOneTimePosesOnce) {
    Animation animation;
    auto object = a3d_test::quad_object(0, 0, 1, 1);
    auto* counter = new CountingController;
    object->add_controller(g::ControllerRef(counter));
    animation.objects().push_back(object);
    // A negative time poses nothing, so the count is still 0 afterwards.
    animation.set_time(-1);
    EXPECT_EQ(counter->updates, 0);
    animation.set_time(1);
    // Time 1 is already posed, so this call is skipped and the count stays 1.
    animation.set_time(1);
    EXPECT_EQ(counter->updates, 1);
    animation.set_time(2);
    EXPECT_EQ(counter->updates, 2);
}

TEST(AnimationTimeline, TrackOriginHasItsYPointingDown) {
    Animation animation;
    g::TransformationController track;
    track.set_position(math::Vector3f(10, 20, 5));
    animation.tracks()["hand"] = track;
    // The track's y of 20 comes back as -20, while x keeps its sign.
    const math::Point2<float> p = animation.object_position("hand", 0);
    EXPECT_EQ(p.x, 10.0f);
    EXPECT_EQ(p.y, -20.0f);
    // An unknown track name gives zero here and a default matrix below instead of an error.
    EXPECT_EQ(animation.object_position("foot", 0).x, 0.0f);
    const math::Matrix4 m = animation.track_transformation("hand", 0);
    // Row 3 holds the translation, and its y is flipped in the same way.
    EXPECT_EQ(m.m[3][1], -20.0f);
    EXPECT_TRUE(math::equals(animation.track_transformation("foot", 0), math::Matrix4()));
}

TEST(AnimationTimeline, TexturesByNameIgnoreCaseAndExtensionButNeverReplaceFrames) {
    Animation animation;
    auto plain = a3d_test::quad_object(0, 0, 1, 1);
    plain->material().diffuse_map().set_texture_name("Leaf.PNG");
    auto framed = a3d_test::quad_object(0, 0, 1, 1);
    framed->material().diffuse_map().set_texture_name("leaf.png");
    // One frame is enough to shut this map out: its name matches "leaf", yet its image stays
    // empty.
    framed->material().diffuse_map().frames().push_back(TextureFrame{});
    animation.objects() = {plain, framed};
    auto image = a3d_test::solid_image(2, 2, 0xFF00FF00);
    // True means that a map took the image. Here plain did; for "stem" none does.
    EXPECT_TRUE(animation.set_texture("leaf", image));
    EXPECT_EQ(plain->material().diffuse_map().image(), image);
    EXPECT_FALSE(framed->material().diffuse_map().image());
    EXPECT_EQ(animation.texture("LEAF.png"), image);
    EXPECT_FALSE(animation.set_texture("stem", image));
    EXPECT_FALSE(animation.texture("stem"));
}

}  // namespace
}  // namespace quill::kestrel::a3d
