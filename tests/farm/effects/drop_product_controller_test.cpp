// The fall of a product: its speed grows from 500 pixels a second, it ends at the landing
// point, and a loaded fall has ended there.
#include "farm/effects/drop_product_controller.h"

#include <gtest/gtest.h>

#include <sstream>

#include "quill/io/stream.h"

using sun_vale::DropProductController;

TEST(DropProductController, FallsFasterEverySecondAndEndsOnItsPoint) {
    DropProductController fall(DropProductController::Point(0, 0), DropProductController::Point(100, 0));
    fall.update(0.01f);
    // The speed rises before the move: 500 becomes 501, and 501 x 0.01 s is 5.01. Moving first
    // would give 5.00.
    EXPECT_FLOAT_EQ(fall.position().x, 5.01f) << "501 pixels a second after the first step";
    EXPECT_FALSE(fall.is_finished());
    // These steps cover at least 25 pixels each, so the last one would pass 100. The exact
    // position checked below shows that the fall is set onto its end point.
    for (int step = 0; step < 100 && !fall.is_finished(); ++step) fall.update(0.05f);
    EXPECT_TRUE(fall.is_finished());
    EXPECT_EQ(fall.position(), quill::math::Point2<float>(100.0f, 0.0f));
}

TEST(DropProductController, ALoadedFallHasEndedAtItsPoint) {
    DropProductController fall(DropProductController::Point(0, 0), DropProductController::Point(30, 40));
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        fall.save(out);
    }
    // Pins the stored size at 17 bytes; a field added to or dropped from the stored form shows
    // here.
    EXPECT_EQ(buffer.str().size(), 4u + 5u + 8u);
    DropProductController read;
    quill::io::IStream in(&buffer);
    read.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_TRUE(read.is_finished());
    EXPECT_EQ(read.end(), DropProductController::Point(30, 40));
    // The fall was saved at (0, 0) without a step, yet it is read back at its end.
    EXPECT_EQ(read.position(), quill::math::Point2<float>(30.0f, 40.0f));
}
