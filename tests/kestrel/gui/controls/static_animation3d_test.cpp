// The static 3D animation control: it runs its render's clock and draws it; without a render it
// does nothing.
#include "kestrel/gui/controls/static_animation3d.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../../a3d/animation_builders.h"
#include "../control_clicker.h"
#include "../fixed_font.h"
#include "kestrel/a3d/animation_render.h"

namespace quill::kestrel {
namespace {

// One control is updated and drawn into a small picture in three states: with no render, with a
// render showing a red quad, and after that render is taken away. Time given to on_update goes on
// to the shared render, whose clock the test reads directly.
TEST(StaticAnimation3D, RunsAndDrawsItsRenderAndNothingWithoutOne) {
    StaticAnimation3D empty;
    empty.set_dimensions({16, 16});
    empty.on_update(1.0f);
    EXPECT_EQ(kestrel_test::ControlPicture(empty, 16, 16).at(4, 4), 0u);

    auto animation = boost::make_shared<a3d::Animation>();
    auto quad = a3d_test::quad_object(0.0f, -8.0f, 8, 8);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(8, 8, 0xFFFF0000u));
    animation->objects().push_back(quad);
    auto render = std::make_shared<a3d::AnimationRender>();
    render->set_animation(animation);
    StaticAnimation3D shown(render);
    shown.set_dimensions({16, 16});
    shown.on_update(0.25f);
    shown.on_update(0.5f);
    // The steps add up, 0.25 + 0.5, so on_update takes elapsed time and not an absolute time.
    EXPECT_FLOAT_EQ(render->time(), 0.75f);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::ControlPicture(shown, 16, 16).at(4, 4), 0xFFFF0000u);

    // Dropping the render must leave an empty picture, not the last frame drawn.
    shown.set_render(nullptr);
    EXPECT_EQ(kestrel_test::ControlPicture(shown, 16, 16).at(4, 4), 0u);
}

}  // namespace
}  // namespace quill::kestrel
