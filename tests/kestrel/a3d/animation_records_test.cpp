// Animation file records: versions, derived values, legacy sprites and damaged files.
#include <gtest/gtest.h>

#include "a3d_fixtures.h"
#include "animation_builders.h"
#include "kestrel/a3d/texture_animation_controller.h"
#include "kestrel/a3d/texture_transformation_controller.h"
#include "quill/exception.h"

namespace quill::kestrel::a3d {
namespace {

using a3d_test::f32;
using a3d_test::le32;

// Builds one 28-byte vertex as the mesh reader expects it: a zero word, the three position floats,
// two zero floats and a final zero word. Tests that count bytes or place indices after vertices
// depend on this exact size.
std::string vertex_bytes(float x, float y, float z) {
    return le32(0) + f32(x) + f32(y) + f32(z) + f32(0) + f32(0) + le32(0);
}

// The first word is the file version and the rest is zero. Fog is switched on beforehand, so the
// last check shows that reading resets the flag instead of leaving the old value standing.
TEST(AnimationRecords, VersionZeroHoldsNothingAndHasNoFog) {
    Animation animation;
    animation.fog().set_enabled(true);
    a3d_test::read_animation_bytes(animation, le32(0) + le32(0));
    EXPECT_TRUE(animation.objects().empty());
    EXPECT_TRUE(animation.tracks().empty());
    EXPECT_TRUE(animation.cameras().empty());
    EXPECT_FALSE(animation.active_camera_track());
    EXPECT_FALSE(animation.fog().enabled());
}

// Version 2 does not keep the camera's own name: "main" goes in and "camera_1" comes out, with its
// field of view intact. The reader also has to supply an active camera track, here a single key at
// time 0 naming that camera, so that the camera is in use from the start.
TEST(AnimationRecords, VersionTwoCameraFlagMakesCameraOneAndItsTrack) {
    Animation source;
    auto camera = boost::make_shared<Camera>();
    camera->set_fov(1.0f);
    source.cameras()["main"] = camera;
    // Only the animation record is lowered to version 2; the other records keep the defaults of
    // Versions.
    a3d_writer::Versions v2;
    v2.animation = 2;
    auto read = a3d_test::round_trip(source, v2);
    ASSERT_EQ(read->cameras().size(), 1u);
    ASSERT_TRUE(read->cameras().count("camera_1"));
    EXPECT_FLOAT_EQ(read->cameras()["camera_1"]->fov(), 1.0f);
    ASSERT_TRUE(read->active_camera_track());
    ASSERT_EQ(read->active_camera_track()->key_count(), 1u);
    EXPECT_EQ(read->active_camera_track()->keys()[0].value, "camera_1");
    EXPECT_EQ(read->active_camera_track()->keys()[0].time, 0.0f);

    // With no camera in the source the reader must invent neither a camera nor a track, and the
    // track pointer stays null.
    auto without = a3d_test::round_trip(Animation(), v2);
    EXPECT_TRUE(without->cameras().empty());
    EXPECT_FALSE(without->active_camera_track());
}

// Each value set here is carried through a write and a read with default versions. A field added
// to the format should get a distinctive value here too, since one left at its default would pass
// even if it were never stored.
TEST(AnimationRecords, NewestVersionKeepsEveryField) {
    Animation source;
    auto object = a3d_test::quad_object(0, 0, 10, 10);
    object->set_name("leaf");
    object->set_depth_bias(3);
    object->set_track_name("stem");
    object->set_visibility(0.5f);
    object->material().diffuse_map().set_texture_name("leaf.png");
    object->material().diffuse_map().set_repeat_v(false);
    object->material().set_draw_mode(Material::draw_additive);
    source.objects().push_back(object);
    g::TransformationController track;
    track.set_position(math::Vector3f(1, 2, 3));
    source.tracks()["stem"] = track;
    source.set_ut_flag(true);
    source.set_extra_values(4, 5);
    source.fog().set_enabled(true);
    source.fog().set_density(0.25f);
    auto read = a3d_test::round_trip(source);
    ASSERT_EQ(read->objects().size(), 1u);
    const Object& o = *read->objects()[0];
    EXPECT_EQ(o.name(), "leaf");
    EXPECT_EQ(o.depth_bias(), 3);
    EXPECT_EQ(o.track_name(), "stem");
    EXPECT_EQ(o.visibility(), 0.5f);
    EXPECT_EQ(o.geometry_kind(), Object::static_mesh);
    EXPECT_EQ(o.mesh().indices(), object->mesh().indices());
    EXPECT_EQ(o.material().diffuse_map().texture_name(), "leaf.png");
    EXPECT_FALSE(o.material().diffuse_map().repeat_v());
    EXPECT_EQ(o.material().draw_mode(), Material::draw_additive);
    ASSERT_TRUE(read->has_track("stem"));
    EXPECT_EQ(read->tracks().at("stem").position().y, 2.0f);
    EXPECT_TRUE(read->ut_flag());
    // The index counts from zero, so 1 picks the second of the two values set above, 5.
    EXPECT_EQ(read->extra_value(1), 5);
    EXPECT_TRUE(read->fog().enabled());
    EXPECT_EQ(read->fog().density(), 0.25f);
}

// The kind has to follow from the geometry an object carries: a quad gives static_mesh, morph
// frames give morph_mesh, and an object with neither gives nothing_to_draw. The three objects are
// checked in the order they were added.
TEST(AnimationRecords, ObjectVersionFourDerivesItsGeometryKind) {
    Animation source;
    source.objects().push_back(a3d_test::quad_object(0, 0, 1, 1));
    auto morph = boost::make_shared<Object>();
    // The smallest useful morph: one frame of three vertices, one triangle over them, and a frame
    // track with a single key.
    morph->morph().frames() = {
        {a3d_test::vertex_at(0, 0, 0), a3d_test::vertex_at(1, 0, 0), a3d_test::vertex_at(0, 1, 0)}};
    morph->morph().indices() = {0, 1, 2};
    morph->morph().frame_track().add_key({0, 0.0f});
    source.objects().push_back(morph);
    source.objects().push_back(boost::make_shared<Object>());
    a3d_writer::Versions v;
    v.object = 4;
    auto read = a3d_test::round_trip(source, v);
    ASSERT_EQ(read->objects().size(), 3u);
    EXPECT_EQ(read->objects()[0]->geometry_kind(), Object::static_mesh);
    EXPECT_EQ(read->objects()[1]->geometry_kind(), Object::morph_mesh);
    EXPECT_EQ(read->objects()[2]->geometry_kind(), Object::nothing_to_draw);
}

TEST(AnimationRecords, OlderMeshesKeepLowIndexBitsAndWorkOutTheirCentre) {
    // Version 1: 32-bit indices keep their low 16 bits.
    std::string bytes = le32(1) + le32(2) + le32(70000) + le32(3) + le32(4465);
    // The index 70000 becomes 70000 - 65536 = 4464, so 4465 vertices are the fewest that make it
    // valid. With one fewer, the index would point past the vertices.
    for (int i = 0; i < 4465; ++i) bytes += vertex_bytes(0, 0, 0);
    // Version 1 stores the centre after the vertices. These three floats must be present or the
    // read runs off the end.
    bytes += f32(0) + f32(0) + f32(0);
    Mesh wide;
    {
        std::stringbuf buffer(bytes);
        io::IStream in(&buffer);
        wide.read(in);
        EXPECT_TRUE(in.good());
    }
    EXPECT_EQ(wide.indices(), (std::vector<std::uint16_t>{4464, 3}));

    // Version 0: the centre of the vertices' box; a -2 count announces the real one.
    Mesh old;
    // In order: version 0, no indices, the -2 marker, the real count of 2, then the vertices, with
    // no centre behind them. The box runs over x 1 to 3, y 2 to 6 and z -1 to 3, which gives the
    // centre (2, 4, 1).
    std::stringbuf buffer(le32(0) + le32(0) + le32(static_cast<std::uint32_t>(-2)) + le32(2) + vertex_bytes(1, 2, 3) +
                          vertex_bytes(3, 6, -1));
    io::IStream in(&buffer);
    old.read(in);
    EXPECT_TRUE(in.good());
    ASSERT_EQ(old.vertices().size(), 2u);
    EXPECT_EQ(old.centre().x, 2.0f);
    EXPECT_EQ(old.centre().y, 4.0f);
    EXPECT_EQ(old.centre().z, 1.0f);
}

// The source attaches the controller to the diffuse map, and a version 5 material must bring it
// back there. The empty list on the material matters as much as the one entry on the map: a
// controller left in both places would be applied from both.
TEST(AnimationRecords, OldMaterialsMoveTextureControllersToTheirMap) {
    Animation source;
    auto object = a3d_test::quad_object(0, 0, 1, 1);
    object->material().diffuse_map().set_texture_name("bark.tga");
    object->material().diffuse_map().add_controller(g::ControllerRef(new TextureTransformationController));
    object->material().set_color_flag(false);
    source.objects().push_back(object);
    a3d_writer::Versions v;
    v.material = 5;
    auto read = a3d_test::round_trip(source, v);
    const Material& m = read->objects()[0]->material();
    EXPECT_EQ(m.diffuse_map().texture_name(), "bark.tga");
    EXPECT_FALSE(m.color_flag());
    EXPECT_TRUE(m.controllers().empty());
    ASSERT_EQ(m.diffuse_map().controllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<TextureTransformationController*>(m.diffuse_map().controllers().front().get()));
}

TEST(AnimationRecords, SoundCuesOfVersionZeroSortByStartKeepingTies) {
    Animation animation;
    // A version 0 entry is just a start time and a name preceded by its length; it has no record
    // version of its own.
    auto entry = [](float start, const std::string& name) {
        return f32(start) + le32(static_cast<std::uint32_t>(name.size())) + name;
    };
    // The entries are deliberately out of order: b at 2, a at 1, c at 2, d at 1. Sorting must be
    // stable, so a stays ahead of d and b ahead of c. The single byte at the end is the looping
    // flag.
    a3d_test::read_sound_bytes(
        animation, le32(0) + le32(4) + entry(2, "b") + entry(1, "a") + entry(2, "c") + entry(1, "d") + "\1");
    std::vector<std::string> names;
    for (const auto& cue : animation.sounds()) names.push_back(cue->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_TRUE(animation.looping());

    // Version 3 with cue records of version 2: no stop time is stored.
    Animation source;
    auto cue = boost::make_shared<Animation::SoundInfo>();
    cue->name = "step";
    cue->start_time = 0.5f;
    // This value is set only to show that it gets lost: the older record has no place for it, and
    // the cue reads back with a stop time of 0.
    cue->stop_time = 9;
    cue->loop = true;
    source.sounds().push_back(cue);
    a3d_writer::Versions v;
    v.cue = 2;
    Animation read;
    a3d_test::read_sound_bytes(read, a3d_writer::sound_file(source, v, false));
    ASSERT_EQ(read.sounds().size(), 1u);
    EXPECT_EQ(read.sounds()[0]->start_time, 0.5f);
    EXPECT_TRUE(read.sounds()[0]->loop);
    EXPECT_EQ(read.sounds()[0]->stop_time, 0.0f);
}

// An object of version 6 whose legacy frame track places two atlas frames.
struct LegacySpriteFixture {
    LegacySpriteFixture() {
        object = a3d_test::quad_object(-4, -2, 8, 4);
        Map& map = object->material().diffuse_map();
        map.set_texture_name("atlas.png");
        // The raw pointer is kept only long enough to set the constant; the ControllerRef made
        // below then holds the controller.
        auto* frame_matrix = new DiscreteTextureTransformationController;
        frame_matrix->set_constant(DiscreteTextureTransformationController::scale_u, 0.5f);
        map.add_controller(g::ControllerRef(frame_matrix));
        SharedRef<g::DiscreteVector3Track> positions(new g::DiscreteVector3Track);
        positions->add_key({math::Vector3f(10, 20, 0), 0.0f});
        positions->add_key({math::Vector3f(30, 40, 0), 0.5f});
        legacy.frames.set_position_track(positions);
        // The range is worked out from the tracks, so this call comes after the position track has
        // its keys and is attached.
        legacy.frames.set_range_from_tracks();
        object->transformation().set_position(math::Vector3f(1, 2, 3));
    }
    // Writes the object alone, without an animation file around it. The flag is stored in the
    // fixture on each call, so one call does not inherit the choice of the call before.
    std::string bytes(bool sprite = true) {
        legacy.sprite = sprite;
        // The buffer is declared outside the block so that the output stream is destroyed first,
        // and its contents are read only once writing is over.
        std::stringbuf buffer;
        {
            io::OStream out(&buffer);
            a3d_writer::Versions v;
            v.object = 6;
            a3d_writer::write_object(out, *object, v, &legacy);
        }
        return buffer.str();
    }
    boost::shared_ptr<Object> object;
    a3d_writer::LegacySprite legacy;
};

// Two position keys become two frames, each with the 8 by 4 size of the quad, and the key times
// drive the switcher.
TEST(AnimationRecords, LegacySpriteBecomesFramesASwitcherAndAQuarterTurn) {
    LegacySpriteFixture fixture;
    Object read;
    std::stringbuf buffer(fixture.bytes());
    io::IStream in(&buffer);
    // Turns stream errors into exceptions, so a failed read ends the test here instead of leaving
    // a half-filled object to be checked.
    in.exceptions(io::kDefaultExceptionMask);
    read.read(in);
    EXPECT_EQ(read.geometry_kind(), Object::sprite);
    const Map& map = read.material().diffuse_map();
    ASSERT_EQ(map.frames().size(), 2u);
    EXPECT_EQ(map.frames()[1].name, "atlas.png");
    EXPECT_EQ(map.frames()[1].position.x, 30);
    EXPECT_EQ(map.frames()[1].position.y, 40);
    EXPECT_EQ(map.frames()[0].size.width, 8);
    EXPECT_EQ(map.frames()[0].size.height, 4);
    // Scale u 0.5 about the centre: u from 0.25 to 0.75.
    EXPECT_FLOAT_EQ(map.frames()[0].left, 0.25f);
    EXPECT_FLOAT_EQ(map.frames()[0].right, 0.75f);
    // One controller is left: the scale has been worked into the frames' edges and the switcher
    // stands in its place.
    ASSERT_EQ(map.controllers().size(), 1u);
    auto* switcher_controller = dynamic_cast<TextureAnimationController*>(map.controllers().front().get());
    ASSERT_TRUE(switcher_controller);
    auto* switcher = dynamic_cast<TextureSwitcher*>(switcher_controller->animation().get());
    ASSERT_TRUE(switcher);
    EXPECT_EQ(switcher->frame_count(), 2);
    // The second key is at 0.5, so at 0.6 frame 1 is showing.
    EXPECT_EQ(switcher->frame_at(0.6f), 1);
    // A quaternion holds the sine and cosine of half the angle. 0.7853982 is a quarter of pi, so
    // the turn is 90 degrees about x.
    EXPECT_NEAR(read.transformation().rotation().x, std::sin(0.7853982f), 1e-6);
    EXPECT_NEAR(read.transformation().rotation().w, std::cos(0.7853982f), 1e-6);
    // The original position (1, 2) is moved by 4 and 2, equal to half the quad's width and height,
    // and y changes sign: the result is (5, -4).
    EXPECT_EQ(read.transformation().position().x, 1 + 4.0f);
    EXPECT_EQ(read.transformation().position().y, -(2 + 2.0f));
}

// Every failure of a damaged file is the stream's: a logged error and quill::io::Failure.
TEST(AnimationRecords, DamagedFilesFailTheStream) {
    Animation source;
    source.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    source.objects()[0]->material().diffuse_map().set_texture_name("a.png");
    auto cue = boost::make_shared<Animation::SoundInfo>();
    cue->name = "step";
    source.sounds().push_back(cue);
    const std::string good = a3d_writer::animation_file(source, a3d_writer::Versions(), false);
    {
        // The whole file must load first; otherwise the failures below might come from something
        // other than the cut.
        Animation ok;
        EXPECT_NO_THROW(a3d_test::read_animation_bytes(ok, good));
    }
    // Tries each proper prefix, from the empty file to one lacking just its last byte. This also
    // requires that the format has no optional tail: a trailing field the reader may skip would
    // make the longest prefixes load.
    for (std::size_t n = 0; n < good.size(); ++n) {
        Animation cut;
        EXPECT_THROW(a3d_test::read_animation_bytes(cut, good.substr(0, n)), io::Failure) << n;
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Animation version 7, one object, object version 7. The cases that use it go on with a mesh
    // record: its version 2, the index count, the indices and the vertex count.
    const std::string object_start = le32(7) + le32(1) + le32(7);
    // The last case is complete apart from its meaning: its 16-bit indices are 0, 1 and 5, but
    // only two vertices follow. Its string needs an explicit length because it contains NUL bytes.
    const Case cases[] = {
        {"negative object count", le32(7) + le32(static_cast<std::uint32_t>(-3))},
        {"huge object count", le32(7) + le32(0x7FFFFFFF) + le32(7)},
        {"negative index count", object_start + le32(2) + le32(static_cast<std::uint32_t>(-5))},
        {"huge vertex count", object_start + le32(2) + le32(0) + le32(0x7FFFFFF0)},
        {"index past the vertices", object_start + le32(2) + le32(3) + std::string("\0\0\1\0\5\0", 6) + le32(2) +
                                        vertex_bytes(0, 0, 0) + vertex_bytes(1, 1, 1) + f32(0) + f32(0) + f32(0)},
    };
    // EXPECT_THROW also fails on an exception of another type, so a huge count must not surface
    // as, say, a failed allocation.
    for (const Case& c : cases) {
        Animation damaged;
        EXPECT_THROW(a3d_test::read_animation_bytes(damaged, c.bytes), io::Failure) << c.what;
    }
    // Sound files too.
    Animation sounds;
    const std::string good_sounds = a3d_writer::sound_file(source, a3d_writer::Versions(), false);
    for (std::size_t n = 0; n < good_sounds.size(); ++n)
        EXPECT_THROW(a3d_test::read_sound_bytes(sounds, good_sounds.substr(0, n)), io::Failure) << n;
    EXPECT_THROW(a3d_test::read_sound_bytes(sounds, le32(3) + le32(static_cast<std::uint32_t>(-1))), io::Failure);
}

// Removes the only controller the fixture put on the map while the sprite flag stays set. The
// reader needs that controller to work out the frames, so it must reject the object.
TEST(AnimationRecords, SpriteWithoutItsControllersIsRejected) {
    LegacySpriteFixture fixture;
    fixture.object->material().diffuse_map().remove_controller(
        fixture.object->material().diffuse_map().controllers().front().get());
    Object read;
    std::stringbuf buffer(fixture.bytes());
    io::IStream in(&buffer);
    in.exceptions(io::kDefaultExceptionMask);
    EXPECT_THROW(read.read(in), io::Failure);

    // The same object without the sprite flag is an ordinary mesh.
    Object plain;
    std::stringbuf plain_buffer(fixture.bytes(false));
    io::IStream plain_in(&plain_buffer);
    // No exception mask is set on this stream; the outcome is read from its state afterwards.
    plain.read(plain_in);
    EXPECT_TRUE(plain_in.good());
    EXPECT_EQ(plain.geometry_kind(), Object::static_mesh);
}

}  // namespace
}  // namespace quill::kestrel::a3d
