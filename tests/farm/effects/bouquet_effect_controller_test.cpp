// The bouquet flash: the picture grows about its own centre while it fades, and ends after a
// second or at once without a picture.
#include "farm/effects/bouquet_effect_controller.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace {

using sun_vale::BouquetEffectController;

// The covered rectangle of a drawing on a clear canvas, and the alpha at its centre.
struct Drawn {
    // left and top start past the 200 pixel canvas and right and bottom below it, so the first
    // covered pixel replaces all four. A drawing that covers nothing leaves right at -1, which the
    // empty-picture test relies on.
    int left = 1000, top = 1000, right = -1, bottom = -1;
    int centre_alpha = 0;
};

// Each call paints on a new transparent canvas, so two drawings never mix. right and bottom lie
// one past the last covered pixel, so right - left is the width.
Drawn draw_on_canvas(BouquetEffectController& flash) {
    Brio::MemoryImage canvas;
    const std::vector<std::uint32_t> clear(200 * 200, 0u);
    canvas.SetBits(clear.data(), 200, 200, true);
    Brio::Graphics g(&canvas);
    flash.draw(g);
    Drawn out;
    const std::uint32_t* pixels = canvas.GetBits();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (pixels[y * 200 + x] >> 24) {
                out.left = std::min(out.left, x);
                out.top = std::min(out.top, y);
                out.right = std::max(out.right, x + 1);
                out.bottom = std::max(out.bottom, y + 1);
            }
    // With nothing covered the bounds still hold 1000 and -1, whose middle, 499, would index past
    // the pixel array.
    if (out.right < 0) return out;
    // The halving comes before the row is multiplied by 200: bounds of 60 to 100 and 90 to 110
    // give row 100, column 80, index 20080.
    out.centre_alpha = static_cast<int>(pixels[(out.top + out.bottom) / 2 * 200 + (out.left + out.right) / 2] >> 24);
    return out;
}

TEST(BouquetEffectControllerTest, GrowsAboutItsCentreAndFadesOverASecond) {
    auto picture = boost::make_shared<Brio::MemoryImage>();
    const std::vector<std::uint32_t> white(40 * 20, 0xFFFFFFFFu);
    picture->SetBits(white.data(), 40, 20, true);
    BouquetEffectController flash(picture, {60, 90});

    const Drawn first = draw_on_canvas(flash);
    EXPECT_EQ(first.left, 60);
    EXPECT_EQ(first.top, 90);
    EXPECT_EQ(first.right, 100);
    EXPECT_EQ(first.bottom, 110);
    EXPECT_EQ(first.centre_alpha, 255);

    // Half of the second makes the 40 x 20 picture 60 x 30. About the centre (80, 100) that puts
    // left at 80 - 30 and top at 100 - 15. Half of 255 is 127.5, hence the tolerance of 1.
    flash.update(0.5f);
    const Drawn half = draw_on_canvas(flash);
    EXPECT_EQ(half.left, 50) << "60 wide about the centre at 80";
    EXPECT_EQ(half.right, 110);
    EXPECT_EQ(half.top, 85);
    EXPECT_EQ(half.bottom, 115);
    EXPECT_NEAR(half.centre_alpha, 128, 1);
    EXPECT_FALSE(flash.is_finished());

    flash.update(0.6f);
    EXPECT_TRUE(flash.is_finished());

    BouquetEffectController late(picture, {0, 0});
    late.update(1.5f);
    EXPECT_TRUE(late.is_finished()) << "a long step ends it in that step";
}

TEST(BouquetEffectControllerTest, AnEmptyPictureEndsAtOnceAndDrawsNothing) {
    BouquetEffectController flash(boost::shared_ptr<Brio::Image>(), {10, 10});
    const Drawn drawn = draw_on_canvas(flash);
    EXPECT_EQ(drawn.right, -1);
    // The drawing above ran before any step, so draw has to cope with the null picture itself. A
    // step of no length is then enough to end the effect.
    flash.update(0.0f);
    EXPECT_TRUE(flash.is_finished());
}

}  // namespace
