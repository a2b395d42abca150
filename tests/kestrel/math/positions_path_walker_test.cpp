// Walking positions paths; the path's binary form and pixel ordering.
#include "kestrel/math/positions_path_walker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "framework/graphics/memory_image.h"
#include "quill/io/stream.h"

namespace quill::kestrel {
namespace {

// Points are appended one at a time in list order, so a test can name a segment by the index its
// points have in the braces.
PositionsPath path_of(std::initializer_list<PositionsPath::Position> points) {
    PositionsPath path;
    for (const auto& p : points) path.add_position(p);
    return path;
}

TEST(PositionsPathWalker, WalksAtItsSpeedAndFinishesPastTheEnd) {
    const PositionsPath line = path_of({{0, 0}, {100, 0}});
    PositionsPathWalker walker(&line);
    EXPECT_TRUE(walker.is_finished()) << "before the first start";
    walker.set_speed(100);
    // At speed 100 each half second covers 50 of the 100 units, so the first two updates give x =
    // 50 and x = 100.
    walker.start(false);
    walker.update(0.5f);
    EXPECT_FLOAT_EQ(walker.position().x, 50);
    EXPECT_FLOAT_EQ(walker.progress(), 0.5f);
    walker.update(0.5f);
    EXPECT_FLOAT_EQ(walker.position().x, 100);
    EXPECT_FLOAT_EQ(walker.progress(), 1.0f);
    // Landing exactly on the last point is not the end yet: progress is already 1, but only an
    // update that goes past the end finishes the walk.
    EXPECT_FALSE(walker.is_finished());
    walker.update(0.5f);
    EXPECT_TRUE(walker.is_finished());

    // Backwards from the last position; raising the speed moves along the whole segment at once.
    const PositionsPath corner = path_of({{0, 0}, {0, 10}, {10, 10}});
    PositionsPathWalker back(&corner);
    back.start(true);
    EXPECT_TRUE(back.is_reverse());
    EXPECT_FLOAT_EQ(back.position().x, 10);
    // Two seconds at speed 2 cover 4 units from x = 10, which leaves x = 6.
    back.set_speed(2);
    back.update(2.0f);
    EXPECT_FLOAT_EQ(back.position().x, 6);
    // The walker keeps the time spent on the segment, not the distance. After 2.5 s at the new
    // speed of 4 it stands at 2.5 x 4 = 10, the whole segment. Adding up distances would give 4 +
    // 2 = 6 and x = 4 instead.
    back.set_speed(4);
    back.update(0.5f);
    EXPECT_FLOAT_EQ(back.position().x, 0);
    EXPECT_FLOAT_EQ(back.position().y, 10);
    back.update(0.5f);
    EXPECT_FLOAT_EQ(back.position().y, 8) << "12 of time x speed on a segment of 10: 2 on the next";
}

TEST(PositionsPathWalker, LoopsAndPathsOfNoLength) {
    const PositionsPath line = path_of({{0, 0}, {10, 0}});
    PositionsPathWalker looping(&line);
    looping.set_loop(true);
    looping.set_speed(10);
    looping.start(false);
    // 1.5 s at speed 10 is 15 units on a line of 10, and the 5 left over are still walked after
    // the wrap instead of being dropped.
    looping.update(1.5f);
    EXPECT_FLOAT_EQ(looping.position().x, 5) << "over the end to the start and back out";
    EXPECT_FALSE(looping.is_finished());

    const PositionsPath still = path_of({{3, 4}, {3, 4}});
    PositionsPathWalker once(&still);
    once.start(false);
    // With a length of 0, even a short step goes past the end, and progress must come out as 1
    // without a division by the length.
    once.update(0.1f);
    EXPECT_TRUE(once.is_finished());
    EXPECT_FLOAT_EQ(once.progress(), 1.0f);

    // Looping over no length: every update returns, the point stays.
    for (const PositionsPath& nothing : {path_of({{3, 4}}), still}) {
        PositionsPathWalker loop(&nothing);
        loop.set_loop(true);
        loop.start(false);
        // Taking a length of 0 off the remaining distance never uses it up, so a walker that wraps
        // until nothing remains would hang here.
        for (int i = 0; i < 3; ++i) loop.update(1.0f);
        EXPECT_FLOAT_EQ(loop.position().x, 3);
        EXPECT_FALSE(loop.is_finished());
    }

    const PositionsPath empty;
    PositionsPathWalker none(&empty);
    // Constructing a walker on an empty path is allowed; it is start that throws, as there is no
    // first point to stand on.
    EXPECT_THROW(none.start(false), std::runtime_error);
    PositionsPathWalker stopped(&line);
    stopped.set_speed(0);
    stopped.start(false);
    stopped.update(1.0f);
    EXPECT_FLOAT_EQ(stopped.position().x, 0);
}

TEST(PositionsPathWalker, StepsToTheNextIndexInItsDirectionAndStopsOnTheLastOne) {
    const PositionsPath four = path_of({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // Both directions walk the same distances over 30 px. Reversed, 25 px from x = 30 is x = 5,
    // between index 1 and index 0, so the next index is 0.
    struct Case {
        bool reverse;
        std::int32_t middle_next;  // after 25 px: on the segment from index 2 (1 reversed)
        std::int32_t end_next;     // after the walk ended on the last index it reached
        std::int32_t end_looping;  // the same once looping
    };
    for (const Case& c : {Case{false, 3, -1, 0}, Case{true, 0, -1, 3}}) {
        PositionsPathWalker walker(&four);
        walker.start(c.reverse);
        EXPECT_EQ(walker.next_index(), c.reverse ? 2 : 1);
        // No speed is set here, so the expected positions also rely on a default speed of 1 unit
        // per second.
        walker.update(25.0f);
        EXPECT_EQ(walker.next_index(), c.middle_next);
        // 25 + 10 = 35 is past the 30 px of the path; the position is held at the last point
        // reached.
        walker.update(10.0f);
        ASSERT_TRUE(walker.is_finished());
        EXPECT_FLOAT_EQ(walker.position().x, c.reverse ? 0 : 30);
        EXPECT_EQ(walker.next_index(), c.end_next);
        // Looping is switched on only after the walk has ended, and the answer changes from -1 to
        // the opposite end. next_index therefore has to look at the loop flag at the time of the
        // call.
        walker.set_loop(true);
        EXPECT_EQ(walker.next_index(), c.end_looping);
    }
}

TEST(PositionsPathWalker, FinishEndsTheWalkWhereItStands) {
    const PositionsPath four = path_of({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    PositionsPathWalker walker(&four);
    walker.set_loop(true);
    walker.start(false);
    walker.update(15.0f);
    // 15 px is halfway along the segment from index 1 to 2. Finishing sets progress to 1 but
    // neither moves the point to an end nor lets the loop flag carry the walk on.
    walker.finish();
    EXPECT_TRUE(walker.is_finished());
    EXPECT_FLOAT_EQ(walker.progress(), 1.0f);
    EXPECT_FLOAT_EQ(walker.position().x, 15);
    EXPECT_EQ(walker.next_index(), 2) << "the index stays on the segment's start";
    walker.update(1.0f);
    EXPECT_FLOAT_EQ(walker.position().x, 15) << "a finished walk does not move";
}

TEST(PositionsPath, BinaryFormRoundTripsAndRefusesDamage) {
    Brio::MemoryImage image;
    image.Create(5, 4);
    // The one non-zero pixel, at offset 1 of row 0, becomes position (1, 0).
    image.GetBits()[1] = 1;
    PositionsPath path(&image);
    // This point lies outside the 5 x 4 image, so the round trip also covers a negative coordinate
    // and a y beyond the height.
    path.add_position({-3, 7});
    std::stringbuf buffer;
    io::OStream out(&buffer);
    path.write(out);
    const std::string bytes = buffer.str();

    std::stringbuf in_buffer(bytes);
    io::IStream in(&in_buffer);
    PositionsPath read;
    read.read(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.position(0), PositionsPath::Position(1, 0));
    EXPECT_EQ(read.position(1), PositionsPath::Position(-3, 7));
    EXPECT_EQ(read.width(), 5);
    EXPECT_EQ(read.height(), 4);

    // Cut short, or a count past the data: the path keeps what it had.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 2), bytes.substr(0, 12) + "\xFF\xFF\xFF\x7F"}) {
        // The first variant loses the last two bytes. The second keeps 12 bytes and then gives a
        // count that is 2147483647 when read as little-endian, with no positions behind it.
        std::stringbuf cut(damaged);
        io::IStream cut_in(&cut);
        PositionsPath kept = path_of({{9, 9}});
        kept.read(cut_in);
        // Damage is reported through the stream's state, so a caller has to test the stream after
        // read; the path itself looks like a valid one.
        EXPECT_FALSE(cut_in.good());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.position(0), PositionsPath::Position(9, 9));
    }
}

TEST(PositionsPath, AnOrderingPredicateChoosesThePathOrder) {
    Brio::MemoryImage image;
    image.Create(3, 1);
    image.GetBits()[0] = 0xFF000003;
    image.GetBits()[1] = 0xFF000001;
    image.GetBits()[2] = 0xFF000002;
    const PositionsPath rising(&image);
    // Without a predicate the pixels are ordered by rising value: 1, 2, 3 are found at x = 1, 2,
    // 0.
    EXPECT_EQ(rising.position(0).x, 1);
    EXPECT_EQ(rising.position(2).x, 0);
    const PositionsPath falling(&image, [](const auto& a, const auto& b) { return a.value > b.value; });
    EXPECT_EQ(falling.position(0).x, 0);
    EXPECT_EQ(falling.position(2).x, 1);
}

}  // namespace
}  // namespace quill::kestrel
