// The display-surface image's routes: which store each drawing goes to, and the failures that draw nothing.
#include "display_fixture.h"

#include "../graphics/memory_image_pixels.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/transform2d.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Brio::test {
namespace {

namespace dd = platform::ddraw;

class RouteTest : public DisplayFixture {
protected:
    enum Kind { kOpaque, kTranslucent, kKeyed, kUnkeyed, kToBits };
    std::unique_ptr<DDImage> Dest(Kind kind) {
        std::vector<uint32_t> pixels(64, 0xFF000000);
        if (kind == kTranslucent) pixels[0] = 0x80000000;
        if (kind == kKeyed || kind == kUnkeyed) pixels[63] = 0;
        auto dest = Image(8, 8, pixels);
        if (kind == kKeyed) {
            EXPECT_TRUE(dest->GenerateDDSurface());
        }
        dest->mDrawToBits = kind == kToBits;
        return dest;
    }
    // 'S' when the drawing went to the surface, 'M' when to memory, '-' when nothing took it.
    static char Route(DDImage& d) {
        if (d.mSurface && d.mPixelsInSurface && !d.mBits) return 'S';
        if (!d.mSurface && d.mBits) return 'M';
        return '-';
    }
};

TEST_F(RouteTest, EachOperationTakesItsRoute) {
    StartOn(dd::kFormat565);
    auto sprite = MakeFilled(4, 4, 0xFFFF0000);
    struct Op {
        const char* name;
        std::function<void(DDImage&)> draw;
        const char* routes;  // opaque, translucent, keyed, unkeyed transparent, draw-to-bits
    } ops[] = {
        {"fill", [](DDImage& d) { d.FillRect(Rect(1, 1, 3, 3), Color(0, 255, 0), 0); }, "SMSMM"},
        {"line", [](DDImage& d) { d.DrawLine(1.0, 1.0, 6.0, 3.0, Color(0, 255, 0), 0); }, "SMMMM"},
        {"smooth line", [](DDImage& d) { d.DrawLineAA(1.0, 1.0, 6.0, 3.0, Color(0, 255, 0), 0); }, "SMMMM"},
        {"blit", [&](DDImage& d) { d.Blt(sprite.get(), 2, 2, Rect(0, 0, 4, 4), Color::White, 0); }, "SMSMM"},
        {"sub-pixel",
         [&](DDImage& d) { d.BltF(sprite.get(), 2.5f, 2.25f, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0); },
         "SMSMM"},
        {"matrix",
         [&](DDImage& d) {
             Matrix3x3 m;
             d.BltMatrix(sprite.get(), 4, 4, m, Rect(0, 0, 8, 8), Color::White, 0, Rect(0, 0, 4, 4), false);
         },
         "SMSSM"},
        {"mirror", [&](DDImage& d) { d.BltMirror(sprite.get(), 2, 2, Rect(0, 0, 4, 4), Color::White, 0); }, "SMSMM"},
    };
    for (const Op& op : ops)
        for (int kind = kOpaque; kind <= kToBits; ++kind) {
            auto dest = Dest(Kind(kind));
            op.draw(*dest);
            EXPECT_EQ(Route(*dest), op.routes[kind]) << op.name << " on kind " << kind;
            // Whichever route drew, the pixels read back show the drawing (lines start at (1, 1)).
            EXPECT_NE(Pixels(*dest)[std::string(op.name).find("line") != std::string::npos ? 9 : 27], 0xFF000000u)
                << op.name << " on kind " << kind;
        }
}

TEST_F(RouteTest, BlitsPartlyOrWhollyOutsideDrawTheVisiblePartOnly) {
    StartOn(dd::kFormat888);
    auto sprite = MakeImage(2, 2, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF});
    auto dest = Dest(kOpaque);
    dest->Blt(sprite.get(), 8, 0, Rect(0, 0, 2, 2), Color::White, 0);
    dest->Blt(sprite.get(), -5, -5, Rect(0, 0, 2, 2), Color::White, 0);
    // Nothing drew: the memory copy stays and no surface was made.
    EXPECT_TRUE(dest->mBits);
    EXPECT_FALSE(dest->mPixelsInSurface);

    dest->Blt(sprite.get(), -1, -1, Rect(0, 0, 2, 2), Color::White, 0);
    dest->Blt(sprite.get(), 7, 7, Rect(0, 0, 2, 2), Color::White, 0);
    EXPECT_EQ(At(*dest, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(*dest, 7, 7), 0xFF0000FFu);
    EXPECT_EQ(At(*dest, 1, 1), 0xFF000000u);
    EXPECT_EQ(At(*dest, 6, 6), 0xFF000000u);
    // Mirrored past the left edge: the source's left end lands on column 0.
    dest->BltMirror(sprite.get(), -1, 3, Rect(0, 0, 2, 2), Color::White, 0);
    EXPECT_EQ(At(*dest, 0, 3), 0xFF0000FFu);
    EXPECT_EQ(At(*dest, 1, 3), 0xFF000000u);
}

TEST_F(RouteTest, FailuresDrawNothingAndNeverCrash) {
    StartOn(dd::kFormat565);
    auto sprite = MakeFilled(4, 4, 0xFFFF0000);
    auto drawEverything = [&](DDImage& d) {
        d.FillRect(Rect(0, 0, 8, 8), Color(0, 255, 0), 0);
        d.FillRect(Rect(0, 0, 8, 8), Color(0, 255, 0), 1);
        d.DrawLine(0.0, 0.0, 7.0, 3.0, Color(0, 255, 0), 0);
        d.DrawLineAA(0.0, 0.0, 7.0, 3.0, Color(0, 255, 0), 0);
        d.Blt(sprite.get(), 1, 1, Rect(0, 0, 4, 4), Color::White, 0);
        d.Blt(sprite.get(), 1, 1, Rect(0, 0, 4, 4), Color::White, 2);
        d.BltMirror(sprite.get(), 1, 1, Rect(0, 0, 4, 4), Color::White, 1);
        d.BltRotated(sprite.get(), 1, 1, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0.5, 2, 2);
        d.BltStretched(sprite.get(), Rect(0, 0, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, true);
        d.BltStretchedMirror(sprite.get(), Rect(0, 0, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, true);
        const Span span{2, 0, 8};
        const uint8_t cover[8] = {255, 255, 255, 255, 255, 255, 255, 255};
        d.FillSpansWithCoverage(&span, 1, Color(0, 255, 0), 0, cover, 0, 2, 8, 1);
        Matrix3x3 m;
        d.BltMatrix(sprite.get(), 4, 4, m, Rect(0, 0, 8, 8), Color::White, 0, Rect(0, 0, 4, 4), false);
    };

    // A lost surface: nothing is drawn, and the memory pixels stay the authority.
    auto lost = Dest(kOpaque);
    ASSERT_TRUE(lost->GenerateDDSurface());
    lost->mSurface->set_lost(true);
    drawEverything(*lost);
    EXPECT_EQ(Pixels(*lost), std::vector<uint32_t>(64, 0xFF000000));

    // A surface of a depth the routines do not know.
    dd::SurfaceDesc desc;
    desc.flags = dd::kDescCaps | dd::kDescWidth | dd::kDescHeight | dd::kDescPixelFormat;
    desc.caps = dd::kCapsOffscreenPlain | dd::kCapsSystemMemory;
    desc.width = desc.height = 8;
    desc.format = dd::kFormat24;
    std::shared_ptr<dd::Surface> deep;
    ASSERT_EQ(display_->mDirectDraw->create_surface(desc, deep), dd::kOk);
    DDImage odd(display_.get());
    odd.SetSurface(deep);
    odd.ForceAlphaFlags(false, false);
    drawEverything(odd);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(deep->pixel(x, y), 0u);

    // A partly transparent image gets no surface; as a source it is drawn from its tables.
    auto translucent = Image(2, 1, {0x80FF0000, 0xFFFF0000});
    EXPECT_FALSE(translucent->GetDDSurface());
    auto dest = Dest(kOpaque);
    dest->Blt(translucent.get(), 0, 0, Rect(0, 0, 2, 1), Color::White, 0);
    EXPECT_EQ(At(*dest, 1, 0), 0xFFFF0000u);
    EXPECT_FALSE(translucent->mSurface);

    // A 16-bit layout the rasteriser has no code for: the matrix blit leaves it alone.
    StartOn(dd::PixelFormat{16, 0xF000, 0x0F00, 0x00F0});
    auto odd16 = Dest(kOpaque);
    Matrix3x3 m;
    odd16->BltMatrix(sprite.get(), 4, 4, m, Rect(0, 0, 8, 8), Color::White, 0, Rect(0, 0, 4, 4), false);
    EXPECT_EQ(Pixels(*odd16), std::vector<uint32_t>(64, 0xFF000000));
}

TEST_F(RouteTest, StretchKernelsFollowTheirExamples) {
    StartOn(dd::kFormat565);
    std::vector<uint32_t> ten(10);
    for (int i = 0; i < 10; ++i) ten[size_t(i)] = 0xFF000000u | uint32_t(i * 25) << 16;
    auto row = MakeImage(10, 1, ten);
    auto dest = Image(20, 1, std::vector<uint32_t>(20, 0xFF000000));
    dest->BltStretched(row.get(), Rect(0, 0, 20, 1), Rect(0, 0, 10, 1), Rect(0, 0, 20, 1), Color::White, 0, true);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(At(*dest, i, 0), At(*dest, i / 2 * 2, 0)) << i;
    EXPECT_NE(At(*dest, 2, 0), At(*dest, 0, 0));

    // An opaque surface image is stretched by DirectDraw: it gets a surface and the words are its own.
    auto surfaced = Image(2, 1, {0xFF336699, 0xFF996633});
    auto target = Image(4, 1, std::vector<uint32_t>(4, 0xFF000000));
    target->BltStretched(surfaced.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 0, true);
    EXPECT_TRUE(surfaced->mSurface);
    EXPECT_EQ(SurfaceAt(*target, 1, 0), SurfaceAt(*surfaced, 0, 0));
    // With a colour the software kernel draws; the source needs no surface.
    auto tinted = Image(2, 1, {0xFF336699, 0xFF996633});
    target->BltStretched(tinted.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color(255, 255, 255, 128),
                         0, true);
    EXPECT_FALSE(tinted->mSurface);

    // Mirrored: the red left column shows at the right edge.
    auto flag = MakeImage(3, 1, {0xFFFF0000, 0xFF0000FF, 0xFF0000FF});
    auto mirrored = Image(6, 1, std::vector<uint32_t>(6, 0xFF000000));
    mirrored->BltStretchedMirror(flag.get(), Rect(0, 0, 6, 1), Rect(0, 0, 3, 1), Rect(0, 0, 6, 1), Color::White, 0,
                                 false);
    EXPECT_EQ(SurfaceAt(*mirrored, 5, 0), 0xF800u);
    EXPECT_EQ(SurfaceAt(*mirrored, 4, 0), 0xF800u);
    EXPECT_EQ(SurfaceAt(*mirrored, 0, 0), 0x001Fu);

    // Additive: zero adds nothing, nor does opaque black; multiply multiplies; mirrored multiply draws nothing.
    auto grey = Image(2, 1, std::vector<uint32_t>(2, 0xFF808080));
    ASSERT_TRUE(grey->GenerateDDSurface());
    const uint32_t before = SurfaceAt(*grey, 0, 0);
    auto zeros = MakeImage(2, 1, {0x00000000, 0xFF000000});
    grey->BltStretched(zeros.get(), Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), Color::White, 1, true);
    EXPECT_EQ(SurfaceAt(*grey, 0, 0), before);
    EXPECT_EQ(SurfaceAt(*grey, 1, 0), before);
    auto half = MakeFilled(1, 1, 0xFF808080);
    grey->BltStretched(half.get(), Rect(0, 0, 2, 1), Rect(0, 0, 1, 1), Rect(0, 0, 2, 1), Color::White, 2, true);
    EXPECT_LT(SurfaceAt(*grey, 0, 0) >> 11, before >> 11);
    const uint32_t darker = SurfaceAt(*grey, 0, 0);
    grey->BltStretchedMirror(half.get(), Rect(0, 0, 2, 1), Rect(0, 0, 1, 1), Rect(0, 0, 2, 1), Color::White, 2, true);
    EXPECT_EQ(SurfaceAt(*grey, 0, 0), darker);
}

TEST_F(RouteTest, RotationsKeepTheirEdgesAndRespectTheirLimits) {
    StartOn(dd::kFormat888);
    auto sprite = MakeFilled(4, 3, 0xFFFFFFFF);
    // At an integer position, angle 0: every column and row of the source is drawn.
    auto dest = Image(8, 8, std::vector<uint32_t>(64, 0xFF000000));
    dest->BltF(sprite.get(), 2.0f, 2.0f, Rect(0, 0, 4, 3), Rect(0, 0, 8, 8), Color::White, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 5;
            EXPECT_EQ((SurfaceAt(*dest, x, y) & 0xFF) > 200, inside) << x << ", " << y;
        }
    // Half a pixel over, each drawn pixel mixes two neighbouring source columns about equally.
    auto stripes = MakeImage(4, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000});
    auto shifted = Image(8, 8, std::vector<uint32_t>(64, 0xFF000000));
    shifted->BltF(stripes.get(), 2.5f, 2.0f, Rect(0, 0, 4, 1), Rect(0, 0, 8, 8), Color::White, 0);
    for (int32_t x : {3, 4, 5}) EXPECT_NEAR(int(SurfaceAt(*shifted, x, 2) & 0xFF), 127, 4) << x;

    // Bounds outside the clip: nothing drawn, the memory copy kept.
    auto missed = Image(8, 8, std::vector<uint32_t>(64, 0xFF000000));
    missed->BltRotated(sprite.get(), 20, 20, Rect(0, 0, 4, 3), Rect(0, 0, 8, 8), Color::White, 0, 0.7, 1, 1);
    EXPECT_TRUE(missed->mBits);
    EXPECT_FALSE(missed->mPixelsInSurface);

    // The screen image drawing on video memory leaves the rotated blit out.
    display_->RebuildScreenImage(true);
    DDImage* screen = display_->GetScreenImage();
    ASSERT_TRUE(screen->mVideoOnly);
    screen->BltRotated(sprite.get(), 2, 2, Rect(0, 0, 4, 3), Rect(0, 0, 64, 48), Color::White, 0, 0.2, 1, 1);
    EXPECT_EQ(screen->mSurface->pixel(3, 3), 0u);
}

// A transform scaled (-1, 2) draws the mirrored, doubled sprite on every path.
TEST_F(RouteTest, NegativeScaleDrawsMirroredOnMemoryAndSurfaces) {
    // Of the host, as the application's images are: its textures are forgotten when it goes.
    auto sprite = std::make_unique<MemoryImage>(&host_);
    const uint32_t redBlue[2] = {0xFFFF0000, 0xFF0000FF};
    sprite->SetBits(redBlue, 2, 1, true);
    Transform2D t;
    t.Scale(-1, 2);
    auto check = [&](MemoryImage& canvas, const std::string& what) {
        Graphics g(&canvas);
        g.DrawImageTransform(sprite.get(), t, 4.0f, 4.0f);
        // Centred on (4, 4): columns 3 and 4, rows 3 and 4; blue left, red right.
        for (int32_t y : {3, 4}) {
            const uint32_t left = At(canvas, 3, y), right = At(canvas, 4, y);
            EXPECT_TRUE((left & 0xFF) > 0xF0 && (left & 0xFFFF00) == 0) << what << std::hex << " " << left;
            EXPECT_TRUE(((right >> 16) & 0xFF) > 0xF0 && (right & 0xFFFF) == 0) << what << std::hex << " " << right;
        }
        EXPECT_EQ(At(canvas, 2, 3) & 0xFFFFFF, 0u) << what;
        EXPECT_EQ(At(canvas, 3, 5) & 0xFFFFFF, 0u) << what;
    };
    MemoryImage memory(nullptr);
    std::vector<uint32_t> black(64, 0xFF000000);
    memory.SetBits(black.data(), 8, 8, true);
    check(memory, "memory");
    for (const dd::PixelFormat& format : {dd::kFormat565, dd::kFormat888}) {
        StartOn(format);
        auto canvas = Image(8, 8, black);
        check(*canvas, "surface " + std::to_string(format.bit_count));
        EXPECT_FALSE(canvas->mSurface && !canvas->mPixelsInSurface && !canvas->mBits);
    }
    // The screen image of a 3D display hands it to the device.
    host_.settings.is3D = true;
    ASSERT_EQ(Start(), DDInterface::RESULT_OK) << display_->mErrorText;
    platform::d3d9::Device& device = *host_.d3d.GetDevice();
    device.clear(0, nullptr, platform::d3d9::kClearTarget, 0xFF000000u, 1, 0);
    Graphics g(display_->GetScreenImage());
    g.DrawImageTransform(sprite.get(), t, 4.0f, 4.0f);
    std::shared_ptr<platform::d3d9::Surface> back;
    device.get_back_buffer(back);
    auto screenAt = [&](int32_t x, int32_t y) {
        return back->argb()[size_t(y) * size_t(back->argb_pitch()) + size_t(x)];
    };
    for (int32_t y : {3, 4}) {
        EXPECT_EQ(screenAt(3, y), 0xFF0000FFu) << y;
        EXPECT_EQ(screenAt(4, y), 0xFFFF0000u) << y;
    }
    EXPECT_EQ(screenAt(2, 3), 0xFF000000u);
    EXPECT_EQ(screenAt(3, 5), 0xFF000000u);
}

}  // namespace
}  // namespace Brio::test
