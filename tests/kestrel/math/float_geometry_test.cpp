// Float vectors with the fast normalisation, rectangles, bounds and colour packing.
#include "kestrel/math/float_geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"

namespace quill::kestrel {
namespace {

TEST(FloatGeometry, VectorsAndAngles) {
    FloatVector v(3, 4);
    fast_normalize(v);
    // The tolerances are one percent of each component, since fast_normalize is approximate. The
    // exact result for (3, 4), of length 5, is (0.6, 0.8).
    EXPECT_NEAR(v.x, 0.6f, 0.006f);
    EXPECT_NEAR(v.y, 0.8f, 0.008f);
    FloatVector zero;
    fast_normalize(zero);
    // A zero vector has no direction and must stay zero, not turn into NaN.
    EXPECT_EQ(zero, FloatVector());
    EXPECT_NEAR(angle_between({1, 0}, {0, 1}), 1.5707964f, 0.01f);
    // The wider tolerance is needed because an arc cosine is steep near 1: a cosine off by 0.001
    // already gives an angle of about 0.045.
    EXPECT_NEAR(angle_between({2, 3}, {2, 3}), 0.0f, 0.05f);
    EXPECT_NEAR(vector_angle({0, 2}), 1.5707964f, 1e-6f);
    FloatVector turned(10, 0);
    rotate_vector(turned, 1.5707964f);
    EXPECT_NEAR(turned.x, 0, 1e-4f);
    EXPECT_NEAR(turned.y, 10, 1e-4f);
}

TEST(FloatGeometry, RectanglesBoundsAndColours) {
    const FloatRect r{0, 0, 10, 10};
    EXPECT_TRUE(point_in_rect(r, 0, 0));
    // The left and top edges belong to a rectangle, the right and bottom edges do not.
    EXPECT_FALSE(point_in_rect(r, 10, 5));
    EXPECT_FALSE(point_in_rect(r, 5, 10));
    EXPECT_TRUE(rects_overlap(r, {9, 9, 20, 20}));
    EXPECT_FALSE(rects_overlap(r, {10, 0, 20, 10})) << "touching is not overlapping";
    EXPECT_FALSE(rects_overlap(r, {0, 11, 10, 20}));

    BoundsAccumulator bounds;
    bounds.add(5, -1);
    EXPECT_FALSE(bounds.empty);
    // The first point sets all four bounds. Had they started from 0, left would be 0 here and not
    // 5.
    EXPECT_EQ(bounds.left, 5);
    bounds.add(-2, 7);
    EXPECT_EQ(bounds.left, -2);
    EXPECT_EQ(bounds.right, 5);
    EXPECT_EQ(bounds.top, -1);
    EXPECT_EQ(bounds.bottom, 7);

    EXPECT_EQ(pack_color({1, 0, 0, 1}), 0xFFFF0000u);
    // Packed as 0xAARRGGBB with fractions dropped: 0.5 * 255 = 127.5 becomes 0x7F.
    EXPECT_EQ(pack_color({0.5f, 0.5f, 0.5f, 1}), 0xFF7F7F7Fu);
    EXPECT_EQ(pack_color({0, 0, 2, 0}), 0x000000FFu) << "out of range stays in its own byte";
    // Negative values and NaN give 0, and a huge value gives 255.
    EXPECT_EQ(pack_color({-0.5f, 1e30f, std::numeric_limits<float>::quiet_NaN(), -1e30f}), 0x0000FF00u);
}

TEST(FloatGeometry, MouseTransparentControlsLetTheMouseThrough) {
    Brio::ImageHost host;
    Brio::WidgetManager widgets(&host);
    Control below;
    below.set_dimensions({20, 20});
    Control above;
    above.set_dimensions({20, 20});
    widgets.AddWidget(below.impl());
    widgets.AddWidget(above.impl());
    // The control added last lies on top and gets the mouse.
    EXPECT_EQ(widgets.GetWidgetAt(5, 5, nullptr, nullptr), above.impl());
    set_mouse_transparent(above, true);
    EXPECT_EQ(widgets.GetWidgetAt(5, 5, nullptr, nullptr), below.impl());
    set_mouse_transparent(above, false);
    EXPECT_EQ(widgets.GetWidgetAt(5, 5, nullptr, nullptr), above.impl());
    // The controls are declared after the manager and so destroyed before it; removing them first
    // keeps it from holding pointers to dead widgets.
    widgets.RemoveWidget(above.impl());
    widgets.RemoveWidget(below.impl());
}

}  // namespace
}  // namespace quill::kestrel
