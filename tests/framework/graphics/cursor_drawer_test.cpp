// The centred-image cursor drawer.
#include <gtest/gtest.h>

#include "../widgets/widget_fixtures.h"
#include "framework/graphics/cursor_drawer.h"

using namespace Brio;
using namespace Brio::test;

TEST(CursorImageDrawer, CentresTheImageOnThePosition) {
    auto image = MakeFilled(31, 11, 0xFFFFFFFFu);
    auto target = MakeFilled(200, 100, 0xFF000000u);
    Graphics g(target.get());
    CursorImageDrawer drawer(image.get());
    drawer.Update(0.5f);
    drawer.Draw(&g, 100, 50);
    // Half of 31, rounded down, is 15, so the image covers columns 85 to 115. Half of 11 is 5, so
    // its first row is 45. The pixels on either side of these edges must stay black.
    EXPECT_EQ(At(*target, 84, 50), 0xFF000000u);
    EXPECT_EQ(At(*target, 85, 50), 0xFFFFFFFFu);
    EXPECT_EQ(At(*target, 115, 50), 0xFFFFFFFFu);
    EXPECT_EQ(At(*target, 116, 50), 0xFF000000u);
    EXPECT_EQ(At(*target, 100, 45), 0xFFFFFFFFu);
    EXPECT_EQ(At(*target, 100, 44), 0xFF000000u);

    const std::vector<uint32_t> before = Pixels(*target);
    // A null image is allowed and leaves the target untouched.
    CursorImageDrawer none(nullptr);
    none.Draw(&g, 10, 10);
    EXPECT_EQ(Pixels(*target), before);
}
