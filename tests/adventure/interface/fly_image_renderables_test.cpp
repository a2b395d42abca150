// Flying and rising pictures: progress over time, the fit into an inventory place, and the rise
// that accelerates.
#include "adventure/interface/fly_image_renderables.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/interface/come_up_from_point_image_renderable.h"
#include "adventure/objects/inventory_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/controls/control.h"

namespace {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;

// Makes a picture of one colour; with argb 0 it serves as an empty canvas. MarkBitsChanged()
// follows the fill because the pixels are written straight into the buffer, behind the image's
// back.
boost::shared_ptr<Brio::MemoryImage> picture(int width, int height, std::uint32_t argb = 0xFFFF0000u) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, argb);
    image->MarkBitsChanged();
    return image;
}

// Opaque red, give or take the filtering of a scaled picture.
bool red(std::uint32_t argb) { return (argb >> 24) > 0xF0 && ((argb >> 16) & 0xFF) > 0xF0 && (argb & 0xFFFF) < 0x1010; }

// With the start at (0, 0) and the target at x 100, the x position reads as the progress in
// percent.
class StraightFlight : public wt::FlyImageRenderable {
public:
    using FlyImageRenderable::FlyImageRenderable;
    Point target_position() const override { return {100, 0}; }
};

// One place of 40 x 40 at (10, 20).
class OnePlace : public quill::kestrel::Control, public wt::InventorySlotPlaces {
public:
    int slots_count() const override { return 1; }
    wt::InventorySlotPlaces::Point slot_position(unsigned) const override { return {10, 20}; }
    wt::InventorySlotPlaces::Dimensions slot_dimensions(unsigned) const override { return {40, 40}; }
};

TEST(FlyImageRenderable, CoversItsPathInEqualStepsAndArrivesOnce) {
    // A step of 0.125 s is a quarter of the 0.5 s flight. These are powers of two and exact in
    // binary, so the positions come out as 25, 50, 75 and 100 with no rounding.
    StraightFlight flight(picture(10, 10), {0, 0}, 0.5f);
    int arrivals = 0;
    flight.set_on_arrival([&arrivals] { ++arrivals; });
    for (int step = 1; step <= 4; ++step) {
        flight.update(0.125f);
        EXPECT_FLOAT_EQ(flight.progress(), 0.25f * static_cast<float>(step));
        EXPECT_EQ(flight.position().x, 25 * step);
        EXPECT_EQ(arrivals, step == 4 ? 1 : 0);
    }
    EXPECT_TRUE(flight.is_removed());
    // An update after the arrival must not call the callback a second time.
    flight.update(0.125f);
    EXPECT_EQ(arrivals, 1);

    StraightFlight at_once(picture(10, 10), {0, 0}, 0.0f);
    at_once.update(0.001f);
    EXPECT_TRUE(at_once.is_removed()) << "no duration arrives at the first update";
}

TEST(FlyToInventorySlotRenderable, AWidePictureEndsFittedAndCentredInItsPlace) {
    OnePlace panel;
    // The picture is scaled by the smaller of 40/100 and 40/50, which is 0.4, giving 40 x 20. The
    // 20 rows left over are halved, so the target's top is 20 + 10 = 30.
    wt::FlyToInventorySlotRenderable flight(picture(100, 50), {0, 0}, panel, 0);
    EXPECT_EQ(flight.target_size(), (quill::math::Dimensions2<int>{40, 20}));
    // The place is given in the panel's coordinates and the target in those of the screen; the
    // view offset is the difference.
    const Point offset = quill::kestrel::view_offset();
    EXPECT_EQ(flight.target_position(), (Point(10 + offset.x, 30 + offset.y)));
    flight.update(wt::FlyToInventorySlotRenderable::kDuration);
    ASSERT_TRUE(flight.is_removed());

    const auto canvas = picture(80, 80, 0);
    {
        Brio::Graphics g(canvas.get());
        // A removed flight is only marked as such. It can still be drawn, and then shows its final
        // size and place.
        flight.draw(g);
    }
    // Takes panel coordinates and adds the view offset itself. The 80 is the canvas's row width
    // and must follow its size.
    const auto at = [&canvas, offset](int x, int y) { return canvas->GetBits()[(y + offset.y) * 80 + x + offset.x]; };
    EXPECT_EQ(at(10, 29) >> 24, 0u) << "10 pixels free above";
    EXPECT_TRUE(red(at(10, 30)));
    EXPECT_TRUE(red(at(49, 49)));
    EXPECT_EQ(at(50, 49) >> 24, 0u) << "40 wide";
    EXPECT_EQ(at(10, 50) >> 24, 0u) << "and 10 free below";
}

TEST(ComeUpFromPointImageRenderable, AcceleratesAlongItsPathAndGrowsToFullSize) {
    // The path is 300 long and starts at a speed of 500. Each update moves at the present speed
    // and raises it afterwards: 500 * 0.1 = 50, then 1000 * 0.1 = 100 and 1500 * 0.1 = 150, which
    // gives x 50, 150 and 300. Other step lengths would give other positions.
    wt::ComeUpFromPointImageRenderable rise(picture(20, 20), {0, 0}, {300, 0}, 500.0f);
    rise.set_acceleration(5000.0f);
    int arrivals = 0;
    rise.set_on_arrival([&arrivals] { ++arrivals; });
    const auto canvas = picture(400, 40, 0);
    {
        Brio::Graphics g(canvas.get());
        rise.draw(g);
    }
    EXPECT_EQ(canvas->GetBits()[0] >> 24, 0u) << "nothing at the start";
    for (const int x : {50, 150, 300}) {
        rise.update(0.1f);
        EXPECT_EQ(rise.position().x, x);
    }
    EXPECT_FLOAT_EQ(rise.progress(), 1.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(rise.is_removed());
    {
        Brio::Graphics g(canvas.get());
        rise.draw(g);
    }
    // A 20 x 20 picture at (300, 0) has its last pixel at (319, 19), so this pixel is red only if
    // the picture has grown to its whole size.
    EXPECT_TRUE(red(canvas->GetBits()[19 * 400 + 319])) << "full size on arrival";

    // Start and target coincide, a case in which distance covered over path length has no value,
    // yet a single update has to finish the rise.
    wt::ComeUpFromPointImageRenderable still(picture(4, 4), {7, 7}, {7, 7}, 500.0f);
    still.update(0.01f);
    EXPECT_TRUE(still.is_removed()) << "a path of no length ends at once";
}

}  // namespace
