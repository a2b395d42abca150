// Drawing utilities read back from memory images.
#include "kestrel/graphics/image_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drawing_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace quill::kestrel {
namespace {

TEST(DrawingUtils, ClippedDrawsTakeThePartInsideTheTarget) {
    auto source = drawing_test::numbered(32, 32);
    auto target = drawing_test::blank(32, 32);
    Brio::Graphics g(target.get());
    // At -10, -10 the first ten columns and rows fall outside, so the target pixel (x, y) shows
    // the source pixel (x + 10, y + 10). The last source pixel, 31, lands on 21, and column 22
    // stays black.
    draw_image_clipped(source.get(), &g, -10, -10, Brio::Color::White, 0);
    EXPECT_EQ(drawing_test::pixel(*target, 0, 0), drawing_test::pixel(*source, 10, 10));
    EXPECT_EQ(drawing_test::pixel(*target, 21, 21), drawing_test::pixel(*source, 31, 31));
    EXPECT_EQ(drawing_test::pixel(*target, 22, 0), drawing_test::kBlack);

    // The context's translation and clip apply; nothing is drawn outside the clip.
    auto clipped = drawing_test::blank(32, 32);
    Brio::Graphics cg(clipped.get());
    cg.Translate(4, 4);
    // The clip is given in the translated coordinates: 0 to 7 there is 4 to 11 on the target,
    // which makes (11, 11) the last pixel drawn and (12, 12) the first left alone.
    cg.SetClipRect(0, 0, 8, 8);
    draw_image_clipped(source.get(), &cg, 0, 0, Brio::Color::White, 0);
    EXPECT_EQ(drawing_test::pixel(*clipped, 4, 4), drawing_test::pixel(*source, 0, 0));
    EXPECT_EQ(drawing_test::pixel(*clipped, 11, 11), drawing_test::pixel(*source, 7, 7));
    EXPECT_EQ(drawing_test::pixel(*clipped, 12, 12), drawing_test::kBlack);

    // A missing image or context is accepted and the call returns without drawing.
    draw_image_clipped(nullptr, &g, 0, 0, Brio::Color::White, 0);
    draw_image_clipped(source.get(), nullptr, 0, 0, Brio::Color::White, 0);
}

TEST(DrawingUtils, OpacityDecidesWhetherAndHowStrongly) {
    auto white = std::make_unique<Brio::MemoryImage>();
    white->Create(2, 2);
    std::fill(white->GetBits(), white->GetBits() + 4, 0xFFFFFFFFu);
    struct Case {
        float opacity;
        int low;
        int high;
    };
    // Zero and below draw nothing, and values above 1 count as fully opaque. Half opacity gets a
    // small range, as blending white onto black may round either way around 128.
    for (const Case& c : {Case{0.0f, 0, 0}, Case{-1.0f, 0, 0}, Case{2.5f, 255, 255}, Case{0.5f, 126, 129}}) {
        auto target = drawing_test::blank(2, 2);
        Brio::Graphics g(target.get());
        draw_image_with_alpha(white.get(), &g, 0, 0, c.opacity, 0);
        // Red stands for all three colour channels, as white is drawn onto black.
        const int red = int((drawing_test::pixel(*target, 1, 1) >> 16) & 255);
        EXPECT_GE(red, c.low) << c.opacity;
        EXPECT_LE(red, c.high) << c.opacity;
    }
    // 0.5 of 255 is 127.5, which rounds up to 128; values outside 0 to 1 are clamped before that.
    EXPECT_EQ(opacity_color(0.5f).mAlpha, 128);
    EXPECT_EQ(opacity_color(3.0f).mAlpha, 255);
    EXPECT_EQ(opacity_color(-3.0f).mAlpha, 0);
}

TEST(DrawingUtils, ScaledDrawsStretchOrFallBackToClipped) {
    auto source = drawing_test::numbered(10, 7);
    auto target = drawing_test::blank(32, 32);
    Brio::Graphics g(target.get());
    // The 10 by 7 picture at scale 2 covers 20 by 14 pixels from (1, 1), so (20, 14) is the last
    // pixel inside and (21, 15) lies just beyond it.
    draw_image_scaled(source.get(), &g, 1, 1, Brio::Color::White, 2.0f, 0);
    EXPECT_NE(drawing_test::pixel(*target, 20, 14), drawing_test::kBlack);
    EXPECT_EQ(drawing_test::pixel(*target, 21, 15), drawing_test::kBlack);
    EXPECT_EQ(drawing_test::pixel(*target, 0, 0), drawing_test::kBlack);

    // Scale 1 is the clipped draw, draw mode included: additive onto grey.
    const std::vector<uint32_t> grey(70, 0xFF202020u);
    auto a = std::make_unique<Brio::MemoryImage>();
    auto b = std::make_unique<Brio::MemoryImage>();
    // 70 pixels are 10 by 7, the size of the source, so the two targets can be compared whole.
    for (auto* t : {a.get(), b.get()}) t->SetBits(grey.data(), 10, 7, true);
    Brio::Graphics ga(a.get());
    Brio::Graphics gb(b.get());
    draw_image_scaled(source.get(), &ga, 0, 0, Brio::Color::White, 1.0f, 1);
    draw_image_clipped(source.get(), &gb, 0, 0, Brio::Color::White, 1);
    EXPECT_TRUE(std::equal(a->GetBits(), a->GetBits() + 70, b->GetBits()));
    // The source pixel at (3, 2) has red 3 and green 2. Added to grey 0x20 in each channel this
    // gives 0x23, 0x22 and 0x20, while a normal draw would have replaced the grey.
    EXPECT_EQ(drawing_test::pixel(*a, 3, 2), 0xFF232220u);

    auto untouched = drawing_test::blank(4, 4);
    Brio::Graphics gu(untouched.get());
    draw_image_scaled_with_alpha(source.get(), &gu, 0, 0, 1.0f, 0.0f, 0);
    draw_image_scaled_with_alpha(source.get(), &gu, 0, 0, 0.0f, 1.0f, 0);
    EXPECT_EQ(drawing_test::pixel(*untouched, 0, 0), drawing_test::kBlack);
}

TEST(DrawingUtils, QuadsAndRotationsCoverTheirArea) {
    auto source = std::make_unique<Brio::MemoryImage>();
    source->Create(4, 4);
    // One solid colour keeps filtering from changing the inside of a stretched or turned picture;
    // only its edges can blend with the black.
    std::fill(source->GetBits(), source->GetBits() + 16, 0xFF00FF00u);
    auto target = drawing_test::blank(32, 32);
    Brio::Graphics g(target.get());
    // The corners go round the quad: top left, top right, bottom right, bottom left.
    draw_image_quad(source.get(), &g, {4, 4}, {28, 4}, {28, 28}, {4, 28}, Brio::Color::White, 0);
    EXPECT_GT(drawing_test::green_of(drawing_test::pixel(*target, 16, 16)), 240u);
    // This point lies below the diagonal from the top left to the bottom right, so a quad with
    // only its upper half filled would fail here.
    EXPECT_GT(drawing_test::green_of(drawing_test::pixel(*target, 8, 24)), 240u);
    EXPECT_EQ(drawing_test::pixel(*target, 1, 1), drawing_test::kBlack);
    EXPECT_EQ(g.GetDrawMode(), 0) << "the draw mode is restored";

    auto turned = drawing_test::blank(16, 16);
    Brio::Graphics tg(turned.get());
    // Drawn at (6, 6), the 4 by 4 picture has its centre at (8, 8) and turns about it, so that
    // point is covered at any angle. Its corners reach less than 3 pixels from the centre, far
    // from (0, 0).
    draw_image_rotated_centered(source.get(), &tg, 6, 6, Brio::Color::White, 0.3f, 0);
    EXPECT_GT(drawing_test::green_of(drawing_test::pixel(*turned, 8, 8)), 240u);
    EXPECT_EQ(drawing_test::pixel(*turned, 0, 0), drawing_test::kBlack);

    // The identity matrix places the source rectangle at its own size.
    auto transformed = drawing_test::blank(16, 16);
    Brio::Graphics xg(transformed.get());
    const float rect[4] = {0, 0, 4, 4};
    // The last row holds the translation, here 5 to the right and 5 down. A picture 4 pixels wide
    // then ends at 9 at the latest, which leaves (10, 10) black.
    const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 5, 0, 1}};
    DrawImageTransform3F(&xg, source.get(), rect, identity);
    EXPECT_GT(drawing_test::green_of(drawing_test::pixel(*transformed, 6, 6)), 240u);
    EXPECT_EQ(drawing_test::pixel(*transformed, 10, 10), drawing_test::kBlack);
}

}  // namespace
}  // namespace quill::kestrel
