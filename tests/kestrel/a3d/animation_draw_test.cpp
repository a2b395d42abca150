// Drawing animations on both paths, batching, frame boxes, pixels and hits.
#include <gtest/gtest.h>

#include <limits>

#include "animation_builders.h"
#include "framework/d3d/d3d_image.h"
#include "framework/d3d/d3d_test_host.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"

namespace quill::kestrel::a3d {
namespace {

// Records the triangle calls it receives.
class TriangleCallImage : public Brio::Image {
public:
    // One drawing call as the target saw it. The vertices and the clip rectangle are not kept,
    // since the tests compare only how triangles were grouped and with what colour and mode.
    struct Call {
        Brio::Image* texture;
        int triangles;
        Brio::Color color;
        int mode;
    };
    // The base image gets a size by hand, as no pixels are ever created; the meshes in these tests
    // lie inside 1024 x 768.
    TriangleCallImage() {
        mWidth = 1024;
        mHeight = 768;
    }
    void BltTrianglesTex(Brio::Image* texture, const Brio::TriVertex*, int32_t count, const Brio::Rect&,
                         const Brio::Color& color, int32_t mode, float, float, bool) override {
        calls.push_back({texture, count, color, mode});
    }
    std::vector<Call> calls;
};

// A mesh of n triangles inside a 10 x 10 square at (x, y).
boost::shared_ptr<Object> mesh_of(int triangles, float x, float y, const boost::shared_ptr<Brio::MemoryImage>& image) {
    // The quad's own two triangles are replaced by n copies of its first one. The copies overlap,
    // which does not matter because only their number is looked at.
    auto object = a3d_test::quad_object(x, y, 10, 10);
    auto& indices = object->mesh().indices();
    indices.clear();
    for (int i = 0; i < triangles; ++i) indices.insert(indices.end(), {0, 1, 2});
    object->material().diffuse_map().set_image(image);
    return object;
}

// Each case draws two meshes with one shared image and lists the triangle counts of the expected
// calls. Batches join up to and including 5000 triangles: 900 + 4100 share a call, 900 + 4101 do
// not. The first mesh's size counts as well, since 1200 + 2 stay apart though their sum is small.
// A texture that is not a power of two prevents sharing, and a mesh of 6000 is not drawn at all on
// this path.
TEST(AnimationDraw, CompatibleChunksShareACallWithinTheBatchLimits) {
    auto square = a3d_test::solid_image(64, 64, 0xFFFF0000);
    auto odd = a3d_test::solid_image(100, 100, 0xFFFF0000);
    struct Case {
        int first;
        int second;
        bool power_of_two;
        std::vector<int> calls;
    };
    const Case cases[] = {
        {2, 2, true, {4}},         {2, 2, false, {2, 2}},          {1200, 2, true, {1200, 2}},
        {900, 4100, true, {5000}}, {900, 4101, true, {900, 4101}}, {6000, 2, true, {2}},
    };
    for (const Case& c : cases) {
        Animation animation;
        const auto& image = c.power_of_two ? square : odd;
        // The space has y up, so a mesh at y = -20 shows between rows 10 and 20 of the target.
        animation.objects() = {mesh_of(c.first, 0, -20, image), mesh_of(c.second, 20, -20, image)};
        TriangleCallImage target;
        Brio::Graphics g(&target);
        animation.render(g, math::Matrix4(), 0, 255, 255, 255, 255);
        std::vector<int> calls;
        for (const auto& call : target.calls) calls.push_back(call.triangles);
        EXPECT_EQ(calls, c.calls) << c.first << " + " << c.second;
    }
}

// The last two arguments of render are a forced draw mode and a mode filter, with -1 turning
// either off. The calls are cleared between draws because the target only appends.
TEST(AnimationDraw, AlphaModesAndFilters) {
    auto image = a3d_test::solid_image(64, 64, 0xFFFFFFFF);
    Animation animation;
    auto normal = mesh_of(2, 0, -20, image);
    normal->material().set_alpha(0.5f);
    auto additive = mesh_of(2, 20, -20, image);
    additive->material().set_draw_mode(Material::draw_additive);
    auto hidden = mesh_of(2, 40, -20, image);
    hidden->set_visibility(0);
    animation.objects() = {normal, additive, hidden};
    TriangleCallImage target;
    Brio::Graphics g(&target);
    animation.render(g, math::Matrix4(), 0, 255, 255, 255, 255);
    // The object with zero visibility makes no call.
    ASSERT_EQ(target.calls.size(), 2u);
    // 0.5 x 255 is 127.5, cut to 127.
    EXPECT_EQ(target.calls[0].color.mAlpha, 127);
    EXPECT_EQ(target.calls[1].mode, 1);
    target.calls.clear();
    // With the filter at 1, only the additive mesh is left.
    animation.render(g, math::Matrix4(), 0, 255, 255, 255, 255, -1, 1);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].mode, 1);
    target.calls.clear();
    // With mode 1 forced, both visible meshes are drawn, and the first call, the normal mesh, is
    // now additive too.
    animation.render(g, math::Matrix4(), 0, 255, 255, 255, 255, 1, -1);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].mode, 1);
}

// Tracks and records can drive alphas and colours anywhere: the drawn colour stays in 0..255.
TEST(AnimationDraw, HugeAlphasAndColoursAreHeldToTheirRange) {
    // Converting a float outside the integer's range is undefined in C++, so values must be
    // limited before they are converted. In the last case red -1e30 becomes 0, green 0.2 becomes
    // 51, blue 1 becomes 255 and alpha 0.5 becomes 127. A negative or NaN alpha means no call at
    // all.
    auto image = a3d_test::solid_image(64, 64, 0xFFFFFFFF);
    struct Case {
        float alpha;
        RgbaF color;
        bool drawn;
        Brio::Color expected;
    } cases[] = {
        {1e30f, {1e30f, 2.0f, -5.0f, 1}, true, Brio::Color(255, 255, 0, 255)},
        {-1e30f, {0.5f, 0.5f, 0.5f, 1}, false, {}},
        {std::numeric_limits<float>::quiet_NaN(), {0.5f, 0.5f, 0.5f, 1}, false, {}},
        {0.5f, {-1e30f, 0.2f, 1.0f, 1}, true, Brio::Color(0, 51, 255, 127)},
    };
    for (const Case& c : cases) {
        Animation animation;
        auto object = mesh_of(2, 0, -20, image);
        object->material().set_alpha(c.alpha);
        object->material().set_diffuse_color(c.color);
        animation.objects() = {object};
        TriangleCallImage target;
        Brio::Graphics g(&target);
        animation.render(g, math::Matrix4(), 0, 255, 255, 255, 255);
        ASSERT_EQ(target.calls.size(), c.drawn ? 1u : 0u) << c.alpha;
        // An undrawn case has no call to look at, and its expected colour is only a filler.
        if (c.drawn) {
            EXPECT_EQ(target.calls[0].color, c.expected) << c.alpha;
        }
    }
}

// Opaque and red, allowing the software path's rounding.
bool reddish(std::uint32_t argb) {
    // Alpha must be exactly 255, and green and blue exactly 0; only red has some room, from 0xF8
    // up. So 0xFFF90000 passes and 0xFFFF0001 does not.
    return (argb >> 24) == 0xFF && ((argb >> 16) & 0xFF) >= 0xF8 && (argb & 0xFFFF) == 0;
}

// A 4 x 4 red quad whose corner is model (10, -30): pixels from (9.5, 25.5) to (13.5, 29.5).
boost::shared_ptr<Animation> red_quad(bool ut, Brio::ImageHost* host = nullptr) {
    // The flag chooses the drawing path, true being the untransformed one. The texture is tied to
    // the given host, which may be null for drawing in memory.
    auto animation = boost::make_shared<Animation>();
    auto object = a3d_test::quad_object(10, -30, 4, 4);
    object->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0xFFFF0000, host));
    animation->objects().push_back(object);
    animation->set_ut_flag(ut);
    return animation;
}

// Checks a pixel inside the quad and one to the right of it, first in memory and then on the
// device.
TEST(AnimationDraw, BothPathsPlaceAModelPointAtTheSamePixel) {
    {
        auto animation = red_quad(false);
        // Model y is flipped and half a pixel is taken off: left is 10 - 0.5 = 9.5, bottom is 30 -
        // 0.5 = 29.5, and top is 4 less, 25.5.
        const FrameBox box = animation->dimensions(0);
        EXPECT_EQ(box.left, 9.5f);
        EXPECT_EQ(box.top, 25.5f);
        EXPECT_EQ(box.right, 13.5f);
        EXPECT_EQ(box.bottom, 29.5f);
        Brio::MemoryImage screen(nullptr);
        screen.Create(64, 64);
        Brio::Graphics g(&screen);
        animation->render(g, math::Matrix4(), 0, 255, 255, 255, 255);
        // Pixels are stored row by row, so this is row 27, column 11 of a 64-wide image.
        EXPECT_TRUE(reddish(screen.GetBits()[27 * 64 + 11])) << std::hex << screen.GetBits()[27 * 64 + 11];
        EXPECT_EQ(screen.GetBits()[27 * 64 + 16], 0u);
    }
    Brio::test::D3DTestHost host(1024, 768);
    ASSERT_TRUE(host.ok);
    Brio::ImageHost::SetProcessHost(&host);
    {
        auto animation = red_quad(true, &host);
        host.ClearScreen(0);
        Brio::D3DImage screen(&host);
        screen.Create(1024, 768);
        Brio::Graphics g(&screen);
        animation->render(g, math::Matrix4(), 0, 255, 255, 255, 255);
        EXPECT_EQ(host.ScreenAt(11, 27), 0xFFFF0000u);
        // The mask drops alpha, so only the colour has to be black here.
        EXPECT_EQ(host.ScreenAt(16, 27) & 0xFFFFFF, 0u);
    }
    // The host is a local object, so the global pointer to it is cleared before it goes; the inner
    // scope has already released the images made with it.
    Brio::ImageHost::SetProcessHost(nullptr);
}

TEST(AnimationDraw, LargeMeshesDrawOnlyOnTheUntransformedPath) {
    Brio::test::D3DTestHost host(1024, 768);
    ASSERT_TRUE(host.ok);
    Brio::ImageHost::SetProcessHost(&host);
    for (bool ut : {false, true}) {
        auto animation = red_quad(ut, &host);
        auto& indices = animation->objects()[0]->mesh().indices();
        // A copy, because the original indices are cleared before being filled from it.
        const std::vector<std::uint16_t> quad = indices;
        indices.clear();
        // 3000 copies of two triangles make 6000, the size that the transformed path leaves out.
        for (int i = 0; i < 3000; ++i) indices.insert(indices.end(), quad.begin(), quad.end());
        host.ClearScreen(0);
        Brio::D3DImage screen(&host);
        screen.Create(1024, 768);
        Brio::Graphics g(&screen);
        animation->render(g, math::Matrix4(), 0, 255, 255, 255, 255);
        // The left-out mesh leaves the pixel exactly as it was cleared.
        EXPECT_EQ(host.ScreenAt(11, 27), ut ? 0xFFFF0000u : 0u) << ut;
    }
    Brio::ImageHost::SetProcessHost(nullptr);
}

// The box runs from (9.5, 25.5) to (13.5, 29.5). The third argument of get_pixel selects the
// lookup in memory when true and drawing to a render target when false; only the second needs the
// process host.
TEST(AnimationDraw, PixelTestsInMemoryAndThroughTheRenderTarget) {
    Brio::test::D3DTestHost host(64, 64);
    ASSERT_TRUE(host.ok);
    auto animation = red_quad(false, &host);
    // The right and bottom edges are outside, the left and top ones inside.
    EXPECT_NE(animation->get_pixel(math::Point2<float>(9.5f, 25.5f), 0, true, 1), 0u);
    EXPECT_TRUE(reddish(animation->get_pixel(math::Point2<float>(12, 27), 0, true, 1)));
    EXPECT_EQ(animation->get_pixel(math::Point2<float>(13.5f, 27), 0, true, 1), 0u);
    EXPECT_EQ(animation->get_pixel(math::Point2<float>(12, 29.5f), 0, true, 1), 0u);
    Brio::ImageHost::SetProcessHost(&host);
    EXPECT_EQ(animation->get_pixel(math::Point2<float>(12, 27), 0, false, 1), 0xFFFF0000u);
    // The target is kept between calls and was made with this host, so it is released while the
    // host still exists.
    release_pixel_target();
    Brio::ImageHost::SetProcessHost(nullptr);
    // Nothing visible: the zero box.
    Animation empty;
    const FrameBox box = empty.dimensions(0);
    EXPECT_EQ(box.right, 0.0f);
    EXPECT_EQ(empty.get_pixel(math::Point2<float>(0, 0), 0, true, 1), 0u);
}

// The device's screen as the host's, so that a drawer may keep its still front there.
class StillFrontHost : public Brio::test::D3DTestHost {
public:
    StillFrontHost() : D3DTestHost(64, 64) {}
    // Compares addresses, so only the one chosen image counts as the screen, and none does while
    // the pointer is null.
    bool Is3DScreen(const Brio::Image& image) const override { return &image == screen; }
    const Brio::Image* screen = nullptr;
};

// A backdrop over the whole 64 x 64 screen (a gradient, opaque or half transparent) and a half
// transparent 8 x 8 square in front of it, moved 3 pixels right at each frame.
boost::shared_ptr<Animation> backdrop_and_square(Brio::ImageHost& host, std::uint32_t backdrop_alpha) {
    // Both objects lie at z = 0 and the backdrop is added first, so the square is drawn over it.
    auto animation = boost::make_shared<Animation>();
    auto backdrop = a3d_test::quad_object(0, -64, 64, 64);
    // 16 x 16 gives 256 texels, one for each value of i: green rises from 0 to 255 while blue
    // falls from 255 to 0. With every texel different, a shifted or wrongly blended backdrop would
    // show.
    auto picture = a3d_test::solid_image(16, 16, 0, &host);
    for (int i = 0; i < 256; ++i)
        picture->GetBits()[i] = (backdrop_alpha << 24) | (std::uint32_t(i) << 8) | std::uint32_t(255 - i);
    // The bits were written directly, so the image has to be told that they changed.
    picture->MarkBitsChanged();
    backdrop->material().diffuse_map().set_image(picture);
    animation->objects().push_back(backdrop);
    auto square = a3d_test::quad_object(4, -20, 8, 8);
    square->material().diffuse_map().set_image(a3d_test::solid_image(8, 8, 0x80FFFF00, &host));
    animation->objects().push_back(square);
    return animation;
}

// Two drawers share one animation, and each frame is drawn by both onto an equally cleared screen.
// The plain one gives the expected picture, and the other may keep the unmoving backdrop. Both
// pictures must be equal for either backdrop.
TEST(AnimationDraw, AKeptStillFrontGivesTheFramesOfAPlainDrawAndIsNotDrawnAgain) {
    for (const std::uint32_t backdrop_alpha : {0xFFu, 0x80u}) {
        StillFrontHost host;
        ASSERT_TRUE(host.ok);
        Brio::ImageHost::SetProcessHost(&host);
        {
            Brio::D3DImage screen(&host);
            screen.Create(64, 64);
            host.screen = &screen;
            auto animation = backdrop_and_square(host, backdrop_alpha);
            AnimationRender plain, kept;
            plain.set_animation(animation);
            kept.set_animation(animation);
            kept.set_keep_still_front(true);
            std::uint64_t plain_calls = 0, kept_calls = 0;
            for (int frame = 0; frame < 4; ++frame) {
                // The square moves; the chunks are made again at a new time.
                for (auto& v : animation->objects()[1]->mesh().vertices()) v.position.x += 3;
                plain.set_time(0.1f * static_cast<float>(frame));
                // Takes the time from the first drawer, so both draw the same moment exactly.
                kept.set_time(plain.time());
                std::uint64_t before = host.Device().draw_call_count();
                // A colour other than black, so that blending a half transparent backdrop with the
                // wrong background would change the picture.
                host.ClearScreen(0xFF204060);
                {
                    Brio::Graphics g(&screen);
                    plain.render(g);
                }
                // Frames 0 and 1 are left out of both counts, because the saving is expected only
                // from the third frame on.
                if (frame > 1) plain_calls += host.Device().draw_call_count() - before;
                // Copied before the screen is cleared and drawn again.
                const std::vector<std::uint32_t> expected = host.Screen();
                before = host.Device().draw_call_count();
                host.ClearScreen(0xFF204060);
                {
                    Brio::Graphics g(&screen);
                    kept.render(g);
                }
                if (frame > 1) kept_calls += host.Device().draw_call_count() - before;
                EXPECT_EQ(host.Screen(), expected) << "frame " << frame << ", backdrop alpha " << backdrop_alpha;
            }
            // Fewer calls are demanded only for the opaque backdrop; for the half transparent one
            // the equal pictures are enough.
            if (backdrop_alpha == 0xFF) {
                EXPECT_LT(kept_calls, plain_calls) << "from the third frame on only the square is drawn";
            }
            // Cleared while the image still exists, so the host is not left with the address of a
            // destroyed one.
            host.screen = nullptr;
        }
        Brio::ImageHost::SetProcessHost(nullptr);
    }
}

// The line runs from z = -1000 to 1000 and so meets the object at z = -5 before the one at z = 5.
// The far one is listed first, which shows that depth decides and not the order in the list.
TEST(AnimationHits, TheNearerObjectIsHitUnlessItsTexelIsTransparent) {
    Animation animation;
    auto near_object = a3d_test::quad_object(0, -10, 10, 10, -5);
    auto near_image = a3d_test::solid_image(2, 2, 0xFF0000FF);
    near_image->GetBits()[0] = 0x00000000;  // the texel of the quad's upper left part
    near_image->MarkBitsChanged();
    near_object->material().diffuse_map().set_image(near_image);
    auto far_object = a3d_test::quad_object(0, -10, 10, 10, 5);
    far_object->material().diffuse_map().set_image(a3d_test::solid_image(2, 2, 0xFF00FF00));
    animation.objects() = {far_object, near_object};
    auto line_at = [](float x, float y) { return HitLine{math::Vector3f(x, y, -1000), math::Vector3f(x, y, 1000)}; };
    // (8, 8) falls on the lower right texel, which is opaque; (2, 2) falls on the upper left one,
    // which is transparent, so the search goes on to the far object.
    EXPECT_EQ(animation.hit_object(0, line_at(8, 8), HitPredicate()), near_object.get());
    EXPECT_EQ(animation.hit_object(0, line_at(2, 2), HitPredicate()), far_object.get());
    EXPECT_EQ(animation.hit_object(0, line_at(20, 2), HitPredicate()), nullptr);
    // A given predicate replaces the transparency test: accepting everything makes the transparent
    // texel a hit, and refusing everything leaves no hit.
    EXPECT_EQ(animation.hit_object(0, line_at(2, 2), [](Object*, const Brio::Color&) { return true; }),
              near_object.get());
    EXPECT_EQ(animation.hit_object(0, line_at(8, 8), [](Object*, const Brio::Color&) { return false; }), nullptr);
}

TEST(AnimationHits, TexelsWrapOrClampByTheirSize) {
    // Both sides are powers of two, so coordinates wrap: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    // That gives column 16.25, cut to 16, and row 23.75, cut to 23.
    auto wide = a3d_test::solid_image(64, 32, 0);
    // A width of 60 makes both directions clamp, even though the height of 32 is a power of two:
    // 1.25 becomes 1 and -0.25 becomes 0, giving column 59 of row 0.
    auto odd = a3d_test::solid_image(60, 32, 0);
    // Marks the texels the lookups land on: column 63 x 0.25 + 0.5 and row 31 x 0.75 + 0.5, truncated.
    wide->GetBits()[23 * 64 + 16] = 0xFF010203;  // (0.25, 0.75)
    odd->GetBits()[0 * 60 + 59] = 0xFF040506;    // (1, 0)
    EXPECT_EQ(sample_texture(math::Matrix4(), wide.get(), 1.25f, -0.25f, true, true).PackedARGB(), 0xFF010203u);
    EXPECT_EQ(sample_texture(math::Matrix4(), odd.get(), 1.25f, -0.25f, true, true).PackedARGB(), 0xFF040506u);
    // Without a texture the result is transparent black.
    EXPECT_EQ(sample_texture(math::Matrix4(), nullptr, 0, 0, true, true).PackedARGB(), 0u);
    float b1 = 0, b2 = 0, t = 0;
    // Seen edge-on: no hit.
    EXPECT_FALSE(intersect_line_triangle(math::Vector3f(0, 0, -1), math::Vector3f(0, 0, 1), math::Vector3f(0, -1, 0),
                                         math::Vector3f(0, 1, 0), math::Vector3f(0, 0, 5), b1, b2, t));
    // The line passes through (0.25, 0.25, 0), which is the first corner plus a quarter of each
    // side; b1 and b2 are those shares.
    EXPECT_TRUE(intersect_line_triangle(math::Vector3f(0.25f, 0.25f, -1), math::Vector3f(0.25f, 0.25f, 1),
                                        math::Vector3f(0, 0, 0), math::Vector3f(1, 0, 0), math::Vector3f(0, 1, 0), b1,
                                        b2, t));
    EXPECT_FLOAT_EQ(b1, 0.25f);
    EXPECT_FLOAT_EQ(b2, 0.25f);
    // A share of the segment and not a distance: z = 0 lies halfway between -1 and 1.
    EXPECT_FLOAT_EQ(t, 0.5f);
}

}  // namespace
}  // namespace quill::kestrel::a3d
