// Integer points read from action parameters.
#include "game_base/logic/point_attribute.h"

#include <gtest/gtest.h>

#include "game_base/logic/action.h"

namespace quill::kestrel_game::logic {
namespace {

// A value is read when it holds two numbers, whatever stands around them: "x=-1 y=+2" gives -1 and
// 2, a third number is dropped, and 99999999999 stops at 2147483647, the largest int.
TEST(PointAttribute, Table) {
    struct Case {
        const char* value;
        bool read;
        int x;
        int y;
    };
    const Case cases[] = {
        {"3; 4", true, 3, 4},
        {"-6;-7", true, -6, -7},
        {" 10 , 20 , 30", true, 10, 20},
        {"5", false, 0, 0},
        {"", false, 0, 0},
        {"a; b", false, 0, 0},
        {"x=-1 y=+2", true, -1, 2},
        {"99999999999; 1", true, 2147483647, 1},
    };
    for (const Case& c : cases) {
        Action action("entry");
        action.params()["position"] = c.value;
        // Starts at a value no row expects, so a read that leaves the point alone cannot pass.
        math::Point2<int> point(-100, -100);
        EXPECT_EQ(read_point_attribute(action, "position", point), c.read) << c.value;
        if (c.read) {
            EXPECT_EQ(point, math::Point2<int>(c.x, c.y)) << c.value;
        }
    }
    // Here the parameter is missing altogether, which also reads as false.
    math::Point2<int> point;
    EXPECT_FALSE(read_point_attribute(Action("entry"), "position", point));
}

}  // namespace
}  // namespace quill::kestrel_game::logic
