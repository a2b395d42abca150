// The animation's objects: the setters the linear controllers drive, cameras and defaults.
#include <gtest/gtest.h>

#include "a3d_fixtures.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/method_controllers.h"
#include "kestrel/a3d/texture_cache.h"

using namespace quill;
using namespace quill::kestrel::a3d;
using namespace a3d_test;

TEST(AnimationObjects, ColourSettersRoundAndPackingClamps) {
    Material material;
    material.set_diffuse_color(RgbaF(1, 0.5f, 0, 0));
    // The alpha handed to the setter is 0, yet the colour reads 255: the diffuse setter leaves
    // alpha out.
    EXPECT_EQ(material.color(), Brio::Color(255, 128, 0, 255));
    // A track may drive a channel past 1: kept as it is, clamped only when packed.
    material.set_diffuse_color(RgbaF(2, -0.5f, 1e30f, 1));
    // 2 * 255 is stored unclamped. Only packed_clamped brings it into a byte: red 510 becomes FF,
    // green -127 becomes 00, and the huge blue becomes FF.
    EXPECT_EQ(material.color().mRed, 510);
    EXPECT_EQ(material.color().mGreen, -127);
    EXPECT_EQ(packed_clamped(material.color()), 0xFFFF00FFu);
    Fog fog;
    fog.set_color(RgbaF(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(fog.color(), Brio::Color(51, 102, 153, 255));
}

TEST(AnimationObjects, ControllersDriveTheirSettersAndIgnoreOtherTargets) {
    Material material;
    SharedRef<g::LinearRgbaTrack> colors(new g::LinearRgbaTrack);
    colors->add_key({RgbaF(0, 0, 0, 1), 0});
    // Halfway between the keys at 0 and 2 s each channel is 0.5, which the setter rounds to 128.
    colors->add_key({RgbaF(1, 1, 1, 1), 2});
    auto* color = new MaterialColorController;
    color->set_interpolator(colors);
    // The material's list now holds the controller, so the raw pointer is good for as long as the
    // material keeps it.
    material.add_controller(g::ControllerRef(color));
    material.update(1);
    EXPECT_EQ(material.color(), Brio::Color(128, 128, 128, 255));

    Camera camera;
    auto* fov = new CameraFovController;
    fov->set_constant(1);
    camera.add_controller(g::ControllerRef(fov));
    camera.update(0);
    EXPECT_EQ(camera.fov(), 1.f);
    // Setting the field of view also sets the secondary one, to 0.67 of it, even when a controller
    // does the setting.
    EXPECT_FLOAT_EQ(camera.secondary_fov(), 0.67f);

    // A fog controller on a material (a damaged file) changes nothing.
    auto* density = new FogDensityController;
    density->set_constant(5);
    material.add_controller(g::ControllerRef(density));
    // The update runs every controller on the list, so the fog one meets a target that is not a
    // Fog and has to pass over it.
    material.update(1);
    MeshMorph morph;
    auto* time = new MorphTimeController;
    time->set_constant(0.75f);
    morph.add_controller(g::ControllerRef(time));
    morph.update(0);
    EXPECT_EQ(morph.morph_time(), 0.75f);
}

TEST(AnimationObjects, CameraViewProjectionAndRecord) {
    Camera camera;
    camera.set_viewport({0, 0, 1024, 768});
    camera.set_fov(1.2f);
    camera.set_planes(1, 100);
    camera.transformation().set_position(math::Vector3f(0, 5, 0));
    camera.update(0);
    // The vertical scale exceeds the horizontal by the viewport's width over height, here 4/3, so
    // the picture is not stretched.
    EXPECT_FLOAT_EQ(camera.projection().m[1][1], camera.projection().m[0][0] * 1024 / 768);
    // The eye at (0, 5, 0) looks down -y: a point below it lies ahead on the view's z axis.
    const math::Vector3f ahead = math::transform_point(math::Vector3f(0, 2, 0), camera.view());
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_NEAR(ahead.z, 3, 1e-5f);

    auto* fov = new CameraFovController;
    camera.add_controller(g::ControllerRef(fov));
    // Reading sets begin and end from the tracks; without any they run from these values.
    fov->set_begin(3.4028235e38f);
    fov->set_end(0);
    camera.transformation().set_begin(100000);
    camera.transformation().set_end(0);
    // The ranges above must match what reading computes, or the bytes saved from the copy would
    // differ in begin and end.
    expect_round_trip(camera);
    Camera copy;
    ASSERT_TRUE(load_bytes(copy, saved(camera)));
    EXPECT_FLOAT_EQ(copy.secondary_fov(), 1.2f * 0.67f);
    EXPECT_EQ(copy.viewport().right, 1024.f);
    EXPECT_EQ(copy.far_plane(), 100.f);
    EXPECT_EQ(saved(camera)[0], '\0');
}

TEST(AnimationObjects, Defaults) {
    Object object;
    EXPECT_EQ(object.visibility(), 1.f);
    EXPECT_EQ(object.geometry_kind(), Object::nothing_to_draw);
    EXPECT_EQ(object.depth_bias(), 0);
    EXPECT_TRUE(object.name().empty());
    EXPECT_TRUE(object.track_name().empty());
    EXPECT_FALSE(object.material().diffuse_map().video_flag());
    EXPECT_TRUE(object.material().second_map().video_flag());
    EXPECT_EQ(object.material().color(), Brio::Color(0, 0, 0, 255));
    // An empty frame track reports the largest float as its earliest time, so a minimum taken over
    // several tracks is not pulled down by it.
    EXPECT_EQ(object.morph().frame_track().min_time(), 3.4028235e38f);
    Animation animation;
    EXPECT_FALSE(animation.fog().enabled());
    EXPECT_EQ(animation.extra_value(0), -1);
    EXPECT_EQ(animation.current_camera(), nullptr);
}

TEST(AnimationObjects, AnimationLoadsTheTexturesOfEveryMaterial) {
    FakeLoader loader;
    loader.add("anim/a", 1, 1);
    loader.add("anim/b", 2, 2);
    Animation animation;
    for (const char* name : {"a.png", "b.png"}) {
        auto object = boost::make_shared<Object>();
        object->material().diffuse_map().set_texture_name(name);
        animation.objects().push_back(object);
    }
    // The folder is put before each name and the extension dropped: "a.png" is asked for as
    // "anim/a". Two materials with different names make two loads.
    animation.load_textures(loader, "anim/", report_nothing);
    EXPECT_EQ(animation.objects()[1]->material().diffuse_map().image()->GetWidth(), 2);
    EXPECT_EQ(loader.loads.size(), 2u);
}
