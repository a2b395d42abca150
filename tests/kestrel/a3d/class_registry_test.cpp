// The registered names: every name creates its class, aliases included, and every registered
// controller and interpolator class comes back equal from a stream.
#include "kestrel/a3d/class_registry.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <typeinfo>

#include "a3d_fixtures.h"
#include "kestrel/a3d/map.h"
#include "kestrel/a3d/method_controllers.h"
#include "kestrel/a3d/texture_animation_controller.h"
#include "kestrel/a3d/texture_transformation_controller.h"
#include "kestrel/a3d/visibility_controller.h"
#include "quill/abstract_factory.h"

using namespace quill;
using namespace quill::g;
using namespace quill::kestrel::a3d;
using namespace a3d_test;

namespace {

// The class each row creates, in the order of the table.
const std::type_info* const kRowClasses[kRegisteredNameCount] = {
    &typeid(Material),
    &typeid(LinearFloatTrack),
    &typeid(MeshMorph),
    &typeid(TextureTransformationController),
    &typeid(TextureAnimationController),
    &typeid(TextureSequence),
    &typeid(TextureSwitcher),
    &typeid(LinearVector3Track),
    &typeid(LinearQuaternionTrack),
    &typeid(DiscreteTextureTransformationController),
    &typeid(DiscreteVector3Track),
    &typeid(DiscreteQuaternionTrack),
    &typeid(LinearFloatKeyTrack),
    &typeid(Map),
    &typeid(DiscreteStringTrack),
    &typeid(Camera),
    &typeid(DiscreteFloatKeyTrack),
    &typeid(Fog),
    &typeid(MaterialColorController),
    &typeid(MaterialColorController),
    &typeid(MaterialColorController),
    &typeid(LinearRgbaTrack),
    &typeid(LinearRgbaTrack),
    &typeid(FogColorController),
    &typeid(FogColorController),
    &typeid(FogColorController),
    &typeid(VisibilityController),
    &typeid(VisibilityController),
    &typeid(DiscreteVisibilityController),
    &typeid(DiscreteVisibilityController),
    &typeid(MorphTimeController),
    &typeid(MorphTimeController),
    &typeid(MaterialAlphaController),
    &typeid(MaterialAlphaController),
    &typeid(FogDensityController),
    &typeid(FogDensityController),
    &typeid(CameraFovController),
    &typeid(CameraFovController),
};

// The class a name's factory creates; void's without a factory.
const std::type_info& created_by(const std::string& name) {
    // No entry of kRowClasses is void, so a name missing from the registry fails the comparison
    // instead of dereferencing null.
    AbstractFactory* factory = find_factory(name);
    if (!factory) return typeid(void);
    // The cast relies on the created class being an io::Object. That base is polymorphic, so
    // typeid on the dereferenced pointer gives the class really created, not the base.
    auto* object = static_cast<io::Object*>(factory->create_obj());
    const std::type_info& type = typeid(*object);
    // A type_info lives as long as the program, so the reference stays valid after the object is
    // destroyed.
    factory->destroy(object);
    return type;
}

// Builds a shared track, adding the keys in the order given, each written as value, then time. The
// key type cannot be deduced from a brace list, so callers must name the track class.
template <class Track>
SharedRef<Track> track_of(std::initializer_list<typename Track::key_type> keys) {
    SharedRef<Track> t(new Track);
    for (const auto& k : keys) t->add_key(k);
    return t;
}

}  // namespace

// Walks both tables in step: the name in a row must create the class in the same row of
// kRowClasses. A name added or moved in the registry needs the same change there; a row left out
// at the end would be a null pointer.
TEST(ClassRegistry, EveryNameCreatesItsClass) {
    for (std::size_t row = 0; row < kRegisteredNameCount; ++row) {
        EXPECT_TRUE(created_by(kRegisteredNames[row]) == *kRowClasses[row]) << kRegisteredNames[row];
        // The first name of each class is the one its objects are written under.
        if (row == 0 || *kRowClasses[row] != *kRowClasses[row - 1]) {
            // Just the row before is compared, so the aliases of one class must stand together.
            // Rows 18 to 20 are all MaterialColorController, and row 18 alone is checked as the
            // written name.
            EXPECT_STREQ(dynamic_type_name(*kRowClasses[row]), kRegisteredNames[row]);
        }
    }
    // Other factories may be registered besides the table, so the count is a lower bound.
    EXPECT_EQ(registered_factory_names().size() >= kRegisteredNameCount, true);
    // Namespaces written in full are retried in their short form.
    EXPECT_TRUE(created_by("class quill::graphics::VisibilityController") == typeid(VisibilityController));
    // The long namespace also stands inside the template arguments, three times in all, and the
    // lookup must still reach the track class.
    EXPECT_TRUE(created_by("class quill::graphics::LinearInterpolator<struct quill::graphics::LinearKey<struct "
                           "quill::graphics::RgbaF> >") == typeid(LinearRgbaTrack));
    // Objects held only inside their owners have no factory.
    EXPECT_EQ(find_factory("class quill::g::TransformationController"), nullptr);
    EXPECT_EQ(find_factory("class quill::kestrel::a3d::MapVideoTextureController"), nullptr);
}

TEST(ClassRegistry, AStreamNamingAnAliasCreatesTheClass) {
    CameraFovController original;
    original.set_constant(0.5f);
    std::stringbuf buffer;
    {
        // The inner scope ends the writer before a reader is opened on the same buffer.
        io::OStream out(&buffer);
        // Row 37 is the second name of CameraFovController. Passing it explicitly puts the alias
        // into the stream in place of the usual name from row 36.
        out.write_object(&original, kRegisteredNames[37]);  // the 64-bit tools' name
    }
    io::IStream in(&buffer);
    // The reader is not told which class to expect, so the alias in the stream alone decides it.
    // The object comes back as a raw pointer that the test deletes itself.
    io::Object* read = in.read_object();
    ASSERT_NE(read, nullptr);
    auto* fov = dynamic_cast<CameraFovController*>(read);
    ASSERT_NE(fov, nullptr);
    EXPECT_EQ(fov->constant(), 0.5f);
    delete read;
}

TEST(ClassRegistry, EveryControllerClassComesBackEqualWithSharedTracksOnce) {
    auto colors = track_of<LinearRgbaTrack>({{RgbaF(1, 0, 0, 1), 0}, {RgbaF(0, 1, 0, 1), 2}});
    auto numbers = track_of<LinearFloatTrack>({{0.5f, 0}, {2, 1}});
    auto* color = new MaterialColorController;
    auto* fog_color = new FogColorController;
    color->set_interpolator(colors);
    // The same track goes to both colour controllers, so the checks at the end can tell a shared
    // track from two equal copies.
    fog_color->set_interpolator(colors);
    fog_color->set_constant(RgbaF(0.1f, 0.2f, 0.3f, 0.4f));
    auto* alpha = new MaterialAlphaController;
    auto* density = new FogDensityController;
    auto* morph = new MorphTimeController;
    auto* fov = new CameraFovController;
    for (LinearController<float>* c : std::initializer_list<LinearController<float>*>{alpha, density, morph, fov})
        c->set_interpolator(numbers);
    // Takes back the track just set, to cover a controller that has a constant and no
    // interpolator. With no keys to set a range, its entry in ranges is the largest float as begin
    // and 0 as end.
    fov->set_interpolator({});
    fov->set_constant(1.25f);

    auto texture = new TextureTransformationController;
    // The key has value 0.5 at time 1, so this controller's range is 1..1.
    texture->track(TextureTransformationController::angle).add_key({0.5f, 1});
    texture->set_constant(TextureTransformationController::scale_v, 3);
    auto discrete_texture = new DiscreteTextureTransformationController;
    discrete_texture->track(DiscreteTextureTransformationController::offset_v).add_key({0.25f, 2});
    auto sequence = boost::make_shared<TextureSequence>();
    // Four frames of 0.033 seconds give the end of 4 * 0.033 = 0.132 in ranges.
    sequence->set_frame_count(4);
    auto switcher = boost::make_shared<TextureSwitcher>();
    switcher->set_frame_count(2);
    switcher->add_key(1, 1);
    auto visible = new VisibilityController;
    visible->set_visibility_track(track_of<LinearFloatKeyTrack>({{1, 0}}));
    auto discrete_visible = new DiscreteVisibilityController;
    discrete_visible->set_visibility_track(track_of<DiscreteFloatKeyTrack>({{0, 3}}));

    // The order must match ranges entry by entry, and the class check after loading counts back
    // through it. A new controller needs an entry in both arrays at the same position.
    Controller* all[] = {color,
                         fog_color,
                         alpha,
                         density,
                         morph,
                         fov,
                         texture,
                         discrete_texture,
                         new TextureAnimationController(sequence),
                         new TextureAnimationController(switcher),
                         visible,
                         discrete_visible};
    // Reading sets begin and end from the tracks: the originals start with those values, so
    // the records compare whole.
    const std::pair<float, float> ranges[] = {{0, 2}, {0, 2}, {0, 1},          {0, 1},     {0, 1}, {3.4028235e38f, 0},
                                              {1, 1}, {2, 2}, {0, 4 * 0.033f}, {0, 1e12f}, {0, 0}, {3, 3}};
    // Holds the controllers through their refs, which keeps the raw pointers in all usable until
    // the test ends.
    ControlledObj owner;
    for (std::size_t i = 0; i < std::size(all); ++i) {
        all[i]->set_begin(ranges[i].first);
        all[i]->set_end(ranges[i].second);
        owner.add_controller(ControllerRef(all[i]));
    }
    const std::string bytes = saved(owner);

    ControlledObj copy;
    ASSERT_TRUE(load_bytes(copy, bytes));
    // Saving the copy again compares every stored field at once, including those without a getter
    // in use here.
    EXPECT_EQ(saved(copy), bytes);
    std::vector<Controller*> read;
    for (const ControllerRef& c : copy.controllers()) read.push_back(c.get());
    ASSERT_EQ(read.size(), std::size(all));
    // Each controller is added at the front, so the list runs backwards through all. With 12
    // entries, read[0] pairs with all[11], the discrete visibility controller.
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(typeid(*read[i]) == typeid(*all[std::size(all) - 1 - i]));
    // The list is newest first: the colour controllers are the last two.
    auto* read_color = dynamic_cast<MaterialColorController*>(read[read.size() - 1]);
    auto* read_fog_color = dynamic_cast<FogColorController*>(read[read.size() - 2]);
    ASSERT_TRUE(read_color && read_fog_color);
    EXPECT_EQ(read_color->interpolator().get(), read_fog_color->interpolator().get());
    // The two controllers account for both uses, so the reader has kept no reference of its own.
    EXPECT_EQ(read_color->interpolator().use_count(), 2);
    EXPECT_EQ(read_fog_color->constant(), RgbaF(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(read_color->end(), 2.f);
}

// Each track is a temporary whose ref lives until the end of its statement, long enough for
// expect_round_trip to use the dereferenced object.
TEST(ClassRegistry, EveryInterpolatorClassComesBackEqual) {
    expect_round_trip(*track_of<LinearFloatTrack>({{1, 0}, {2, 0.5f}}));
    expect_round_trip(*track_of<LinearFloatKeyTrack>({{1, 0}, {-2, 0.5f}}));
    expect_round_trip(*track_of<LinearVector3Track>({{math::Vector3f(1, 2, 3), 1}}));
    expect_round_trip(*track_of<LinearQuaternionTrack>({{math::Quaternionf(0, 0.6f, 0, 0.8f), 1}}));
    expect_round_trip(*track_of<LinearRgbaTrack>({{RgbaF(1, 2, 3, 4), 1}}));
    expect_round_trip(*track_of<DiscreteFloatKeyTrack>({{1, 0}, {2, 3}}));
    expect_round_trip(*track_of<DiscreteVector3Track>({{math::Vector3f(-1, 0, 1), 2}}));
    expect_round_trip(*track_of<DiscreteQuaternionTrack>({{math::Quaternionf(), 2}}));
    expect_round_trip(*track_of<DiscreteStringTrack>({{"camera_2", 2}}));
}
