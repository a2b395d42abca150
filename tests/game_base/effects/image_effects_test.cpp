// Image effects: brushes, desaturation, channel shifts, overlap tests and PNG files.
#include "game_base/effects/image_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/a3d/animation_render.h"
#include "support/scratch_folder.h"

namespace fx = quill::kestrel_game;
using quill::math::Box2;
using quill::math::Point2;

namespace {

// An image of the given pixels (0xAARRGGBB, rows from the top).
std::unique_ptr<Brio::MemoryImage> effect_image(int width, int height, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<Brio::MemoryImage>();
    image->Create(width, height);
    // The vector must hold at least width x height values, as only its bare pointer is passed on.
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

std::unique_ptr<Brio::MemoryImage> filled_image(int width, int height, uint32_t pixel) {
    // The cast makes the product a size_t multiplication, so large sizes don't overflow an int.
    return effect_image(width, height, std::vector<uint32_t>(size_t(width) * height, pixel));
}

// Pixels are addressed as one packed block with no padding between rows and no range check. In a
// 3-pixel-wide image, (1, 1) is element 4.
uint32_t pixel_of(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }
int alpha_of(Brio::MemoryImage& image, int x, int y) { return int(pixel_of(image, x, y) >> 24); }

TEST(RadialBrush, AlphaFallsWithDistanceFromCentre) {
    // A radius of 10 gives a 20 x 20 image with its centre at pixel (10, 10). Alpha falls
    // linearly: at distance 5 half of 255 is left, rounded to 128, and at distance 10 nothing is.
    auto brush = fx::make_radial_brush(Brio::Color(10, 20, 30, 7), 10);
    ASSERT_EQ(brush->GetWidth(), 20);
    ASSERT_EQ(brush->GetHeight(), 20);
    EXPECT_EQ(pixel_of(*brush, 10, 10), 0xFF0A141Eu);  // the colour's own alpha is not used
    EXPECT_EQ(alpha_of(*brush, 5, 10), 128);
    EXPECT_EQ(pixel_of(*brush, 0, 10), 0u);  // transparent black at the rim
    EXPECT_EQ(pixel_of(*brush, 0, 0), 0u);

    // With radius 1 only the centre pixel (1, 1) is nearer than the radius. The other three lie at
    // distance 1 or more and are fully clear.
    auto small = fx::make_radial_brush(Brio::Color(1, 2, 3), 1);
    ASSERT_EQ(small->GetWidth(), 2);
    EXPECT_EQ(alpha_of(*small, 1, 1), 255);
    EXPECT_EQ(pixel_of(*small, 0, 0), 0u);
    EXPECT_EQ(pixel_of(*small, 0, 1), 0u);
    EXPECT_EQ(pixel_of(*small, 1, 0), 0u);

    // Radius 0 still returns an image, one of 0 x 0, so callers get no null pointer.
    auto none = fx::make_radial_brush(Brio::Color(1, 2, 3), 0);
    EXPECT_EQ(none->GetWidth(), 0);
    EXPECT_EQ(none->GetHeight(), 0);
}

// Gray is the plain average of the three channels, and each channel moves by (gray - channel) x
// amount. For 30 with gray 60 and amount 0.5 that is +15, giving 45. With amount 2 the move
// overshoots: 0 goes to 170, and 255 would go to -85 and is clamped to 0.
TEST(Desaturate, MovesChannelsTowardsGray) {
    struct Case {
        uint32_t pixel;
        float amount;
        uint32_t expected;
    };
    const Case cases[] = {
        {0xFF1E3C5Au, 1.0f, 0xFF3C3C3Cu},  // (30, 60, 90) -> 60
        {0xFF1E3C5Au, 0.5f, 0xFF2D3C4Bu},  // -> (45, 60, 75)
        {0x801E3C5Au, 0.0f, 0x801E3C5Au},  // a copy, alpha kept
        {0x40000201u, 0.5f, 0x40010101u},  // gray 1: +0.5 and -0.5 both round away from zero
        {0x00010101u, 1.0f, 0x00010101u},  // already gray, alpha 0 kept
        {0xFF00FF00u, 2.0f, 0xFFAA00AAu},  // (0, 255, 0), gray 85: overshoot clamped
    };
    for (const Case& c : cases) {
        // Names the pixel and the amount in a failure message, as all cases share the same checks.
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel << " at " << c.amount);
        auto source = effect_image(1, 1, {c.pixel});
        auto result = fx::make_desaturated_image(*source, c.amount);
        ASSERT_EQ(result->GetWidth(), 1);
        EXPECT_EQ(pixel_of(*result, 0, 0), c.expected);
    }
    // A source without pixels gives an empty result instead of a failure.
    Brio::MemoryImage empty;
    EXPECT_EQ(fx::make_desaturated_image(empty, 1)->GetWidth(), 0);
}

TEST(ShiftedChannels, ClampsEachChannel) {
    auto source = effect_image(2, 1, {0x640AFA80u, 0x00000000u});
    // The offsets apply in the order alpha, red, green, blue. For the first pixel alpha is 100 +
    // 200, clamped to 255, red is 10 - 20, clamped to 0, green is 250 + 10, clamped to 255, and
    // blue stays 128. A fully transparent pixel is shifted as well, so its alpha becomes 200.
    auto result = fx::make_shifted_channels_image(*source, 200, -20, 10, 0);
    EXPECT_EQ(pixel_of(*result, 0, 0), 0xFF00FF80u);
    EXPECT_EQ(pixel_of(*result, 1, 0), 0xC8000A00u);
    // Offsets far outside a byte neither wrap nor overflow.
    auto extreme = fx::make_shifted_channels_image(*source, INT32_MIN, INT32_MAX, 0, 0);
    EXPECT_EQ(pixel_of(*extreme, 0, 0), 0x00FFFA80u);
}

TEST(MultiplyAlpha, ScalesTargetAlphaByMask) {
    auto target = effect_image(2, 1, {0xC8112233u, 0xFF445566u});
    auto mask = effect_image(2, 1, {0x80FFFFFFu, 0x00FFFFFFu});
    // Only the mask's alpha counts: its white colour leaves the target's colour alone. Even where
    // alpha drops to 0 the target keeps its colour bytes.
    fx::multiply_alpha(*target, *mask);
    EXPECT_EQ(pixel_of(*target, 0, 0), 0x64112233u);  // 200 x 128 / 255 = 100.4
    EXPECT_EQ(pixel_of(*target, 1, 0), 0x00445566u);

    auto other = filled_image(1, 2, 0);
    fx::multiply_alpha(*target, *other);  // sizes differ: untouched
    EXPECT_EQ(pixel_of(*target, 0, 0), 0x64112233u);

    // Target and mask may be the same image, in which case each alpha is squared once.
    auto self = effect_image(1, 1, {0x80000000u});
    fx::multiply_alpha(*self, *self);
    EXPECT_EQ(alpha_of(*self, 0, 0), 64);  // 128 x 128 / 255 = 64.25
}

TEST(BrushImage, OutlineOfSquareSurroundsIt) {
    auto square = filled_image(10, 10, 0xFF000000u);
    // The start value is one the call wouldn't produce, so the check below proves that the offset
    // was written.
    Point2<int> offset(99, 99);
    // Kind 1 draws outside the shape only. The radius of 4 is added on every side, so 10 grows to
    // 18, the square lies at 4 to 13 in the result, and the offset says where the result starts
    // relative to the source.
    auto outline = fx::make_brush_image(*square, Brio::Color(255, 0, 0, 255), 1, 128, 4, false, &offset);
    ASSERT_EQ(outline->GetWidth(), 18);
    ASSERT_EQ(outline->GetHeight(), 18);
    EXPECT_EQ(offset, Point2<int>(-4, -4));
    // One pixel off the edge the brush is one pixel from its centre: 0.75 of 255, truncated after adding 0.5.
    EXPECT_EQ(pixel_of(*outline, 3, 9), 0xBFFF0000u);
    EXPECT_EQ(pixel_of(*outline, 14, 9), 0xBFFF0000u);
    EXPECT_EQ(pixel_of(*outline, 9, 3), 0xBFFF0000u);
    EXPECT_EQ(pixel_of(*outline, 9, 14), 0xBFFF0000u);
    // The nearest square pixel to a corner is 4 away in both directions, about 5.7 in distance and
    // so out of the brush's reach.
    for (const auto& corner : {Point2<int>(0, 0), Point2<int>(17, 0), Point2<int>(0, 17), Point2<int>(17, 17)})
        EXPECT_EQ(pixel_of(*outline, corner.x, corner.y), 0u);
    for (int y = 4; y < 14; ++y)
        for (int x = 4; x < 14; ++x) ASSERT_EQ(pixel_of(*outline, x, y), 0u) << x << ", " << y;
}

TEST(BrushImage, InnerGlowStaysOnTheSquare) {
    auto square = filled_image(10, 10, 0xFF000000u);
    Point2<int> offset(99, 99);
    // Kind 0 draws inside the shape only, so no margin is added and the result keeps the source's
    // size.
    auto glow = fx::make_brush_image(*square, Brio::Color(0, 255, 0, 255), 0, 128, 4, false, &offset);
    ASSERT_EQ(glow->GetWidth(), 10);
    EXPECT_EQ(offset, Point2<int>(99, 99));  // kind 0 leaves the offset alone
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(alpha_of(*glow, i, 0), 255);
        EXPECT_EQ(alpha_of(*glow, 9, i), 255);
    }
    // One pixel in from the edge three quarters of 255 are left, 191.25, stored as 191. At (4, 4)
    // the distance to the nearest edge pixel equals the radius, which leaves 0.
    EXPECT_EQ(alpha_of(*glow, 1, 5), 191);
    EXPECT_EQ(alpha_of(*glow, 4, 4), 0);  // beyond the brush's reach from every edge
}

TEST(BrushImage, BothSidesThresholdZeroAndSoftPixels) {
    auto square = filled_image(10, 10, 0xFF000000u);
    // Kind 2 draws on both sides of the edge and needs the same margin as the outline. The edge
    // pixels sit at column 4 with full alpha, and it falls off equally in both directions. The
    // offset argument can be left out.
    auto both = fx::make_brush_image(*square, Brio::Color(0, 0, 255, 255), 2, 128, 4, false);
    ASSERT_EQ(both->GetWidth(), 18);
    EXPECT_EQ(alpha_of(*both, 4, 9), 255);  // on the edge
    EXPECT_EQ(alpha_of(*both, 3, 9), 191);  // just outside
    EXPECT_EQ(alpha_of(*both, 5, 9), 191);  // just inside

    // With threshold 0 the whole result, margin included, is filled with the given colour. Here
    // its own alpha of 40 is kept (0x28), unlike in the brushed cases.
    auto rect = fx::make_brush_image(*square, Brio::Color(1, 2, 3, 40), 1, 0, 2, false);
    ASSERT_EQ(rect->GetWidth(), 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) ASSERT_EQ(pixel_of(*rect, x, y), 0x28010203u);

    // Only the middle pixel is solid; the soft one left of it is copied in the colour.
    auto row = effect_image(3, 1, {0x32FFFFFFu, 0xFF000000u, 0x00000000u});
    // The last argument decides about pixels below the threshold. Alpha 50 is under 128, so the
    // pixel keeps its 50 in the new colour when the flag is set and is cleared when it isn't. The
    // right pixel is one away from the solid one, which is the full radius, so it gets nothing.
    auto soft = fx::make_brush_image(*row, Brio::Color(10, 20, 30, 200), 0, 128, 1, true);
    EXPECT_EQ(pixel_of(*soft, 0, 0), 0x320A141Eu);
    EXPECT_EQ(pixel_of(*soft, 1, 0), 0xFF0A141Eu);
    EXPECT_EQ(pixel_of(*soft, 2, 0), 0u);
    auto hard = fx::make_brush_image(*row, Brio::Color(10, 20, 30, 200), 0, 128, 1, false);
    EXPECT_EQ(pixel_of(*hard, 0, 0), 0u);

    // Empty source or zero radius: the cleared result, sized by the margin.
    Brio::MemoryImage empty;
    auto from_empty = fx::make_brush_image(empty, Brio::Color(1, 1, 1), 1, 128, 3, false);
    EXPECT_EQ(from_empty->GetWidth(), 6);
    auto no_radius = fx::make_brush_image(*square, Brio::Color(1, 1, 1), 1, 0, 0, false);
    EXPECT_EQ(no_radius->GetWidth(), 10);
    EXPECT_EQ(pixel_of(*no_radius, 5, 5), 0u);
}

TEST(ImagesOverlap, SamplesTheCommonRectangle) {
    auto opaque = filled_image(16, 16, 0xFF000000u);
    auto half = filled_image(16, 16, 0x80000000u);
    // Opaque only at (10, 10): off the sample grid of a common rectangle starting at 8.
    std::vector<uint32_t> dot(256, 0);
    // Rows are 16 wide, so this is element 170, the pixel at (10, 10).
    dot[10 * 16 + 10] = 0xFF000000u;
    auto off_grid = effect_image(16, 16, dot);
    struct Case {
        const char* what;
        Brio::MemoryImage* first;
        Point2<int> first_at;
        Brio::MemoryImage* second;
        Point2<int> second_at;
        uint8_t threshold;
        bool expected;
    };
    // The rectangle shared by both images is sampled from its own top left corner in steps, not
    // pixel by pixel, so a small opaque spot can be missed. With the second image at (8, 8) the
    // samples skip (10, 10), while at (10, 10) that pixel is the first sample. A pixel counts when
    // its alpha is at least the threshold in both images.
    const Case cases[] = {
        {"corner pixel", opaque.get(), {0, 0}, opaque.get(), {15, 15}, 128, true},
        {"touching edges", opaque.get(), {0, 0}, opaque.get(), {16, 0}, 128, false},
        {"alpha equal to threshold", opaque.get(), {0, 0}, half.get(), {4, 4}, 128, true},
        {"alpha below threshold", opaque.get(), {0, 0}, half.get(), {4, 4}, 129, false},
        {"off the grid", off_grid.get(), {0, 0}, opaque.get(), {8, 8}, 128, false},
        {"on the grid", off_grid.get(), {0, 0}, opaque.get(), {10, 10}, 128, true},
        {"negative positions", opaque.get(), {-20, -20}, opaque.get(), {-5, -5}, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fx::images_overlap(*c.first, c.first_at, *c.second, c.second_at, c.threshold), c.expected);
    }
}

TEST(ImageCovers, InnerOpaqueAreaInsideOuter) {
    auto outer = filled_image(32, 32, 0xFF000000u);
    auto inner = filled_image(8, 8, 0xFF000000u);
    auto clear = filled_image(8, 8, 0u);
    std::vector<uint32_t> holed(32 * 32, 0xFF000000u);
    // The hole is at (8, 8), exactly where the inner image is placed below, so the first sample
    // meets it.
    holed[8 * 32 + 8] = 0;
    auto with_hole = effect_image(32, 32, holed);
    struct Case {
        const char* what;
        Brio::MemoryImage* outer;
        Brio::MemoryImage* inner;
        Point2<int> inner_at;
        bool clip;
        bool expected;
    };
    // An inner image that sticks out of the outer one fails whatever its pixels are: 28 + 8 is 36,
    // past the width of 32. Inside, only inner pixels that reach the threshold need an opaque
    // pixel beneath them, so a clear one may lie over a hole. Clipping first drops what is left of
    // or above the screen: at -4 just columns 0 to 3 remain, and with nothing remaining the answer
    // is true.
    const Case cases[] = {
        {"inside", outer.get(), inner.get(), {8, 8}, false, true},
        {"reaching out, even when clear", outer.get(), clear.get(), {28, 8}, false, false},
        {"over a hole on the grid", with_hole.get(), inner.get(), {8, 8}, false, false},
        {"over a hole, clear inner", with_hole.get(), clear.get(), {8, 8}, false, true},
        {"off the left of the screen, clipped", outer.get(), inner.get(), {-4, 8}, true, true},
        {"off the left of the screen, unclipped", outer.get(), inner.get(), {-4, 8}, false, false},
        {"wholly off the screen, clipped", outer.get(), inner.get(), {-100, -100}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fx::image_covers(*c.outer, {0, 0}, *c.inner, c.inner_at, 128, c.clip), c.expected);
    }
    // Both wholly off the screen: nothing on screen to test.
    EXPECT_TRUE(fx::image_covers(*outer, {-100, -100}, *inner, {-90, -90}, 128, true));
}

TEST(ImageTouchesAnimation, SamplesHitsOfTheCurrentFrame) {
    auto opaque = filled_image(16, 16, 0xFF000000u);
    quill::kestrel::a3d::AnimationRender render;
    // Without an animation there is nothing to touch, even at threshold 0, which any alpha would
    // reach.
    EXPECT_FALSE(fx::image_touches_animation(*opaque, {0, 0}, render, 0));

    // An opaque 40 x 40 quad covering the pixels from (0, 0) to (39, 39).
    auto animation = boost::make_shared<quill::kestrel::a3d::Animation>();
    auto quad = a3d_test::quad_object(0, -40, 40, 40);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
    animation->objects().push_back(quad);
    render.set_animation(animation);
    auto clear = filled_image(16, 16, 0u);
    // The image covers 20 to 35 in both directions, well within the quad. The clear image at the
    // same place shows that its own alpha has to reach the threshold too.
    EXPECT_TRUE(fx::image_touches_animation(*opaque, {20, 20}, render, 128));
    EXPECT_FALSE(fx::image_touches_animation(*clear, {20, 20}, render, 128));
    EXPECT_FALSE(fx::image_touches_animation(*opaque, {60, 60}, render, 128));
    // Moving the render by 50 shifts the quad to 50 to 89, so the image at (60, 60), missed
    // before, now hits it.
    render.set_position(50, 50);
    EXPECT_TRUE(fx::image_touches_animation(*opaque, {60, 60}, render, 128));
}

// An image that lends no pixel memory: every pixel comes through the getter.
class PixelOnlyImage : public Brio::Image {
public:
    // The size is set directly in the base class's fields, and no pixel storage is created.
    PixelOnlyImage(int width, int height, uint32_t pixel) : pixel_(pixel) {
        mWidth = width;
        mHeight = height;
    }
    Brio::Color do_get_pixel(int32_t x, int32_t y) override {
        // Only (0, 0) has the given colour and the rest is opaque black, so a reader that mixes up
        // coordinates is noticed.
        return Brio::Color(x == 0 && y == 0 ? pixel_ : 0xFF000000u);
    }

private:
    uint32_t pixel_;
};

TEST(EffectSources, WithoutPixelMemoryPixelsAreReadOneByOne) {
    PixelOnlyImage source(2, 2, 0xFF1E3C5Au);
    auto gray = fx::make_desaturated_image(source, 1);
    ASSERT_EQ(gray->GetWidth(), 2);
    EXPECT_EQ(pixel_of(*gray, 0, 0), 0xFF3C3C3Cu);
    EXPECT_EQ(pixel_of(*gray, 1, 1), 0xFF000000u);
    auto opaque = filled_image(4, 4, 0xFF000000u);
    // The images share just the pixel (3, 3), which is (0, 0) in the source. Its alpha of 255
    // equals the threshold and therefore counts.
    EXPECT_TRUE(fx::images_overlap(source, {3, 3}, *opaque, {0, 0}, 255));
}

TEST(EffectBoxes, IntersectionAndHelpers) {
    struct Case {
        Box2<int> a, b, expected;
    };
    // The result takes the larger minimum and the smaller maximum on each axis, and a maximum that
    // falls below its minimum is raised to it. Boxes that only share an edge give zero width.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {20, 30, 40, 50}, {20, 30, 20, 30}},  // apart: collapses onto its corner
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(fx::intersect_boxes(c.a, c.b), c.expected);
    // A box is empty as soon as one axis has no extent, whether its ends are equal or reversed.
    EXPECT_TRUE(fx::box_is_empty({10, 0, 10, 10}));
    EXPECT_TRUE(fx::box_is_empty({0, 0, 5, -1}));
    EXPECT_FALSE(fx::box_is_empty({0, 0, 1, 1}));
    EXPECT_EQ(fx::negated({3, -4}), Point2<int>(-3, 4));
    // The helper changes its argument by reference, so the variable itself is checked after each
    // call.
    int v = 300;
    fx::clamp_in_place(v, 0, 255);
    EXPECT_EQ(v, 255);
    v = -3;
    fx::clamp_in_place(v, 0, 255);
    EXPECT_EQ(v, 0);
}

class SaveImagePng : public sunvale_test::ScratchFolderTest {};

TEST_F(SaveImagePng, ReadsBackEqualAndMakesFolders) {
    // The values include half-transparent and nearly transparent colours. They come back exactly
    // only if colours are stored without being scaled by alpha.
    const std::vector<uint32_t> pixels = {0xFF102030u, 0x80405060u, 0x00000000u, 0xFFFFFFFFu, 0x01020304u, 0xC0A0B0D0u};
    auto image = effect_image(3, 2, pixels);
    // Neither folder in this path is made by the test, so saving has to create both.
    const std::string path = at("shots/today/shot.png");
    ASSERT_TRUE(fx::save_image_png(path, *image));
    // The reader returns a bare pointer, which is taken over here so that it is freed when a check
    // fails.
    std::unique_ptr<ImageLib::Image> back(ImageLib::ReadPngImage(path));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetWidth(), 3);
    ASSERT_EQ(back->GetHeight(), 2);
    EXPECT_EQ(std::vector<uint32_t>(back->GetBits(), back->GetBits() + 6), pixels);
    // The image keeps its pixels.
    EXPECT_EQ(pixel_of(*image, 1, 0), 0x80405060u);
}

TEST_F(SaveImagePng, FailedWriteIsReported) {
    auto image = filled_image(2, 2, 0xFF000000u);
    // A plain file takes the folder's name, so the folder can't be created and the save has to
    // return false.
    put("blocker", "a file where a folder should be");
    EXPECT_FALSE(fx::save_image_png(at("blocker/shot.png"), *image));
    Brio::MemoryImage empty;
    // An image without pixels is refused as well, and reading that path gives no bytes.
    EXPECT_FALSE(fx::save_image_png(at("empty.png"), empty));
    EXPECT_EQ(sunvale_test::file_bytes(at("empty.png")), "");
}

}  // namespace
