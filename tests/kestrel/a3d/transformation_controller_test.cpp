// Transformation controllers: matrices from constants and tracks, base matrices, records and ranges.
#include "kestrel/a3d/transformation_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "a3d_fixtures.h"
#include "quill/io/pointer_io.h"

using namespace quill;
using namespace quill::g;
using namespace a3d_test;

namespace {

math::Matrix4 base_sample() {
    math::Matrix4 b = math::multiply(math::diagonal(math::Vector4f(2, 0.5f, 1, 1)), [] {
        math::Matrix4 r;
        r.m[3][0] = 3, r.m[3][1] = -1, r.m[3][2] = 2;
        return r;
    }());
    b.m[0][1] = 0.25f;
    return b;
}

void expect_near(const math::Matrix4& a, const math::Matrix4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5f) << i << "," << j;
}

template <class Track>
SharedRef<Track> make_track(std::initializer_list<typename Track::key_type> keys) {
    SharedRef<Track> t(new Track);
    for (const auto& k : keys) t->add_key(k);
    return t;
}

}  // namespace

TEST(TransformationController, ConstantsWithoutTracks) {
    TransformationController c;
    c.set_position(math::Vector3f(1, 2, 3));
    c.update(0.5f);
    math::Matrix4 expected;
    expected.m[3][0] = 1, expected.m[3][1] = 2, expected.m[3][2] = 3;
    EXPECT_TRUE(math::equals(c.matrix(), expected));

    // With a base: the linear form gives its inverse, the discrete one that times the base.
    TransformationController linear;
    linear.set_base_matrix(base_sample());
    math::Matrix4 m;
    linear.matrix_at(m, 0);
    expect_near(m, math::inverse(base_sample()));
    DiscreteTransformationController discrete;
    discrete.set_base_matrix(base_sample());
    discrete.matrix_at(m, 0);
    expect_near(m, math::Matrix4::identity());
}

TEST(TransformationController, TracksScaleThenRotateThenMove) {
    TransformationController c;
    c.set_position_track(make_track<LinearVector3Track>({{math::Vector3f(0, 0, 0), 0}, {math::Vector3f(10, 0, 0), 2}}));
    // A quarter turn about z stored unnormalised: the track's value is normalised.
    const float s = std::sqrt(0.5f);
    c.set_rotation_track(make_track<LinearQuaternionTrack>({{math::Quaternionf(0, 0, 2 * s, 2 * s), 0}}));
    c.set_scale_track(make_track<LinearVector3Track>({{math::Vector3f(2, 2, 2), 0}}));
    math::Matrix4 m;
    c.matrix_at(m, 1);
    // (1, 0, 0) scaled to (2, 0, 0), turned by the conjugate to (0, -2, 0), moved by (5, 0, 0).
    const math::Vector3f p = math::transform_point(math::Vector3f(1, 0, 0), m);
    EXPECT_NEAR(p.x, 5, 1e-5f);
    EXPECT_NEAR(p.y, -2, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);

    // A track that is set but empty gives way to the constant.
    c.set_scale_track(SharedRef<LinearVector3Track>(new LinearVector3Track));
    c.matrix_at(m, 1);
    EXPECT_NEAR(math::transform_point(math::Vector3f(1, 0, 0), m).y, -1, 1e-5f);

    // A disabled controller keeps its matrix.
    c.update(0);
    const math::Matrix4 kept = c.matrix();
    c.set_enabled(false);
    c.update(2);
    EXPECT_TRUE(math::equals(c.matrix(), kept));
}

TEST(TransformationController, RecordsRoundTripAndShareTracks) {
    TransformationController c;
    auto shared = make_track<LinearVector3Track>({{math::Vector3f(1, 1, 1), 0.5f}, {math::Vector3f(3, 1, 1), 4}});
    c.set_position_track(shared);
    c.set_scale_track(shared);
    c.set_rotation_track(make_track<LinearQuaternionTrack>({{math::Quaternionf(), 1}}));
    c.set_base_matrix(base_sample());
    c.set_position(math::Vector3f(7, 8, 9));
    // Reading sets begin and end from the tracks; starting with them, the records compare whole.
    c.set_begin(0.5f);
    c.set_end(4);
    expect_round_trip(c);
    TransformationController copy;
    ASSERT_TRUE(load_bytes(copy, saved(c)));
    EXPECT_EQ(copy.position_track().get(), copy.scale_track().get());
    expect_near(copy.base_inverse(), math::inverse(base_sample()));
    // The range spans the tracks' keys.
    EXPECT_EQ(copy.begin(), 0.5f);
    EXPECT_EQ(copy.end(), 4.f);

    DiscreteTransformationController d;
    d.set_rotation_track(make_track<DiscreteQuaternionTrack>({{math::Quaternionf(0, 1, 0, 0), 2}}));
    d.set_scale(math::Vector3f(1, 2, 3));
    d.set_begin(2);
    d.set_end(2);
    expect_round_trip(d);

    // No tracks: the range runs from 100000 to 0.
    TransformationController bare;
    ASSERT_TRUE(load_bytes(bare, saved(TransformationController())));
    EXPECT_EQ(bare.begin(), 100000.f);
    EXPECT_EQ(bare.end(), 0.f);
}

TEST(TransformationController, OlderMarkers) {
    TransformationController c;
    c.set_position(math::Vector3f(1, 2, 3));
    c.set_begin(100000);  // the range reading gives without tracks
    c.set_end(0);
    const std::string current = saved(c);
    const std::string header = current.substr(0, 28);                    // the controller record
    const std::string constants = current.substr(current.size() - 104);  // position to base
    ASSERT_EQ(current.substr(28, 4), le32(0xFFFFFF02u));

    // -255: three discrete tracks follow the linear ones and are dropped.
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        out.write_bytes(header.data(), header.size());
        out.write_int(std::int32_t{-255});
        for (int i = 0; i < 3; ++i) io::write_item(out, SharedRef<LinearVector3Track>());
        io::write_item(out, make_track<DiscreteVector3Track>({{math::Vector3f(9, 9, 9), 0}}));
        io::write_item(out, SharedRef<DiscreteQuaternionTrack>());
        io::write_item(out, make_track<DiscreteVector3Track>({{math::Vector3f(5, 5, 5), 0}}));
        out.write_bytes(constants.data(), constants.size());
    }
    TransformationController legacy;
    ASSERT_TRUE(load_bytes(legacy, buffer.str()));
    EXPECT_FALSE(legacy.position_track());
    EXPECT_EQ(legacy.position(), math::Vector3f(1, 2, 3));
    EXPECT_EQ(saved(legacy), current);

    // No marker at all: read from the same bytes as the oldest form. (A null reference
    // without marker is four zero bytes for the object and four for its count.)
    TransformationController unmarked;
    ASSERT_TRUE(load_bytes(unmarked, header + std::string(24, '\0') + constants));
    EXPECT_EQ(unmarked.position(), math::Vector3f(1, 2, 3));
    EXPECT_EQ(saved(unmarked), current);
}
