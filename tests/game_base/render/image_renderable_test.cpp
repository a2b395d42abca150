// Image, 3D-animation and progress renderables: their values and what they draw.
#include "game_base/render/image_renderable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/render/animation3d_renderable.h"
#include "game_base/render/base_progress_renderable.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/graphics/image_drawing.h"

namespace quill::kestrel_game {
namespace {

// Opaque black, with a green channel of 0; green() below tells it from the image colour by that
// channel alone.
constexpr std::uint32_t kCanvasBlack = 0xFF000000u;
constexpr std::uint32_t kImageGreen = 0xFF00FF00u;

// Makes an opaque picture of one colour. The sizes are widened to size_t before they are
// multiplied, so the pixel count is not computed in int.
boost::shared_ptr<Brio::Image> green_image(int width, int height) {
    boost::shared_ptr<Brio::MemoryImage> image(new Brio::MemoryImage);
    const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), kImageGreen);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

// Draws onto a small black canvas in memory and judges the result by which pixels turned green.
class ImageRenderableDrawTest : public ::testing::Test {
protected:
    // Besides running before each test, this is called again in the middle of tests to wipe the
    // canvas between two draws.
    void SetUp() override {
        const std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, kCanvasBlack);
        canvas.SetBits(pixels.data(), kWidth, kHeight, true);
    }
    // Pixels lie row by row: (20, 15) is element 15 * 60 + 20 = 920. There is no bounds check, so
    // callers must stay within the canvas.
    std::uint32_t at(int x, int y) { return canvas.GetBits()[y * kWidth + x]; }
    // Takes bits 8 to 15, the green channel: 255 for the image and 0 for the canvas. The threshold
    // of 200 accepts slightly blended pixels but not mostly black ones.
    bool green(int x, int y) { return ((at(x, y) >> 8) & 0xFF) > 200; }
    int green_count() {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += green(x, y);
        // Each covered pixel added 1, as the bool converts to 0 or 1, so for a filled shape the
        // sum is its area in pixels.
        return count;
    }
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 50;
    Brio::MemoryImage canvas;
};

TEST_F(ImageRenderableDrawTest, ScaledAndTurnedAQuarterTheImageFillsTheTurnedQuad) {
    ImageRenderable renderable(green_image(10, 20), 0);
    // Scaling makes the picture 20 x 40. The quarter turn about the centre of that, (10, 20), then
    // takes its corner (0, 0) to (30, 10), the first corner of the quad listed below.
    renderable.set_scale(2);
    renderable.set_rotation(static_cast<float>(M_PI / 2));
    Brio::Graphics g(&canvas);
    g.Translate(20, 5);  // the quad reaches x = -10
    renderable.draw(g);
    // The quad (30, 10), (30, 30), (-10, 30), (-10, 10) lies at x 10 to 50, y 15 to 35 here.
    for (const auto& p : {std::make_pair(11, 16), std::make_pair(48, 16), std::make_pair(48, 33),
                          std::make_pair(11, 33), std::make_pair(30, 25)}) {
        EXPECT_TRUE(green(p.first, p.second)) << p.first << ", " << p.second;
    }
    // Outside it, including where the image would lie unturned (x 20 to 40, y 5 to 45).
    for (const auto& p : {std::make_pair(8, 25), std::make_pair(52, 25), std::make_pair(30, 12), std::make_pair(30, 38),
                          std::make_pair(25, 42)}) {
        EXPECT_FALSE(green(p.first, p.second)) << p.first << ", " << p.second;
    }
    // The turned quad covers 800 pixels. The margin of a tenth allows for edge pixels that
    // filtering puts on either side of the green threshold.
    EXPECT_NEAR(green_count(), 40 * 20, 80);
}

TEST_F(ImageRenderableDrawTest, CornersReplacePlacementAndNothingDrawsWithoutScaleOrAlpha) {
    Brio::Graphics g(&canvas);
    ImageRenderable renderable(green_image(4, 4), 0);
    // A negative scale is stored as 0 and does not mirror the image.
    renderable.set_scale(-2);
    EXPECT_EQ(renderable.scale(), 0);
    renderable.draw(g);
    EXPECT_EQ(green_count(), 0) << "scale 0 draws nothing";

    // Corners run clockwise from the top left. They span 20 x 10, hence about 200 green pixels
    // below.
    const math::Point2<float> corners[4] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
    renderable.set_corners(corners);
    // Rotation and position are set on purpose to values that would move the image; with corners
    // in place they must have no effect, so (40, 40) stays black.
    renderable.set_rotation(1.0f);
    renderable.set_position(math::Point2<int>(40, 40));
    renderable.draw(g);
    EXPECT_TRUE(green(20, 15));
    EXPECT_FALSE(green(40, 40));
    EXPECT_NEAR(green_count(), 200, 40);

    // Without a fresh canvas the green left by the previous draw would be counted and the alpha
    // check could not pass.
    SetUp();
    renderable.set_alpha(0);
    renderable.draw(g);
    EXPECT_EQ(green_count(), 0) << "alpha 0 draws nothing";

    SetUp();
    renderable.set_alpha(1);
    renderable.clear_corners();
    renderable.set_scale(1);
    renderable.set_rotation(0);
    // At scale 1 the 4 x 4 image now covers x 2 to 5 and y 3 to 6, so (5, 6) is its last pixel and
    // (6, 6) is already outside.
    renderable.set_position(math::Point2<float>(2, 3));
    renderable.draw(g);
    EXPECT_TRUE(green(2, 3));
    EXPECT_TRUE(green(5, 6));
    EXPECT_FALSE(green(6, 6));
    EXPECT_EQ(green_count(), 16);

    SetUp();
    // 4 * 2.5 = 10 pixels a side. The top left corner stays at (2, 3), so the last covered pixel
    // is (2 + 9, 3 + 9) = (11, 12), checked below.
    renderable.set_scale(2.5f);
    renderable.draw(g);
    EXPECT_EQ(green_count(), 100) << "scaled without rotation: 10 x 10 at (2, 3)";
    EXPECT_TRUE(green(11, 12));
}

// Draws the same picture by two routes, through the renderable and directly with draw_image_at,
// and compares the two canvases.
TEST_F(ImageRenderableDrawTest, OnWholePixelsItDrawsAsTheFilteredBlitDoes) {
    boost::shared_ptr<Brio::MemoryImage> image(new Brio::MemoryImage);
    std::vector<std::uint32_t> pixels(7 * 5);
    // The alpha steps by 37 modulo 256 and so differs in all 35 pixels, while the low colour bits
    // grow with the index; a shifted or wrongly blended pixel would therefore show up.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (std::uint32_t(i * 37 % 256) << 24) | (0x3080C0u + i);
    image->SetBits(pixels.data(), 7, 5, true);
    ImageRenderable renderable(image, 0);
    // The negative x is made up for by the translation: the image lands at -2 + 4 = 2 across and 3
    // + 1 = 4 down, wholly on the canvas.
    renderable.set_position(math::Point2<int>(-2, 3));
    renderable.set_colour(Brio::Color(200, 255, 100, 180));
    for (int mode : {0, 1}) {
        SetUp();
        renderable.set_draw_mode(mode);
        Brio::Graphics g(&canvas);
        g.Translate(4, 1);
        renderable.draw(g);
        // Copies the pixels out, because the canvas is wiped and reused for the second route.
        const std::vector<std::uint32_t> drawn(canvas.GetBits(), canvas.GetBits() + kWidth * kHeight);
        SetUp();
        Brio::Graphics filtered(&canvas);
        filtered.Translate(4, 1);
        kestrel::draw_image_at(image.get(), &filtered, -2.0f, 3.0f, renderable.colour(), mode);
        int differing = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const std::uint32_t a = drawn[std::size_t(i)], b = canvas.GetBits()[i];
            for (int shift = 0; shift < 32; shift += 8) {
                const int da = int((a >> shift) & 0xFF), db = int((b >> shift) & 0xFF);
                // Compares each of the four 8-bit channels and tolerates a difference of one step,
                // which rounding may cause. The count is of channels, not of pixels.
                differing += std::abs(da - db) > 1;
            }
        }
        EXPECT_EQ(differing, 0) << "mode " << mode;
    }
}

TEST(ImageRenderableValues, AlphaScalePositionRotationAndCorners) {
    ImageRenderable renderable(green_image(10, 20), 7);
    EXPECT_EQ(renderable.level(), 7);
    EXPECT_EQ(renderable.dimensions(), math::Dimensions2<int>(10, 20));
    renderable.set_alpha(0.5f);
    // Alpha is kept in 8 bits: 0.5 * 255 = 127.5 is rounded up to 128, and reading it back gives
    // 128 / 255, not exactly 0.5.
    EXPECT_EQ(renderable.colour().GetAlpha(), 128);
    EXPECT_FLOAT_EQ(renderable.alpha(), 128.0f / 255.0f);
    renderable.set_alpha(1.2f);
    EXPECT_EQ(renderable.colour().GetAlpha(), 255);
    EXPECT_FLOAT_EQ(renderable.alpha(), 1);
    // NaN fails every ordered comparison, so a careless clamp would let it through, and converting
    // it to an integer is undefined. The expected result is fully transparent.
    renderable.set_alpha(std::nanf(""));
    EXPECT_EQ(renderable.colour().GetAlpha(), 0);

    renderable.set_position(math::Point2<float>(2.5f, -2.5f));
    // Halves are rounded away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
    EXPECT_EQ(renderable.position(), math::Point2<int>(3, -3));

    renderable.set_rotation_about(0.5f, 4, 6);
    EXPECT_EQ(renderable.rotation_centre(), math::Point2<float>(4, 6));
    renderable.set_rotation_about(0, 1, 1);
    EXPECT_EQ(renderable.rotation(), 0);
    EXPECT_EQ(renderable.rotation_centre(), math::Point2<float>(4, 6)) << "angle 0 keeps the centre";
    // Plain set_rotation puts the centre back to (0, 0), dropping the (4, 6) left by the earlier
    // call.
    renderable.set_rotation(0.2f);
    EXPECT_EQ(renderable.rotation_centre(), math::Point2<float>(0, 0));

    // The unscaled image centre; with corners, where their diagonals meet.
    renderable.set_position(math::Point2<float>(10, 10));
    // Position plus half the size: 10 + 10 / 2 = 15 and 10 + 20 / 2 = 20.
    EXPECT_EQ(image_centre(renderable), math::Point2<float>(15, 20));
    renderable.set_scale(2);
    // Turns the current placement into corners. At scale 2 the image is 20 x 40, so it reaches
    // from (10, 10) to (30, 50), and the diagonals meet at (20, 30).
    fix_corners(renderable);
    math::Point2<float> corners[4];
    ASSERT_TRUE(renderable.corners(corners));
    EXPECT_EQ(corners[0], math::Point2<float>(10, 10));
    EXPECT_EQ(corners[2], math::Point2<float>(30, 50));
    EXPECT_EQ(image_centre(renderable), math::Point2<float>(20, 30));
    renderable.clear_corners();
    EXPECT_FALSE(renderable.corners(corners));

    // With no image there is no size: the centre falls back to the position, and fix_corners
    // leaves the corners unset.
    ImageRenderable empty(boost::shared_ptr<Brio::Image>(), 0);
    empty.set_position(math::Point2<float>(4, 5));
    EXPECT_EQ(image_centre(empty), math::Point2<float>(4, 5));
    fix_corners(empty);
    EXPECT_FALSE(empty.corners_set());
}

TEST(Animation3DRenderableTest, WithoutAnimationItEndsAtOnceAndHitsNothing) {
    Animation3DRenderable renderable;
    EXPECT_EQ(renderable.play_time(), 0);
    EXPECT_FALSE(renderable.hit_test(math::Point2<int>(0, 0)));
    // A scale of 0 cannot be undone when a point is mapped back into the animation, so the answer
    // must be a plain miss.
    renderable.set_scale(0);
    EXPECT_FALSE(renderable.hit_test(math::Point2<int>(0, 0)));
    renderable.update(0.01f);
    EXPECT_FALSE(renderable.is_removed()) << "only when asked to";
    // With a play time of 0 the renderable is past its end at the next update, but it is this
    // request that makes it remove itself.
    renderable.set_remove_when_finished();
    renderable.update(0.01f);
    EXPECT_TRUE(renderable.is_removed());
}

TEST(Animation3DRenderableTest, HitTestsMapThePointThroughPositionAndScale) {
    // A red 4 x 4 quad whose pixels lie at x 9.5 to 13.5, y 25.5 to 29.5 of the animation.
    auto animation = boost::make_shared<kestrel::a3d::Animation>();
    auto quad = a3d_test::quad_object(10, -30, 4, 4);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0xFFFF0000u));
    animation->objects().push_back(quad);
    Animation3DRenderable renderable;
    renderable.set_animation(animation);
    renderable.set_position(math::Point2<int>(100, 50));
    // Relative to the position the point is (12, 27), inside the quad. The next point gives (6,
    // 13), outside it.
    EXPECT_TRUE(renderable.hit_test(math::Point2<int>(112, 77)));
    EXPECT_FALSE(renderable.hit_test(math::Point2<int>(106, 63)));
    renderable.set_scale(0.5f);
    EXPECT_TRUE(renderable.hit_test(math::Point2<int>(106, 63))) << "(6, 13) becomes (12, 26)";
    // At half scale the offset (12, 27) is mapped to (24, 54), beyond the quad, so the two points
    // have swapped their answers.
    EXPECT_FALSE(renderable.hit_test(math::Point2<int>(112, 77)));
    renderable.render().set_mirrored(true);
    EXPECT_FALSE(renderable.hit_test(math::Point2<int>(106, 63))) << "mirrored, the quad lies left of the position";
    // The offset is (-6, 13). Dividing by 0.5 gives (-12, 26), and mirroring turns x into 12,
    // which lies in the quad.
    EXPECT_TRUE(renderable.hit_test(math::Point2<int>(94, 63)));
}

TEST(BaseProgressRenderableTest, ProgressIsClamped) {
    // A minimal subclass with an empty on_draw, since only the progress value is of interest here.
    struct Bar : BaseProgressRenderable {
        void on_draw(Brio::Graphics&) override {}
    } bar;
    // Pairs of given and expected values: below the range, inside it and above it. They are exact
    // in float, so plain equality will do.
    for (const auto& c : {std::make_pair(-1.0f, 0.0f), std::make_pair(0.25f, 0.25f), std::make_pair(3.0f, 1.0f)}) {
        bar.set_progress(c.first);
        EXPECT_EQ(bar.progress(), c.second);
    }
}

}  // namespace
}  // namespace quill::kestrel_game
