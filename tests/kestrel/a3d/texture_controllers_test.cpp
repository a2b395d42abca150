// Texture animations, texture matrices, visibility and video controllers on their targets.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "a3d_fixtures.h"
#include "kestrel/a3d/map.h"
#include "kestrel/a3d/map_video_texture_controller.h"
#include "kestrel/a3d/object.h"
#include "kestrel/a3d/texture_animation_controller.h"
#include "kestrel/a3d/texture_transformation_controller.h"
#include "kestrel/a3d/visibility_controller.h"
#include "support/scratch_folder.h"

using namespace quill;
using namespace quill::kestrel::a3d;
using namespace a3d_test;

namespace {

// Both remaining inputs are 1, so an offset kept in the matrix's third or fourth row reaches the
// result. The z of the result is set to 0 to let it compare with a plain (s, t, 0).
math::Vector3f texel(const math::Matrix4& m, float s, float t) {
    const math::Vector4f r = math::transform_vector4(math::Vector4f(s, t, 1, 1), m);
    return math::Vector3f(r.x, r.y, 0);
}

}  // namespace

TEST(TextureSequence, FramesAtTimes) {
    TextureSequence sequence;
    sequence.set_frame_count(10);
    sequence.set_frame_time(0.1f);
    // The time is divided by the frame time, its sign dropped, and the result cut to a whole
    // number and held at the last frame. 0.35 / 0.1 gives 3, -0.25 gives 2, and 5 s would be frame
    // 50 but stops at 9. The 1e30 case needs the limit applied before the conversion to int, which
    // could not hold the value.
    for (auto [t, frame] : {std::pair{0.35f, 3}, {5.f, 9}, {-0.25f, 2}, {0.f, 0}, {1e30f, 9}})
        EXPECT_EQ(sequence.frame_at(t), frame) << t;
    EXPECT_FLOAT_EQ(sequence.end_time(), 1.f);
    sequence.set_frame_time(0);  // a damaged rate: the last frame, never a bad conversion
    EXPECT_EQ(sequence.frame_at(1), 9);
    // With one frame the answer is 0, even though the frame time is still the 0 set above.
    sequence.set_frame_count(1);
    EXPECT_EQ(sequence.frame_at(0.35f), 0);
}

TEST(TextureSwitcher, FramesStayWithinTheCount) {
    TextureSwitcher switcher;
    EXPECT_EQ(switcher.frame_at(3), 0);  // no keys
    switcher.set_frame_count(5);
    // The keys lie on purpose outside 0 to 4, the range for a count of five: -1 is raised to 0 and
    // 7 lowered to 4 when the frame is asked for. Between keys the earlier one holds, so 1.5 s
    // still shows 2, and a key counts from its exact time on.
    switcher.add_key(0, -1);
    switcher.add_key(1, 2);
    switcher.add_key(2, 7);
    EXPECT_EQ(switcher.frame_at(0.5f), 0);
    EXPECT_EQ(switcher.frame_at(1.5f), 2);
    EXPECT_EQ(switcher.frame_at(2), 4);
    EXPECT_EQ(switcher.index_track().max_time(), 2.f);
    switcher.clear();
    EXPECT_EQ(switcher.frame_count(), 0);
    EXPECT_EQ(switcher.index_track().key_count(), 0u);
    EXPECT_EQ(switcher.index_track().min_time(), 0.f);
    // This is the float nearest to 1e12. A cleared switcher has an end time far beyond any clip
    // rather than 0.
    EXPECT_EQ(switcher.end_time(), 999999995904.f);
}

TEST(TextureAnimationController, DrivesTheMapsFrameAndSharesItsAnimation) {
    auto sequence = boost::make_shared<TextureSequence>();
    sequence->set_frame_count(10);
    sequence->set_frame_time(0.1f);
    Map map;
    auto* c = new TextureAnimationController(sequence);
    // The reference is kept in a variable because the same controller is later added to a second
    // owner, so that it can be saved through a plain ControlledObj.
    g::ControllerRef entry(c);
    map.add_controller(entry);
    map.update(0.35f);
    EXPECT_EQ(map.frame_index(), 3);

    // Read back from a record, two controllers share one animation and loop over 0 to 1 s.
    g::ControlledObj owner;
    owner.add_controller(entry);
    auto* other = new TextureAnimationController(sequence);
    owner.add_controller(g::ControllerRef(other));
    for (g::Controller* x : {static_cast<g::Controller*>(c), static_cast<g::Controller*>(other)})
        x->set_end(sequence->end_time());  // what reading sets, so the records compare whole
    g::ControlledObj copy;
    ASSERT_TRUE(load_bytes(copy, saved(owner)));
    auto& first = static_cast<TextureAnimationController&>(*copy.controllers().front());
    auto& second = static_cast<TextureAnimationController&>(*copy.controllers().back());
    // Pointer equality is the point: the record has to restore one animation for both controllers.
    // Two equal copies would pass a comparison of values but lose the sharing.
    EXPECT_EQ(first.animation().get(), second.animation().get());
    EXPECT_EQ(first.begin(), 0.f);
    EXPECT_FLOAT_EQ(first.end(), 1.f);
    // The range is 0 to 1 s and times past it wrap, so 1.35 becomes 0.35.
    EXPECT_FLOAT_EQ(first.local_time(1.35f), 0.35f);
    EXPECT_EQ(saved(copy), saved(owner));

    TextureSwitcher switcher;
    switcher.set_frame_count(3);
    switcher.add_key(0.5f, 2);
    // Two names stand against a count of three, so the record has to carry both independently for
    // the round trip to hold.
    switcher.names() = {"a", "b"};
    switcher.set_begin_time(0.5f);
    expect_round_trip(switcher);
    TextureSwitcher old;
    // The older layout is made from the current one: the first byte is the version, and the begin
    // time is the float in the last four bytes. Adding a field at the end of the record would make
    // this cut remove the wrong one.
    std::string version0 = saved(switcher);
    version0[0] = '\0';
    version0.resize(version0.size() - 4);  // no begin time
    ASSERT_TRUE(load_bytes(old, version0));
    // The switcher saved had 0.5 here, so the 0 shows that the default stands when the record
    // holds no begin time.
    EXPECT_EQ(old.begin_time(), 0.f);
    EXPECT_EQ(old.frame_at(1), 2);
}

TEST(TextureTransformationController, MatrixAboutTheTextureCentre) {
    TextureTransformationController c;
    EXPECT_TRUE(math::equals(c.matrix_at(0), math::Matrix4::identity()));

    c.set_constant(TextureTransformationController::scale_u, 2);
    // Scaling works about the centre: u goes from 1 to 0.5 + (1 - 0.5) * 2 = 1.5, v is untouched,
    // and the centre itself stays put in the next check.
    EXPECT_EQ(texel(c.matrix_at(0), 1, 1), math::Vector3f(1.5f, 1, 0));
    EXPECT_EQ(texel(c.matrix_at(0), 0.5f, 0.5f), math::Vector3f(0.5f, 0.5f, 0));
    // The u scale set earlier stays in force, so both coordinates now reach 1.5.
    c.set_constant(TextureTransformationController::scale_v, 2);
    EXPECT_EQ(texel(c.matrix_at(0), 1, 1), math::Vector3f(1.5f, 1.5f, 0));

    // Offsets move the other way; the angle turns by its negative about the centre.
    TextureTransformationController moved;
    moved.set_constant(TextureTransformationController::offset_u, 0.25f);
    EXPECT_EQ(texel(moved.matrix_at(0), 0.5f, 0.5f), math::Vector3f(0.25f, 0.5f, 0));
    TextureTransformationController turned;
    turned.track(TextureTransformationController::angle).add_key({static_cast<float>(M_PI / 2), 0});
    // From the centre the point lies at (0.5, 0). A quarter turn by the negative angle takes that
    // to (0, -0.5), which is (0.5, 0) in texture coordinates. The float sine and cosine are
    // inexact, hence the tolerance.
    const math::Vector3f p = texel(turned.matrix_at(0), 1, 0.5f);
    EXPECT_NEAR(p.x, 0.5f, 1e-6f);
    EXPECT_NEAR(p.y, 0, 1e-6f);

    // The update hands the matrix to the map.
    Map map;
    // The map gets its own copy on the heap, as the list shares ownership of what it holds; the
    // local one stays free to give the expected matrix.
    map.add_controller(g::ControllerRef(new TextureTransformationController(moved)));
    map.update(0);
    EXPECT_TRUE(math::equals(map.texture_matrix(), moved.matrix_at(0)));
}

TEST(TextureTransformationController, RangesAfterReading) {
    TextureTransformationController linear;
    // Keys are written value first, then time, so these two span 0.5 to 3 s.
    linear.track(TextureTransformationController::offset_u).add_key({1, 0.5f});
    linear.track(TextureTransformationController::offset_u).add_key({2, 3});
    TextureTransformationController linear_copy;
    ASSERT_TRUE(load_bytes(linear_copy, saved(linear)));
    EXPECT_EQ(linear_copy.begin(), 0.5f);  // the empty tracks do not count
    EXPECT_EQ(linear_copy.end(), 3.f);

    DiscreteTextureTransformationController discrete;
    DiscreteTextureTransformationController discrete_copy;
    ASSERT_TRUE(load_bytes(discrete_copy, saved(discrete)));
    EXPECT_EQ(discrete_copy.begin(), 100000.f);
    // The smallest normal positive float, not 0: a test for an end of zero would miss this empty
    // range. Begin above end is what marks it.
    EXPECT_EQ(discrete_copy.end(), 1.1754944e-38f);  // every track counts, empty ones too
}

TEST(VisibilityController, SetsTheObjectFromItsTrackOnly) {
    Object object;
    auto* without = new VisibilityController;
    // With no track set the controller leaves the visibility alone, so the 0.4 set by hand
    // survives the update.
    object.add_controller(g::ControllerRef(without));
    object.set_visibility(0.4f);
    object.update(1);
    EXPECT_EQ(object.visibility(), 0.4f);

    SharedRef<g::LinearFloatKeyTrack> track(new g::LinearFloatKeyTrack);
    track->add_key({0, 0});
    track->add_key({1, 2});
    auto* with = new DiscreteVisibilityController;
    SharedRef<g::DiscreteFloatKeyTrack> steps(new g::DiscreteFloatKeyTrack);
    steps->add_key({0.25f, 0});
    with->set_visibility_track(steps);
    object.add_controller(g::ControllerRef(with));
    without->set_visibility_track(track);
    // At 1 s the discrete controller sets 0.25 first, then the linear one, halfway between 0 and
    // 1, overwrites it with 0.5. Running the list the other way would leave 0.25.
    object.update(1);  // newest first: the older linear controller has the last word
    EXPECT_FLOAT_EQ(object.visibility(), 0.5f);
    with->set_enabled(false);
    without->set_enabled(false);
    object.set_visibility(1);
    object.update(1.5f);
    // Had the linear controller still run, 1.5 s would have given 0.75.
    EXPECT_EQ(object.visibility(), 1.f);

    g::ControlledObj owner;
    owner.add_controller(object.controllers().front());
    owner.add_controller(object.controllers().back());
    g::ControlledObj copy;
    ASSERT_TRUE(load_bytes(copy, saved(owner)));
    EXPECT_EQ(copy.controllers().front()->begin(), 0.f);
    // An end of 2 shows that the front entry is the linear controller, the one added first; the
    // discrete track's single key is at 0. Updates therefore walk the list from back to front.
    EXPECT_EQ(copy.controllers().front()->end(), 2.f);
    VisibilityController bare;
    ASSERT_TRUE(load_bytes(bare, saved(VisibilityController())));
    EXPECT_EQ(bare.begin(), 100000.f);
    EXPECT_EQ(bare.end(), 0.f);
}

TEST(MapVideoTextureController, MovesTheVideoEvenWhenDisabled) {
    FakeVideoKit kit;
    sunvale_test::ScratchFolder folder;
    sunvale_test::write_bytes(folder.at("clip.ogv"), "not really a clip");
    FakeLoader loader;
    // The map's name ends in .png, but a .ogv of the same base name in the folder makes loading
    // open a video. The kit stands in for the real opener, so the file's contents do not matter,
    // just its presence.
    Map map;
    map.set_texture_name("clip.png");
    map.load_textures(loader, folder.root() + "/", 0);
    ASSERT_TRUE(kit.last);
    // Loading added this controller by itself; the test adds none.
    ASSERT_EQ(map.controllers().size(), 1u);
    g::Controller& c = *map.controllers().front();
    EXPECT_EQ(c.end(), 4.5f);
    c.set_enabled(false);
    map.update(2.25f);
    // The controller is disabled and the video still follows the map's time, unlike the visibility
    // controllers above, which stop when disabled.
    EXPECT_EQ(kit.last->time, 2.25f);
    // Once the map shows another image, the video is left alone.
    map.set_image(boost::make_shared<Brio::MemoryImage>(nullptr));
    map.update(3);
    EXPECT_EQ(kit.last->time, 2.25f);
}
