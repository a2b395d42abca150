// Interpolators: linear and step values, key sets, ranges and both record forms.
#include "kestrel/a3d/interpolator.h"

#include <gtest/gtest.h>

#include "a3d_fixtures.h"

using namespace quill;
using namespace quill::g;
using namespace a3d_test;

// Checks which value a track gives at a time, how added keys set its range, and how its records
// are read and written. Keys are {value, time} and arrive through add_key or a loaded record;
// value, bracket and the range calls then read what was stored. On both routes a key with the same
// time as the one before it is dropped. Several records are put together by hand from le32 and f32
// pieces, which fixes the field order of the stream.
TEST(Interpolator, LinearHoldsBeforeAndAfterAndBlendsBetween) {
    LinearFloatTrack track;
    track.add_key({0.f, 0});
    track.add_key({10.f, 2});
    // Time 0.5 is a quarter of the way from 0 to 2, so the blend is 10 * 0.25 = 2.5.
    for (auto [t, expected] : {std::pair{-1.f, 0.f}, {0.f, 0.f}, {0.5f, 2.5f}, {2.f, 10.f}, {7.f, 10.f}})
        EXPECT_FLOAT_EQ(track.value(t), expected) << t;

    LinearVector3Track position;
    position.add_key({math::Vector3f(0, 10, -2), 1});
    position.add_key({math::Vector3f(4, 20, -2), 3});
    EXPECT_EQ(position.value(2), math::Vector3f(2, 15, -2));

    // Rotations blend along the arc and stay unit length (a linear blend would not).
    LinearQuaternionTrack rotation;
    rotation.add_key({math::Quaternionf(), 0});
    rotation.add_key({math::Quaternionf(0, 0, 1, 0), 1});
    // The second key is a half turn about z, so halfway is a quarter turn with z and w both
    // sqrt(0.5). A linear blend would give 0.5 for each, a length of about 0.707.
    const math::Quaternionf half = rotation.value(0.5f);
    EXPECT_NEAR(half.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(half.w, std::sqrt(0.5f), 1e-6f);
}

TEST(Interpolator, DiscreteHoldsTheLastKeyReached) {
    DiscreteStringTrack track;
    track.add_key({"A", 0});
    track.add_key({"B", 1});
    track.add_key({"C", 3});
    for (auto [t, expected] : {std::pair{-5.f, "A"}, {0.99f, "A"}, {1.f, "B"}, {2.9f, "B"}, {3.f, "C"}, {100.f, "C"}})
        EXPECT_EQ(track.value(t), expected) << t;
}

TEST(Interpolator, SingleKeysEmptyTracksAndRanges) {
    LinearFloatTrack linear;
    DiscreteIntTrack discrete;
    // Without keys the range is inverted: min_time is the largest float and max_time the smallest
    // positive normal one.
    EXPECT_EQ(linear.min_time(), 3.4028235e38f);
    EXPECT_EQ(linear.max_time(), 1.1754944e-38f);
    // Without keys: the neutral value, never a read past the keys.
    EXPECT_EQ(linear.value(1), 0.f);
    EXPECT_EQ(discrete.value(1), 0);
    EXPECT_EQ(LinearQuaternionTrack().value(1), math::Quaternionf());

    linear.add_key({4.f, 1});
    discrete.add_key({9, 1});
    for (float t : {-3.f, 1.f, 50.f}) {
        EXPECT_EQ(linear.value(t), 4.f);
        EXPECT_EQ(discrete.value(t), 9);
    }
    discrete.add_key({10, 0.f});  // out of order: the range follows the last key added
    discrete.add_key({11, 2.f});
    discrete.add_key({12, 2.f});  // same time: dropped
    EXPECT_EQ(discrete.min_time(), 0.f);
    EXPECT_EQ(discrete.max_time(), 2.f);
    EXPECT_EQ(discrete.value(2), 11);
}

TEST(Interpolator, BracketGivesTheKeysAroundATime) {
    LinearIntTrack frames;
    for (int i = 0; i < 3; ++i) frames.add_key({i * 10, static_cast<float>(i)});
    const LinearKey<std::int32_t>*a, *b;
    // Before the first key, and from the last key on, one key is held and b is null, so callers
    // must test b before blending.
    frames.bracket(-1, a, b);
    EXPECT_EQ(a->value, 0);
    EXPECT_EQ(b, nullptr);
    frames.bracket(1.5f, a, b);
    EXPECT_EQ(a->value, 10);
    EXPECT_EQ(b->value, 20);
    frames.bracket(2, a, b);
    EXPECT_EQ(a->value, 20);
    EXPECT_EQ(b, nullptr);
}

TEST(Interpolator, RecordsOfBothFamiliesRoundTrip) {
    LinearRgbaTrack colors;
    colors.add_key({kestrel::a3d::RgbaF(1, 0.5f, 0, 1), 0.25f});
    colors.add_key({kestrel::a3d::RgbaF(0, 0, 1, 0.5f), 2});
    expect_round_trip(colors);
    const std::string bytes = saved(colors);
    EXPECT_EQ(bytes.substr(0, 4), le32(0xFFFFFF01u));
    // Marker 4 bytes, then 12 for min_time, max_time and key count, then 20 per key for four
    // colour floats and a time: 56 in all.
    EXPECT_EQ(bytes.size(), 4u + 12 + 2 * 20);

    DiscreteStringTrack names;
    names.add_key({"camera_1", 0});
    names.add_key({"", 1});
    expect_round_trip(names);
    EXPECT_EQ(saved(names)[0], '\0');  // the version byte
}

TEST(Interpolator, ReadingKeepsTheFirstOfTwoKeysAtOneTime) {
    // After the marker come range 0..0, a count of 2, and the pairs value 1 at time 0 and value 2
    // at time 0.
    const std::string record = le32(0xFFFFFF01u) + f32(0) + f32(0) + le32(2) + f32(1) + f32(0) + f32(2) + f32(0);
    LinearFloatTrack track;
    ASSERT_TRUE(load_bytes(track, record));
    EXPECT_EQ(track.key_count(), 1u);
    EXPECT_EQ(track.value(0), 1.f);
}

TEST(Interpolator, ARecordWithoutMarkerIsTheOldFormFromItsFirstByte) {
    // min_time 0.5 where the marker would be.
    const std::string record = f32(0.5f) + f32(3) + le32(1) + f32(5) + f32(0.5f);
    LinearFloatTrack track;
    track.add_key({7.f, 9});
    ASSERT_TRUE(load_bytes(track, record));
    EXPECT_EQ(track.min_time(), 0.5f);
    EXPECT_EQ(track.max_time(), 3.f);
    // The old form adds to the keys held; the marked form replaces them.
    EXPECT_EQ(track.key_count(), 2u);
    // A marker ending in 00 still adds. The record's key at 0.5 has the time of the last key held
    // and is dropped, so the count stays 2. With 01 the held keys go first, leaving 1.
    ASSERT_TRUE(load_bytes(track, le32(0xFFFFFF00u) + record));
    EXPECT_EQ(track.key_count(), 2u);
    ASSERT_TRUE(load_bytes(track, le32(0xFFFFFF01u) + record));
    EXPECT_EQ(track.key_count(), 1u);
    EXPECT_EQ(track.value(100), 5.f);
}

TEST(Interpolator, ACountBeyondTheDataStopsAtTheEnd) {
    LinearFloatTrack track;
    // The count claims far more keys than the one present. That key is kept and the load then
    // fails, so the count must not decide how much memory is reserved.
    EXPECT_FALSE(load_bytes(track, le32(0xFFFFFF01u) + f32(0) + f32(1) + le32(0xFFFFFFF0u) + f32(1) + f32(0)));
    EXPECT_EQ(track.key_count(), 1u);
}
