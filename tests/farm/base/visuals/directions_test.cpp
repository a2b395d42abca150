// The eight directions and their names.
#include "farm/base/visuals/directions.h"

#include <gtest/gtest.h>

#include <string>

TEST(Directions, FromOnePointToAnother) {
    struct Case {
        int x, y;
        int direction;
        const char* name;
    };
    // From (5, 5); y grows downwards.
    const Case cases[] = {{5, 5, 4, "left_up"},  {9, 5, 1, "right"},     {1, 5, 0, "left"},
                          {5, 1, 2, "up"},       {5, 9, 3, "down"},      {1, 1, 4, "left_up"},
                          {9, 1, 5, "right_up"}, {1, 9, 6, "left_down"}, {9, 9, 7, "right_down"}};
    for (const Case& c : cases) {
        // The signs of the two differences pick the direction: (9, 1) lies right of and above (5,
        // 5), which gives 5. Equal points have no direction and share 4 with left_up.
        const int direction = sun_vale::direction_between({5, 5}, {c.x, c.y});
        EXPECT_EQ(direction, c.direction) << c.x << "," << c.y;
        EXPECT_EQ(std::string(sun_vale::direction_name(direction)), c.name);
    }
    // 8 is one past the last direction. The result goes straight into a std::string, so it must
    // not be a null pointer.
    EXPECT_EQ(std::string(sun_vale::direction_name(8)), "");
}
