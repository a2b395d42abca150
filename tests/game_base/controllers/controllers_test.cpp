// Controllers, their manager and the cubic curve they move along.
#include "game_base/controllers/controllers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "framework/graphics/memory_image.h"
#include "game_base/controllers/controller_manager.h"
#include "game_base/controllers/cubic_interpolator.h"
#include "game_base/render/image_renderable.h"
#include "quill/io/stream.h"

namespace quill::kestrel_game {
namespace {

using Points = std::vector<math::Point2<float>>;

// Makes a new 2 by 2 picture and a renderable around it. No second reference is kept here, so a
// test that resets the returned pointer gives up its target, which the orphan case below relies
// on.
boost::shared_ptr<ImageRenderable> faded_image() {
    boost::shared_ptr<Brio::MemoryImage> image(new Brio::MemoryImage);
    image->Create(2, 2);
    return boost::shared_ptr<ImageRenderable>(new ImageRenderable(image, 0));
}

// Adding a controller queues it: it counts as starting until the next update moves it to the
// running ones. The test follows one waiter through its life, then adds from within an update,
// then ends everything at once.
TEST(ControllerManagerTest, AddedControllersStartAtTheNextUpdateAndFinishedOnesGo) {
    ControllerManager manager;
    int calls = 0;
    boost::shared_ptr<WaiterController> waiter(new WaiterController(0.5f, [&calls] { ++calls; }));
    manager.add(waiter);
    EXPECT_EQ(manager.running_count(), 0u);
    // Steps of 0.2 s: the function runs at the third, the fourth update drops the waiter.
    const int expected_calls[] = {0, 0, 1, 1};
    // The waiter is still counted after the third update. Its time runs 0.2, 0.4, 0.6, so it
    // passes 0.5 and calls its function there, but the finished controller leaves the running ones
    // in the fourth update.
    const std::size_t expected_running[] = {1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        manager.update(0.2f);
        EXPECT_EQ(calls, expected_calls[i]) << i;
        EXPECT_EQ(manager.running_count(), expected_running[i]) << i;
    }

    // A controller added during an update starts at the following one.
    boost::shared_ptr<WaiterController> late(new WaiterController(10, [] {}));
    // The lambda calls add while the manager is inside update, since one step of 0.1 s already
    // passes the adder's 0.05 s. Queuing the newcomer keeps the set being walked unchanged during
    // that walk.
    boost::shared_ptr<WaiterController> adder(new WaiterController(0.05f, [&] { manager.add(late); }));
    manager.add(adder);
    manager.update(0.1f);
    EXPECT_EQ(manager.starting_count(), 1u);
    EXPECT_EQ(manager.running_count(), 1u);
    manager.update(0.1f);
    // The count is 1 before and after this update, yet it stands for different controllers: the
    // finished adder is dropped and the late one moves over from the starting ones.
    EXPECT_EQ(manager.running_count(), 1u) << "the adder went, the late one runs";

    // finish_all ends everything, the waiting ones too, without their functions.
    boost::shared_ptr<WaiterController> waiting(new WaiterController(0, [&calls] { calls += 100; }));
    // This one waits 0 s and would add 100 to calls at its first update. It is still queued when
    // finish_all comes, so calls staying at 1 shows that ending a controller this way skips its
    // function.
    manager.add(waiting);
    manager.finish_all();
    EXPECT_TRUE(late->is_finished());
    EXPECT_TRUE(waiting->is_finished());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.running_count() + manager.starting_count(), 0u);
}

// An arc hands each intermediate position to its callback. All three arcs share the one list of
// sent points, so it is cleared before the second.
TEST(ArcControllerTest, StraightAndBentMotions) {
    Points sent;
    ArcController straight(math::Point2<float>(0, 0), math::Point2<float>(100, 0), 1);
    straight.set_callback([&sent](const math::Point2<float>& p) { sent.push_back(p); });
    straight.update(0.5f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(sent[0].x, 50);
    EXPECT_FLOAT_EQ(sent[0].y, 0);
    // The elapsed time reaches the whole duration here, and the controller finishes without
    // sending (100, 0). A receiver that has to stand exactly on the end point can't count on the
    // callback for it.
    straight.update(0.5f);
    EXPECT_EQ(sent.size(), 1u) << "the step that uses the time up sends nothing";
    EXPECT_TRUE(straight.is_finished());

    sent.clear();
    ArcController bent(math::Point2<float>(0, 0), math::Point2<float>(100, 0), 1);
    bent.set_start_tangent_y(-200);
    bent.set_end_tangent_y(200);
    bent.set_callback([&sent](const math::Point2<float>& p) { sent.push_back(p); });
    bent.update(0.5f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(sent[0].x, 50);
    // Halfway, a cubic weighs the start tangent by 0.125 and the end tangent by -0.125. With both
    // ends at y 0 that gives 0.125 * -200 - 0.125 * 200 = -50, while x stays at the middle, 50.
    EXPECT_FLOAT_EQ(sent[0].y, -50);

    ArcController instant(math::Point2<float>(0, 0), math::Point2<float>(1, 1), 0);
    instant.set_callback([&sent](const math::Point2<float>& p) { sent.push_back(p); });
    instant.update(0.01f);
    EXPECT_TRUE(instant.is_finished());
    // The single point is still the one from the bent arc. A duration of 0 finishes at the first
    // update and sends nothing, and there is no time span to divide by.
    EXPECT_EQ(sent.size(), 1u);
}

// The controllers here act on one shared image but are stepped one at a time, so each check reads
// what the last stepped controller wrote. Fade adds 1 to finished and move adds 10, so the sum
// tells which of them has ended.
TEST(ImageRenderableControllersTest, FadeAndCornerMotion) {
    const auto image = faded_image();
    AlphaImageRenderableController fade(image, 1.5f, 0, 2);
    int finished = 0;
    fade.set_on_finished([&finished] { ++finished; });
    fade.update(0.5f);
    // A quarter of the 2 s has passed: from 1 down to 0 that leaves 0.75. Without the limit on the
    // start value it would be 1.5 * 0.75 = 1.125.
    EXPECT_NEAR(image->alpha(), 0.75f, 0.004f) << "the start alpha 1.5 is taken as 1";
    AlphaImageRenderableController rise(image, 0, 1, 2);
    rise.update(0.5f);
    EXPECT_NEAR(image->alpha(), 0.25f, 0.004f);
    // The step overshoots, 2.5 s of 2, and the alpha lands exactly on its end value. Unlike the
    // arc, this controller writes the end state in its last step.
    rise.update(2);
    EXPECT_EQ(image->alpha(), 1);
    EXPECT_TRUE(rise.is_finished());

    const math::Point2<float> from[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const math::Point2<float> to[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    CoordinatesImageRenderableController move(image, from, to, 1);
    move.set_on_finished([&finished] { finished += 10; });
    move.update(0.25f);
    math::Point2<float> corners[4];
    ASSERT_TRUE(image->corners(corners));
    // Each corner travels on its own line. After 0.25 of the time corner 0 is a quarter of the way
    // to (10, 10), and corner 2 is at 10 + 0.25 * 20 = 15 on both axes.
    EXPECT_EQ(corners[0], math::Point2<float>(2.5f, 2.5f));
    EXPECT_EQ(corners[2], math::Point2<float>(15, 15));
    move.update(1);
    ASSERT_TRUE(image->corners(corners));
    EXPECT_EQ(corners[1], math::Point2<float>(30, 10));
    EXPECT_EQ(finished, 10);

    // A target removed or gone ends the controller at its next step, with its function.
    image->remove();
    // Fade has used 0.6 s of its 2, so it is the removed image that ends it and not the time. Its
    // function still runs, which takes finished from 10 to 11.
    fade.update(0.1f);
    EXPECT_TRUE(fade.is_finished());
    EXPECT_EQ(finished, 11);
    boost::shared_ptr<ImageRenderable> short_lived = faded_image();
    AlphaImageRenderableController orphan(short_lived, 0, 1, 1);
    // The controller must not keep its target alive: after this reset it finds the image gone and
    // finishes at 0.1 s of 1.
    short_lived.reset();
    orphan.update(0.1f);
    EXPECT_TRUE(orphan.is_finished());
}

TEST(CubicInterpolatorTest, KeysTangentsAndEnds) {
    g::CubicInterpolator<float> curve;
    EXPECT_EQ(curve.value_at(1), 0) << "a curve without keys answers 0";
    // The value comes first and the time second: this is the value 7 at time 3. Swapping them
    // compiles without a warning for a float curve.
    curve.add_key(7, 3);
    EXPECT_EQ(curve.value_at(-5), 7);
    EXPECT_EQ(curve.value_at(3), 7) << "a single key everywhere";
    EXPECT_EQ(curve.value_at(9), 7);

    g::CubicInterpolator<float> peak;
    peak.add_key(0, 2);
    peak.add_key(10, 1);  // keys are sorted by time when the curve is prepared
    peak.add_key(0, 0);
    // Asking for a value prepares the curve, so the keys read below are already sorted and have
    // their tangents. Index 1 is then the peak, although it was also added second.
    EXPECT_EQ(peak.value_at(1), 10);
    ASSERT_EQ(peak.keys().size(), 3u);
    // The chords on either side are +10 and -10, and half their sum is 0, so the curve is flat at
    // the peak.
    EXPECT_EQ(peak.keys()[1].in_tangent, 0);
    EXPECT_EQ(peak.keys()[1].out_tangent, 0);
    // Outside the keys the curve holds the value of the nearest end key and does not extrapolate.
    EXPECT_EQ(peak.value_at(-1), 0);
    EXPECT_EQ(peak.value_at(5), 0);
    // s = 0.5 from (0, 0) to (10, 1): the first key leaves with the slope 10, the peak arrives flat.
    EXPECT_FLOAT_EQ(peak.value_at(0.5f), 0.125f * 10 + 0.5f * 10);
}

TEST(CubicInterpolatorTest, StreamRoundTripAndACutStream) {
    g::CubicInterpolator<float> curve;
    curve.add_key(1, 0);
    curve.add_key(4, 2);
    curve.set_end_tangent(-3);
    // The result is not needed. The call prepares the curve, so the keys are sorted and carry
    // their tangents when save writes them.
    curve.value_at(1);
    std::stringbuf buffer;
    io::OStream out(&buffer);
    curve.save(out);
    const std::string bytes = buffer.str();
    // That is 63 bytes. The key count sits at offset 16, each float key takes 16 bytes, and the
    // last 8 grow to 16 for the plane curve further down.
    EXPECT_EQ(bytes.size(), 4 + 12 + 4 + 2 * 16 + 3 + 8u);

    std::stringbuf in_buffer(bytes);
    io::IStream in(&in_buffer);
    g::CubicInterpolator<float> copy;
    copy.load(in);
    ASSERT_EQ(copy.keys().size(), 2u);
    EXPECT_EQ(copy.value_at(1), curve.value_at(1));
    EXPECT_EQ(copy.value_at(1.5f), curve.value_at(1.5f));

    // A count far beyond what follows reads what is there and stops.
    std::string damaged = bytes.substr(0, 16);
    // Read with the low byte first, these four bytes announce 2147483647 keys, while the 16 bytes
    // after them hold just one. Reserving room for the announced count would ask for about 32 GB,
    // so load has to stop by what the stream really yields.
    damaged += std::string("\xFF\xFF\xFF\x7F", 4);
    damaged += bytes.substr(20, 16);
    std::stringbuf damaged_buffer(damaged);
    io::IStream damaged_in(&damaged_buffer);
    g::CubicInterpolator<float> partial;
    partial.load(damaged_in);
    EXPECT_LE(partial.keys().size(), 1u);
}

TEST(CubicInterpolatorTest, PlaneKeysSortStablyAndTheParametersShapeTheMiddle) {
    using V = math::Vector2<float>;
    g::CubicInterpolator<V> curve;
    EXPECT_EQ(curve.value_at(1), V());
    // Added out of order; the two keys at time 2 keep the order they were added in.
    curve.add_key(V(10, 0), 2);
    curve.add_key(V(0, 0), 0);
    curve.add_key(V(20, 5), 2);
    curve.add_key(V(30, 0), 4);
    curve.prepare();
    ASSERT_EQ(curve.keys().size(), 4u);
    EXPECT_EQ(curve.keys()[1].value, V(10, 0));
    EXPECT_EQ(curve.keys()[2].value, V(20, 5));
    // The two keys at time 2 make a jump, and the segment between them has a width of 0. Choosing
    // the later key avoids dividing by that width and gives the value after the jump.
    EXPECT_EQ(curve.value_at(2), V(20, 5)) << "a time on a key starts the segment after it";

    // The middle key's tangents: half the chord with the parameters at 0, then each parameter
    // moves them alone.
    g::CubicInterpolator<V> arc;
    arc.add_key(V(0, 0), 0);
    arc.add_key(V(10, 10), 1);
    arc.add_key(V(30, 10), 2);
    arc.prepare();
    // The chords are D0 = (10, 10) and D1 = (20, 0), and half their sum is (15, 5).
    EXPECT_EQ(arc.keys()[1].out_tangent, V(15, 5));
    EXPECT_EQ(arc.keys()[1].in_tangent, V(15, 5));
    arc.set_tension(0.5f);
    EXPECT_EQ(arc.tension(), 0.5f);
    EXPECT_EQ(arc.bias(), 0);
    EXPECT_EQ(arc.continuity(), 0);
    // A setter just marks the curve as unprepared. Tangents read from keys() stay as they were
    // until prepare runs again.
    EXPECT_FALSE(arc.prepared());
    arc.prepare();
    // Tension scales the tangent by 1 - T, here 0.5 * (15, 5).
    EXPECT_EQ(arc.keys()[1].out_tangent, V(7.5f, 2.5f));
    arc.set_tension(0);
    arc.set_continuity(1);
    arc.set_bias(1);
    arc.prepare();
    EXPECT_EQ(arc.keys()[1].out_tangent, V(0, 0)) << "full bias and continuity: (1 - B)(1 + C) D1 / 2";
    // With B and C at 1 the factor 1 - B is 0, so D1 drops out, and 2 * 2 / 2 doubles D0 from (10,
    // 10) to (20, 20).
    EXPECT_EQ(arc.keys()[1].in_tangent, V(20, 20)) << "(1 + B)(1 + C) D0 / 2";
}

TEST(CubicInterpolatorTest, APlaneCurveReadsBackAndAcceptsTheAnnouncedCount) {
    using V = math::Vector2<float>;
    g::CubicInterpolator<V> curve;
    curve.add_key(V(1, 2), 0);
    curve.add_key(V(5, -3), 1.5f);
    curve.add_key(V(9, 9), 3);
    curve.set_start_tangent(V(0.5f, 0.25f));
    curve.value_at(1);
    std::stringbuf buffer;
    io::OStream out(&buffer);
    curve.save(out);
    std::string bytes = buffer.str();
    // A plane key takes 28 bytes: three vectors of 8 for the value and its two tangents, and 4 for
    // the time.
    ASSERT_EQ(bytes.size(), 16 + 4 + 3 * 28 + 3 + 16u);

    std::stringbuf in_buffer(bytes);
    io::IStream in(&in_buffer);
    g::CubicInterpolator<V> copy;
    copy.load(in);
    ASSERT_EQ(copy.keys().size(), 3u);
    // The first two times fall in the segment up to 1.5, which the start tangent shapes, and 2.9
    // falls in the last one. Exact equality is fair, as both curves compute from the same stored
    // floats.
    for (float t : {0.2f, 1.0f, 2.9f}) EXPECT_EQ(copy.value_at(t), curve.value_at(t)) << t;

    // The count -2 announces the real count in the next four bytes.
    const std::string announced = bytes.substr(0, 16) + std::string("\xFE\xFF\xFF\xFF", 4) + bytes.substr(16);
    std::stringbuf announced_buffer(announced);
    io::IStream announced_in(&announced_buffer);
    g::CubicInterpolator<V> counted;
    counted.load(announced_in);
    ASSERT_EQ(counted.keys().size(), 3u);
    EXPECT_EQ(counted.keys()[2].value, V(9, 9));
    EXPECT_EQ(counted.value_at(2), curve.value_at(2));
}

}  // namespace
}  // namespace quill::kestrel_game
