// Pixel hit tests, numbered names and plane geometry.
#include "game_base/helpers/utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace utils = quill::kestrel_game::utils;
using quill::math::Point2;
using quill::math::Vector2;

namespace {

TEST(NameNumbers, Table) {
    struct Case {
        const char* name;
        bool numbered;
        int number;
        const char* stripped;
    };
    // The digits at the end are the number, and one underscore before them goes with them. "42"
    // and "7" have nothing in front of the digits, so they count as unnumbered and stay whole.
    // 99999999999 does not fit an int and comes out as 2147483647.
    const Case cases[] = {
        {"quest_10", true, 10, "quest"},
        {"item_007", true, 7, "item"},
        {"obstacle_3", true, 3, "obstacle"},
        {"obstacle3", true, 3, "obstacle"},
        {"location_12", true, 12, "location"},
        {"quest", false, 0, "quest"},
        {"42", false, 0, "42"},
        {"7", false, 0, "7"},
        {"", false, 0, ""},
        {"obstacle_", false, 0, "obstacle_"},
        {"a_99999999999", true, 2147483647, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects -1, so a call that returns true without writing the number fails below.
        int number = -1;
        EXPECT_EQ(utils::name_number(c.name, &number), c.numbered);
        if (c.numbered) {
            EXPECT_EQ(number, c.number);
        }
        EXPECT_EQ(utils::name_number(c.name), c.numbered);
        std::string name = c.name;
        utils::strip_name_number(name);
        EXPECT_EQ(name, c.stripped);
    }
}

TEST(PixelTests, AlphaInsideAndOutside) {
    Brio::MemoryImage image;
    image.Create(3, 2);
    std::uint32_t* bits = image.GetBits();
    // Pixels lie row by row, so the index is y * 3 + x and bits[5] is (2, 1). Alpha is the top
    // byte: 0xFE is 254.
    bits[0] = 0xFF102030u;  // (0, 0) opaque
    bits[1] = 0xFE102030u;  // (1, 0) almost
    bits[5] = 0x01000000u;  // (2, 1), the last pixel, barely visible
    int alpha = -1;
    EXPECT_TRUE(utils::pixel_alpha(image, {1, 0}, alpha));
    EXPECT_EQ(alpha, 254);
    // x = 3 is one past the width: the call fails and alpha keeps the 254 of the read before.
    EXPECT_FALSE(utils::pixel_alpha(image, {3, 0}, alpha));
    EXPECT_EQ(alpha, 254);

    struct Case {
        Point2<int> at;
        bool not_opaque, transparent, visible;
    };
    // Not opaque means alpha below 255, transparent means alpha 0, and visible is the opposite of
    // transparent. Alpha 254 and alpha 1 are therefore both not opaque and still visible. The
    // points outside the image, (-1, 0) and (0, 2), count as alpha 0.
    const Case cases[] = {
        {{0, 0}, false, false, true}, {{1, 0}, true, false, true},  {{2, 0}, true, true, false},
        {{2, 1}, true, false, true},  {{-1, 0}, true, true, false}, {{0, 2}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(utils::is_not_opaque_at(image, c.at), c.not_opaque);
        EXPECT_EQ(utils::is_transparent_at(image, c.at), c.transparent);
        EXPECT_EQ(utils::is_visible_at(image, c.at), c.visible);
    }
}

TEST(Geometry, LengthsAnglesAndTurns) {
    Vector2<float> v(3, 4);
    // (3, 4) has length 5, so asking for 10 doubles both parts.
    utils::set_length(v, 10);
    EXPECT_EQ(v, (Vector2<float>(6, 8)));
    Vector2<float> same(3, 4);
    utils::set_length(same, 5);
    EXPECT_EQ(same, (Vector2<float>(3, 4)));
    Vector2<float> zero;
    utils::set_length(zero, 10);  // no direction: left alone, not NaN
    EXPECT_EQ(zero, (Vector2<float>()));

    const Point2<int> a(5, 5);
    // Radians, seen from a: towards smaller y is 0, larger x is -pi/2, smaller x is pi/2 and
    // larger y is pi.
    EXPECT_FLOAT_EQ(utils::direction_angle(a, {5, 0}), 0.0f);
    EXPECT_FLOAT_EQ(utils::direction_angle(a, {9, 5}), static_cast<float>(-M_PI / 2));
    EXPECT_FLOAT_EQ(utils::direction_angle(a, {1, 5}), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(utils::direction_angle(a, {5, 9}), static_cast<float>(M_PI));

    Vector2<float> turned(10, 0);
    // A positive angle turns the x axis towards the y axis, so a quarter turn takes (10, 0) to (0,
    // 10), up to rounding.
    turned.rotate(static_cast<float>(M_PI / 2));
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 10.0f, 1e-5f);
    Vector2<float> sum = Vector2<float>(1, 2) + Vector2<float>(3, 4);
    // The sum is (4, 6); each axis has its own factor, which gives (8, -6).
    sum.scale(2, -1);
    EXPECT_EQ(sum, (Vector2<float>(8, -6)));
    Vector2<int> step(1, 1);
    step += Vector2<int>(2, 3);
    EXPECT_EQ(step, (Vector2<int>(3, 4)));
}

TEST(Geometry, ArrowDrawsLineAndHeadAndRestoresTheColour) {
    Brio::MemoryImage image;
    image.Create(40, 40);
    Brio::Graphics graphics(&image);
    const Brio::Color before(1, 2, 3, 255);
    graphics.SetColor(before);
    utils::draw_arrow({2, 20}, {30, 20}, graphics, Brio::Color(255, 0, 0, 255));
    EXPECT_EQ(graphics.GetColor(), before);
    // Red may fall slightly short of 255, but the pixel must be fully opaque with no green or
    // blue.
    const auto red = [&image](int x, int y) {
        const Brio::Color c = image.GetPixel(x, y);
        return c.GetAlpha() == 255 && c.GetRed() > 250 && c.GetGreen() == 0 && c.GetBlue() == 0;
    };
    EXPECT_TRUE(red(15, 20));
    // The head's strokes end about 10 back from the tip, 22.5 degrees off the shaft.
    EXPECT_TRUE(red(21, 16));
    // With the tip at (30, 20), 10 * cos 22.5 is about 9.2 and 10 * sin 22.5 about 3.8, so the
    // strokes end near (21, 16) and (21, 24). (21, 12) lies beyond the upper one and stays
    // unpainted.
    EXPECT_TRUE(red(21, 24));
    EXPECT_FALSE(red(21, 12));
    EXPECT_EQ(image.GetPixel(15, 10).GetAlpha(), 0);
}

TEST(StripNameNumber, LeavesTheKindOfANumberedName) {
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {{"image", "image"}, {"image1", "image"}, {"image_12", "image"}, {"a3d_2", "a3d"},
                 {"a3d", "a3d"},     {"text_", "text_"},  {"123", "123"},        {"", ""},
                 {"_7", ""},         {"Text2", "Text"},   {"im_age", "im_age"},  {"x__3", "x_"}};
    // Only one underscore goes with the digits, so "x__3" keeps its first one. "_7" is left empty,
    // while "123" stays whole because nothing precedes the digits, and "text_" because there are
    // none at its end.
    for (const auto& c : cases) {
        std::string text = c.name;
        utils::strip_name_number(text);
        EXPECT_EQ(text, c.kind) << c.name;
    }
}

}  // namespace
