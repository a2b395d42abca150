// The Direct3D path: texture sizes and grids, upload, drawing read back from the software
// device against the memory path, blend modes, clipping, device loss and render targets.
#include "d3d_test_host.h"

#include "framework/d3d/rt_image.h"
#include "framework/d3d/texture_data.h"
#include "framework/graphics/graphics.h"
#include "platform/d3d9/texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brio {
namespace {

using test::D3DTestHost;
namespace d3d = platform::d3d9;

// One limit serves for width and height. The aspect is the largest ratio allowed between a
// texture's longer and shorter side.
platform::d3d9::Caps MakeCaps(uint32_t maxSize, uint32_t aspect) {
    platform::d3d9::Caps caps;
    caps.max_texture_width = caps.max_texture_height = maxSize;
    caps.max_texture_aspect_ratio = aspect;
    return caps;
}

// Deterministic test pixels: opaque colours, with every seventh pixel fully transparent.
std::vector<uint32_t> Pattern(int32_t w, int32_t h, bool holes) {
    std::vector<uint32_t> p(size_t(w) * size_t(h));
    uint32_t s = 12345;
    for (auto& v : p) {
        s = s * 1103515245u + 12345u;
        // The generator's upper 24 bits become the colour, since its low bits repeat quickly. The
        // start value is fixed, so calling again with the same arguments gives the same pixels,
        // which tests use as their expected values.
        v = 0xFF000000u | (s >> 8);
    }
    // Only the alpha is cleared and the colour stays, so drawing that ignored alpha would leave
    // visible pixels.
    if (holes)
        for (size_t i = 0; i < p.size(); i += 7) p[i] &= 0x00FFFFFFu;
    return p;
}

// Each row gives a device's limits, a wanted size and the size to expect. In the aspect row 512 x
// 16 breaks a ratio of 2, so the short side doubles from 16 up to 256, where 512 / 256 = 2.
TEST(D3DTextureSize, TableOfSizes) {
    struct Case {
        const char* what;
        uint32_t maxSize, aspect;
        int32_t w, h;
        bool edge, pow2;
        uint32_t flags;
        int32_t ew, eh;
    } cases[] = {
        {"preferred sizes", 2048, 8, 100, 50, false, true, 8, 128, 64},
        {"700 prefers 128", 2048, 2048, 700, 700, false, true, 0, 128, 128},
        {"at the maximum", 256, 2048, 300, 256, false, true, 0, 256, 256},
        {"edge pieces round up", 2048, 2048, 70, 3, true, true, 0, 128, 4},
        {"power-of-two hint rounds up", 2048, 2048, 700, 10, false, true, kHintPowerOfTwo, 1024, 16},
        {"fixed pieces", 2048, 2048, 700, 10, false, true, kHintFixed64, 64, 64},
        {"unrounded keeps the size", 2048, 2048, 70, 30, false, false, 0, 70, 30},
        {"aspect doubles the short side", 2048, 2, 512, 16, false, true, 0, 512, 256},
        {"device without a maximum", 0, 8, 700, 10, false, true, 0, 64, 64},
    };
    for (const Case& c : cases) {
        // Creating the host sets the limits that the static GetTextureSize works with, so it has
        // to exist before the call.
        D3DTestHost host(64, 64, MakeCaps(c.maxSize, c.aspect));
        ASSERT_TRUE(host.ok) << c.what;
        int32_t w = c.w, h = c.h;
        // Width and height are changed in place, hence the copies of the table's values.
        D3DInterface::GetTextureSize(w, h, c.edge, c.pow2, c.flags);
        EXPECT_EQ(w, c.ew) << c.what;
        EXPECT_EQ(h, c.eh) << c.what;
    }
    // Limits reported as 0 are replaced by usable ones, here a size of 64 and square textures.
    D3DTestHost none(64, 64, MakeCaps(0, 0));
    EXPECT_EQ(gMinTextureWidth, 64);
    EXPECT_EQ(gMaxTextureAspect, 1);
}

// The image is wider than one texture by 300 - 256 = 44 pixels. That rest needs a 64 wide piece,
// but 64 x 256 is a ratio of 4, so a device that allows only 2 gets 128.
TEST(D3DTextureData, GridOf300By200OnA256Device) {
    for (uint32_t aspect : {4u, 2u}) {
        D3DTestHost host(64, 64, MakeCaps(256, aspect));
        auto image = host.Image(300, 200, Pattern(300, 200, false));
        // Keeping 32 bits lets the pixels be compared exactly further down; a 16-bit texture would
        // round them.
        image->mTextureFlags = kHintPowerOfTwo | kHintKeep32Bits;
        ASSERT_TRUE(host.d3d->PrepareImageTexture(*image));
        const TextureData& data = *image->mTextureData;
        EXPECT_EQ(data.mColumns, 2);
        EXPECT_EQ(data.mRows, 1);
        EXPECT_EQ(data.mPieceWidth, 256);
        EXPECT_EQ(data.mPieceHeight, 256);
        EXPECT_EQ(data.mPieces[1].mWidth, aspect == 4 ? 64 : 128);
        EXPECT_EQ(data.mPieces[1].mHeight, 256);
        // Measured in pieces of 256, so a value above 1 means the image runs on into the next
        // piece.
        EXPECT_FLOAT_EQ(data.mMaxU, 300.0f / 256);
        EXPECT_FLOAT_EQ(data.mMaxV, 200.0f / 256);
        EXPECT_EQ(data.mKind, kTextureArgb8888);
        // The pixels come back through the texture once the memory copy is packed away.
        EXPECT_EQ(Color(image->GetPixel(299, 199)).PackedARGB(), Pattern(300, 200, false).back()) << aspect;
        EXPECT_EQ(Color(image->GetPixel(0, 0)).PackedARGB(), Pattern(300, 200, false)[0]) << aspect;
        // Column 256 is the first one of the second piece, where an offset wrong by one would
        // show.
        EXPECT_EQ(Color(image->GetPixel(256, 0)).PackedARGB(), Pattern(300, 200, false)[256]) << aspect;
    }
}

TEST(D3DTextureData, UploadConvertsAndPadsTheEdges) {
    D3DTestHost host(64, 64);
    std::vector<uint32_t> pixels(70 * 3);
    for (int32_t i = 0; i < 70 * 3; ++i) pixels[size_t(i)] = 0xFF000000u | uint32_t(i);
    // In 565 form this is 128 >> 3 = 16, 255 >> 2 = 63 and 64 >> 3 = 8, packed as 0x8000 + 0x07E0
    // + 0x0008 = 0x87E8.
    pixels[0] = 0xFF80FF40u;  // red 128, green 255, blue 64
    auto image = host.Image(70, 3, pixels);
    auto texture = host.d3d->CreateTexture(128, 4, kTextureRgb565);
    ASSERT_TRUE(texture);
    host.d3d->UploadPiece(*image, *texture, 0, 0, 128, 4, kTextureRgb565);
    d3d::LockedRect locked;
    ASSERT_EQ(texture->lock_rect(0, locked, nullptr, d3d::kLockReadOnly), d3d::kOk);
    // Rows are stepped by the pitch in bytes before the cast to 16-bit texels, since a locked row
    // may be longer than its visible width.
    auto row = [&](int j) {
        return reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(locked.bits) + j * locked.pitch);
    };
    EXPECT_EQ(row(0)[0], 0x87E8);
    // Column 69 repeats once in column 70; the rest stays as made.
    EXPECT_EQ(row(1)[70], row(1)[69]);
    EXPECT_EQ(row(1)[71], 0);
    // The last row repeats once below.
    EXPECT_EQ(row(3)[5], row(2)[5]);
    // The corner is padded both ways at once, from the last column of the last row. The repeated
    // texels keep a filtered sample at the image's edge from mixing in empty ones.
    EXPECT_EQ(row(3)[70], row(2)[69]);
    texture->unlock_rect(0);

    // Hints decide the kind: without "keep 32 bits" an opaque image becomes 565.
    image->mTextureFlags = 0;
    ASSERT_TRUE(host.d3d->PrepareImageTexture(*image));
    EXPECT_EQ(image->mTextureData->mKind, kTextureRgb565);
    image->mTextureFlags = kHint16BitAlpha;
    // One half transparent pixel makes the image no longer opaque. Together with the 16-bit hint
    // the next texture has to be 4444 in place of the 565 one made above.
    pixels[1] = 0x80FFFFFFu;
    image->SetBits(pixels.data(), 70, 3, true);
    ASSERT_TRUE(host.d3d->PrepareImageTexture(*image));
    EXPECT_EQ(image->mTextureData->mKind, kTextureArgb4444);
}

// Draws src with the same calls into a memory image and onto the device's screen.
struct TwoTargets {
    // Both targets begin with the same size and background, so any later difference comes from the
    // drawing. The host must outlive this object, which only refers to it.
    explicit TwoTargets(D3DTestHost& h, uint32_t background) : host(h), screen(&h), memory(nullptr) {
        screen.Create(160, 120);
        memory.SetBits(std::vector<uint32_t>(160 * 120, background).data(), 160, 120, true);
        host.ClearScreen(background);
    }
    D3DTestHost& host;
    D3DImage screen;
    MemoryImage memory;
};

// The same calls go through both paths and the results are compared as whole screens, so the
// host's size has to equal that of the targets. With a maximum of 32 the 50 x 40 image needs at
// least two columns and two rows.
TEST(D3DDrawing, ImagesMatchTheMemoryPathPixelForPixel) {
    // A small maximum cuts the image into several pieces, so their seams are covered too.
    for (uint32_t maxSize : {2048u, 32u}) {
        D3DTestHost host(160, 120, MakeCaps(maxSize, 8));
        TwoTargets t(host, 0xFF204060u);
        auto image = host.Image(50, 40, Pattern(50, 40, true));
        auto view = std::make_unique<Image>();
        // The view shows part of its parent's pixels, from (5, 3) and 30 x 20 in size.
        view->InitSubImage(image.get(), Rect(5, 3, 30, 20));
        Graphics gs(&t.screen), gm(&t.memory);
        for (Graphics* g : {&gs, &gm}) {
            g->DrawImage(image.get(), 13, 7);
            g->DrawImage(view.get(), 100, 90);
            g->DrawImage(image.get(), 140, -10);  // cut at the edges
            g->DrawImageMirror(image.get(), 60, 60, true);
        }
        const std::vector<uint32_t> screen = host.Screen();
        const uint32_t* memory = t.memory.GetBits();
        int32_t differ = 0;
        // Differences are counted and not checked one by one, so a failure gives one number and
        // not thousands of messages.
        for (size_t i = 0; i < screen.size(); ++i) differ += screen[i] != memory[i];
        EXPECT_EQ(differ, 0) << "maximum " << maxSize;
    }
}

TEST(D3DDrawing, BlendModesFollowTheirFactors) {
    const uint32_t dest = 0xFF6496C8u;  // 100, 150, 200
    const uint32_t src = 0x80C86432u;   // alpha 128: 200, 100, 50
    // Each product is rounded to a whole level before the sum. For red in mode 0, 200 * 128 / 255
    // gives 100 and 100 * 127 / 255 gives 50, together 150.
    auto mul = [](int a, int b) { return int(std::lround(a * b / 255.0)); };
    const int s[3] = {200, 100, 50}, d[3] = {100, 150, 200};
    struct Case {
        int mode;
        int expect[3];
    } cases[] = {
        {0, {mul(s[0], 128) + mul(d[0], 127), mul(s[1], 128) + mul(d[1], 127), mul(s[2], 128) + mul(d[2], 127)}},
        {1, {std::min(255, mul(s[0], 128) + d[0]), std::min(255, mul(s[1], 128) + d[1]), mul(s[2], 128) + d[2]}},
        {2, {mul(d[0], s[0]), mul(d[1], s[1]), mul(d[2], s[2])}},
    };
    for (const Case& c : cases) {
        // A new device for each mode keeps blend states from one case out of the next.
        D3DTestHost host;
        D3DImage screen(&host);
        screen.Create(160, 120);
        host.ClearScreen(dest);
        auto image = host.Image(4, 4, std::vector<uint32_t>(16, src));
        Graphics g(&screen);
        g.SetDrawMode(c.mode);
        g.DrawImage(image.get(), 10, 10);
        const uint32_t got = host.ScreenAt(11, 11);
        EXPECT_EQ(int((got >> 16) & 255), c.expect[0]) << "mode " << c.mode;
        EXPECT_EQ(int((got >> 8) & 255), c.expect[1]) << "mode " << c.mode;
        EXPECT_EQ(int(got & 255), c.expect[2]) << "mode " << c.mode;
        // A pixel just outside the image must keep the background in each mode.
        EXPECT_EQ(host.ScreenAt(9, 9), dest);
    }
}

TEST(D3DDrawing, NegativeScaleDrawsAMirroredNearestStretch) {
    D3DTestHost host;
    D3DImage screen(&host);
    screen.Create(160, 120);
    host.ClearScreen(0xFF000000u);
    // Columns red, green, blue.
    auto image = host.Image(3, 1, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
    Graphics g(&screen);
    // Scaled by (-1, 2) about (50, 20): the destination (50, 20, -3, 2) is normalised to
    // (47, 20, 3, 2) and drawn mirrored.
    g.mScaleX = -1;
    g.mScaleY = 2;
    g.mScaleCenterX = 50;
    g.mScaleCenterY = 20;
    g.DrawImage(image.get(), 50, 20, Rect(0, 0, 3, 1));
    // Columns 0, 1 and 2 of the source land at 49, 48 and 47, and the vertical scale of 2 fills
    // rows 20 and 21.
    EXPECT_EQ(host.ScreenAt(47, 20), 0xFF0000FFu);
    EXPECT_EQ(host.ScreenAt(48, 20), 0xFF00FF00u);
    EXPECT_EQ(host.ScreenAt(49, 21), 0xFFFF0000u);
    // The first column to the right and the first row below stay black, which pins down the
    // rectangle's exact extent.
    EXPECT_EQ(host.ScreenAt(50, 20), 0xFF000000u);
    EXPECT_EQ(host.ScreenAt(47, 22), 0xFF000000u);
}

TEST(D3DDrawing, TransformedQuadsAreClippedToTheClipRectangle) {
    D3DTestHost host;
    D3DImage screen(&host);
    screen.Create(160, 120);
    host.ClearScreen(0xFF000000u);
    auto image = host.Image(40, 40, std::vector<uint32_t>(1600, 0xFFFFFFFFu));
    Graphics g(&screen);
    // Covers x from 30 to 79 and y from 30 to 69.
    const Rect clip(30, 30, 50, 40);
    Matrix3x3 m;
    m.Rotate(0.5f);
    screen.BltMatrix(image.get(), 40, 40, m, clip, Color::White, 0, Rect(0, 0, 40, 40), false);
    // Every lit pixel lies in the clip and in the rotated square; the clip's corner inside the
    // square is lit.
    int32_t lit = 0;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            if (host.ScreenAt(x, y) != 0xFFFFFFFFu) continue;
            ++lit;
            EXPECT_TRUE(x >= 30 && x < 80 && y >= 30 && y < 70) << x << "," << y;
            // Back into the square's own coordinates (centred at 40, 40).
            const float dx = float(x) - 40, dy = float(y) - 40, c = std::cos(0.5f), s = std::sin(0.5f);
            // This is the inverse rotation. A lit pixel must lie within 20 of the centre on both
            // axes, with half a pixel allowed for rounding at the edges.
            const float u = c * dx - s * dy, v = s * dx + c * dy;
            EXPECT_TRUE(std::fabs(u) <= 20.5f && std::fabs(v) <= 20.5f) << x << "," << y;
        }
    // Without a lower limit the loop would also pass on an empty screen.
    EXPECT_GT(lit, 600);
    EXPECT_EQ(host.ScreenAt(30, 30), 0xFFFFFFFFu);

    // The clipped polygon itself: a square crossing the clip's left edge becomes the inside part.
    ScreenVertexList in, out;
    const float pts[4][2] = {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}};
    for (const auto& p : pts) {
        ScreenVertex v;
        v.x = p[0];
        v.y = p[1];
        // The texture coordinate grows linearly with x, so a vertex created on the cut at x = 0
        // must carry (0 + 10) / 20 = 0.5.
        v.tu1 = (p[0] + 10) / 20;
        in.Add(v);
    }
    // Keeps the side where x is 0 or more. The two left corners are replaced by two cut points, so
    // the count stays at four.
    EXPECT_EQ(D3DInterface::ClipAgainst(0, 0.0f, true, in, out), 4);
    ASSERT_EQ(out.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(out[i].x, 0.0f);
        EXPECT_FLOAT_EQ(out[i].tu1, (out[i].x + 10) / 20);
    }
}

// The triangle's long side runs along u + v = 1 and passes through two corners of the unit square.
// What remains is the half below it, possibly with doubled corners, so the count is only bounded
// from below.
TEST(D3DClipping, UnitSquareAndGrowingLists) {
    ScreenVertexList tri;
    const float uv[3][2] = {{-0.5f, -0.5f}, {1.5f, -0.5f}, {-0.5f, 1.5f}};
    for (const auto& p : uv) {
        ScreenVertex v;
        v.tu1 = p[0];
        v.tv1 = p[1];
        tri.Add(v);
    }
    // Clips in place: the list passed in is also the result.
    D3DInterface::ClipToUnitSquare(tri);
    ASSERT_GE(tri.Count(), 3);
    for (int i = 0; i < tri.Count(); ++i) {
        EXPECT_TRUE(tri[i].tu1 >= 0 && tri[i].tu1 <= 1) << tri[i].tu1;
        EXPECT_TRUE(tri[i].tv1 >= 0 && tri[i].tv1 <= 1) << tri[i].tv1;
    }
    ScreenVertexList list;
    for (int i = 0; i < 250; ++i) {
        ScreenVertex v;
        v.x = float(i);
        list.Add(v);
    }
    // 250 vertices outgrow the list's built-in storage. The loop below then proves that the
    // earlier ones survived each move to a larger block.
    EXPECT_TRUE(list.OnHeap());
    EXPECT_EQ(list.Capacity(), 400);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(list[i].x, float(i));
}

TEST(D3DDrawing, RenderTargetSourcesDrawWithSourceFactorOneAndRestoreIt) {
    D3DTestHost host;
    D3DImage screen(&host);
    screen.Create(160, 120);
    auto image = host.Image(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu));
    // Blt is called directly here, without an image's drawing method around it, so the scene is
    // opened by hand.
    ASSERT_TRUE(host.d3d->BeginDrawing(nullptr));
    ASSERT_TRUE(host.d3d->PrepareImageTexture(*image));
    TextureData& data = *image->mTextureData;
    // Marking an ordinary texture takes Blt down the render target path without a real target.
    data.mRenderTarget = true;
    host.Device().set_render_state(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
    host.d3d->Blt(data, 0, 0, Rect(0, 0, 8, 8), Color::White);
    // The factor set before the call must be back after it, or later draws would blend with the
    // wrong one.
    EXPECT_EQ(host.Device().render_state(d3d::kRsSrcBlend), uint32_t(d3d::kBlendSrcAlpha));
}

TEST(D3DTriangles, ATriangleAcrossTwoPiecesMeetsAtTheBorder) {
    // With a maximum of 64 the 128 wide image is cut into two columns, and both triangles cross
    // the border at its middle.
    D3DTestHost host(160, 120, MakeCaps(64, 8));
    D3DImage screen(&host);
    screen.Create(160, 120);
    host.ClearScreen(0xFF000000u);
    const std::vector<uint32_t> pixels = Pattern(128, 32, false);
    auto image = host.Image(128, 32, pixels);
    Graphics g(&screen);
    // Without smoothing each screen pixel takes exactly one texel, so the result can be compared
    // for equality.
    g.SetSmoothBlend(false);
    // Two triangles mapping the image 1:1 at (10, 20), pixel edges on half coordinates.
    const float x0 = 9.5f, y0 = 19.5f, x1 = x0 + 128, y1 = y0 + 32;
    TriVertex v[6] = {TriVertex(x0, y0, 0, 0), TriVertex(x1, y0, 1, 0), TriVertex(x0, y1, 0, 1),
                      TriVertex(x1, y0, 1, 0), TriVertex(x1, y1, 1, 1), TriVertex(x0, y1, 0, 1)};
    screen.BltTrianglesTex(image.get(), v, 2, Rect(0, 0, 160, 120), Color::White, 0, 0, 0, false);
    ASSERT_EQ(image->mTextureData->mColumns, 2);
    int32_t differ = 0;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 128; ++x)
            differ += host.ScreenAt(10 + x, 20 + y) != pixels[size_t(y) * 128 + size_t(x)];
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(host.ScreenAt(9, 20), 0xFF000000u);
    EXPECT_EQ(host.ScreenAt(138, 20), 0xFF000000u);

    // A vertex colour of 0 takes the draw colour; any other is used, opaque black included.
    auto white = host.Image(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    TriVertex c[3] = {TriVertex(0, 0, 0, 0, 0), TriVertex(40, 0, 1, 0, 0xFF000000u), TriVertex(0, 40, 0, 1, 0)};
    host.ClearScreen(0xFF808080u);
    screen.BltTrianglesTex(white.get(), c, 1, Rect(0, 0, 160, 120), Color(255, 0, 0, 255), 0, 0, 0, false);
    // The black corner has a weight of 1 / 40 at x = 1, which leaves red near 249. At x = 36 its
    // weight is 36 / 40 and about 25 is left.
    EXPECT_GT((host.ScreenAt(1, 1) >> 16) & 255, 240u);  // near the red corners
    EXPECT_EQ(host.ScreenAt(1, 1) & 0xFFFFu, 0u);
    EXPECT_LT((host.ScreenAt(36, 1) >> 16) & 255, 40u);  // near the black one
}

// Follows one image through loss and recovery. While the device is lost its texture is kept and
// nothing is presented; the flush that manages the reset drops the texture, and the next draw
// builds it again from the image's memory.
TEST(D3DDevice, LostDeviceFlushesFalseUntilResetThenTexturesComeBack) {
    D3DTestHost host;
    D3DImage screen(&host);
    screen.Create(160, 120);
    auto image = host.Image(16, 16, Pattern(16, 16, false));
    Graphics g(&screen);
    g.DrawImage(image.get(), 0, 0);
    ASSERT_TRUE(image->mTextureData);
    ASSERT_TRUE(host.d3d->Flush());
    const uint64_t shown = host.Device().present_count();

    host.Device().force_lost();
    // Drawing on a lost device must do no harm; only Flush reports the loss.
    g.DrawImage(image.get(), 0, 0);
    EXPECT_FALSE(host.d3d->Flush());
    EXPECT_FALSE(host.d3d->Flush());
    EXPECT_EQ(host.Device().present_count(), shown);
    EXPECT_TRUE(image->mTextureData);

    host.Device().allow_reset();
    EXPECT_TRUE(host.d3d->Flush());
    EXPECT_FALSE(image->mTextureData);
    EXPECT_TRUE(host.d3d->TexturedImages().empty());
    // The flush that resets the device also presents, and the two failed ones were not counted.
    EXPECT_EQ(host.Device().present_count(), shown + 1);

    g.DrawImage(image.get(), 20, 10);
    EXPECT_TRUE(image->mTextureData);
    EXPECT_EQ(host.ScreenAt(20, 10), Pattern(16, 16, false)[0]);
}

TEST(D3DDevice, ImagesWithoutAHostLeaveTheRegistryWhenDestroyed) {
    D3DTestHost host;
    D3DImage screen(&host);
    screen.Create(160, 120);
    Graphics g(&screen);
    {
        // Textured images are registered by address. Without a host this image still has to remove
        // itself when the block ends, or the registry would point to a destroyed object.
        MemoryImage orphan(nullptr);
        orphan.SetBits(Pattern(8, 8, false).data(), 8, 8, true);
        g.DrawImage(&orphan, 0, 0);
        ASSERT_TRUE(orphan.mTextureData);
        EXPECT_EQ(host.d3d->TexturedImages().count(&orphan), 1u);
    }
    EXPECT_TRUE(host.d3d->TexturedImages().empty());
    // Walks the registry once more, which would touch the destroyed image if its entry had stayed.
    host.d3d->ReleaseAllTextures();
}

TEST(D3DDevice, FlushClosesTheFrameSceneAndErrorsAreRecorded) {
    D3DTestHost host;
    D3DImage screen(&host);
    screen.Create(160, 120);
    Graphics g(&screen);
    g.SetColor(Color(255, 0, 0));
    g.FillRect(5, 5, 10, 10);
    // The first draw opens the frame's scene and leaves it open for those that follow, until Flush
    // closes it.
    EXPECT_TRUE(host.d3d->IsFrameOpen());
    EXPECT_EQ(host.d3d->GetSceneDepth(), 1);
    EXPECT_EQ(host.ScreenAt(5, 5), 0xFFFF0000u);
    EXPECT_EQ(host.ScreenAt(15, 15), 0xFF000000u);
    EXPECT_TRUE(host.d3d->Flush());
    EXPECT_FALSE(host.d3d->IsFrameOpen());
    EXPECT_EQ(host.d3d->GetSceneDepth(), 0);

    // True means that the call failed, so success has to give false.
    EXPECT_FALSE(host.d3d->CheckD3DResult(d3d::kOk, "nothing"));
    EXPECT_TRUE(host.d3d->CheckD3DResult(d3d::kInvalidCall, "SetTexture gTexture"));
    EXPECT_EQ(GetD3DErrorText().rfind("SetTexture gTexture: ", 0), 0u);
    // The error is also stored through the host's registry, with the same text.
    EXPECT_EQ(host.registry["Test3D\\RuntimeError"], GetD3DErrorText());
    // The text is global and would otherwise be seen by later tests.
    ClearD3DErrorText();
}

TEST(D3DRenderTarget, KeepsTheMaximumAlphaAndReadsBackTheDevice) {
    D3DTestHost host;
    RTImage target(&host);
    target.Create(64, 64);
    ASSERT_TRUE(target.HasTexture());
    Graphics g(&target);
    g.BeginDraw();
    g.SetColor(Color(255, 0, 0, 255));
    g.FillRect(0, 0, 32, 32);
    g.SetColor(Color(0, 0, 255, 128));
    g.FillRect(16, 16, 32, 32);
    g.EndDraw();
    EXPECT_TRUE(target.WasDrawn());
    // Opaque red lies under half transparent blue here. The alpha stays at the larger value,
    // max(255, 128) = 255, while the colour is blended and gives blue 255 * 128 / 255 = 128.
    const Color over = target.GetPixel(20, 20);
    EXPECT_EQ(over.mAlpha, 255);
    EXPECT_EQ(over.mBlue, 128);
    EXPECT_EQ(target.GetPixel(40, 40).mAlpha, 128);
    // No rectangle reaches this pixel, so it shows that the target began fully transparent.
    EXPECT_EQ(target.GetPixel(60, 2).mAlpha, 0);
    // The memory bits have to agree with the single-pixel read; 20 * 64 + 20 is row 20, column 20.
    EXPECT_EQ(target.GetBits()[20 * 64 + 20], over.PackedARGB());

    // Drawn on the screen it uses its own texture as its one piece.
    D3DImage screen(&host);
    screen.Create(160, 120);
    host.ClearScreen(0xFF000000u);
    Graphics gs(&screen);
    gs.DrawImage(&target, 10, 10);
    ASSERT_TRUE(target.mTextureData);
    // The target lends its own texture for drawing, so nothing is copied or uploaded again.
    EXPECT_EQ(target.mTextureData->mPieces[0].mTexture, target.GetTexture());
    EXPECT_EQ(host.ScreenAt(10, 10), 0xFFFF0000u);

    // A reset drops the texture; the next begin_draw makes it again, cleared.
    host.d3d->ReleaseAllTextures();
    EXPECT_FALSE(target.HasTexture());
    g.BeginDraw();
    g.EndDraw();
    EXPECT_TRUE(target.HasTexture());
    // The red and blue from before are gone: a new texture does not restore the old content.
    EXPECT_EQ(target.GetPixel(5, 5).PackedARGB(), 0u);
}

TEST(D3DRenderTarget, AfterADeviceResetShowsWhatIsDrawnIntoItNext) {
    D3DTestHost host;
    RTImage target(&host);
    target.Create(32, 32);
    D3DImage screen(&host);
    screen.Create(160, 120);
    Graphics g(&target), gs(&screen);
    g.BeginDraw();
    g.SetColor(Color(255, 0, 0));
    g.FillRect(0, 0, 32, 32);
    g.EndDraw();
    // Being drawn gives the target texture data that also refers to its own texture, a second
    // reference which the reset has to release.
    gs.DrawImage(&target, 0, 0);
    ASSERT_TRUE(host.d3d->Flush());

    // The reset lets go of the target's texture (else the device refuses to reset).
    host.Device().force_lost();
    host.Device().allow_reset();
    ASSERT_TRUE(host.d3d->Flush());
    EXPECT_FALSE(target.HasTexture());
    // Drawn before its texture is back, it shows its memory bits as a grid of their own...
    gs.DrawImage(&target, 0, 0);
    // ...and once drawn into, its new texture, not that grid.
    g.BeginDraw();
    g.SetColor(Color(0, 255, 0));
    g.FillRect(0, 0, 32, 32);
    g.EndDraw();
    // Clears away the earlier draw, so green at (12, 12) can only come from the new texture.
    host.ClearScreen(0xFF000000u);
    gs.DrawImage(&target, 10, 10);
    EXPECT_EQ(host.ScreenAt(12, 12), 0xFF00FF00u);
    EXPECT_EQ(target.mTextureData->mPieces[0].mTexture, target.GetTexture());
    // The grid made from memory bits had put the target into the registry; going back to its own
    // texture takes it out again.
    EXPECT_EQ(host.d3d->TexturedImages().count(&target), 0u);
}

// Without a device there is no texture to draw into, so the red fill has no effect and both ways
// of reading return the bits set before.
TEST(D3DRenderTarget, WithoutADeviceServesItsMemoryBits) {
    ImageHost plain;
    RTImage target(&plain);
    target.Create(8, 8);
    EXPECT_FALSE(target.HasTexture());
    target.SetBits(std::vector<uint32_t>(64, 0xFF112233u).data(), 8, 8, true);
    Graphics g(&target);
    g.BeginDraw();
    g.SetColor(Color(255, 0, 0));
    g.FillRect(0, 0, 8, 8);
    g.EndDraw();
    // Index 9 is row 1, column 1 of the 8 wide image, the same pixel as the one read next.
    EXPECT_EQ(target.GetBits()[9], 0xFF112233u);
    EXPECT_EQ(target.GetPixel(1, 1).PackedARGB(), 0xFF112233u);
}

}  // namespace
}  // namespace Brio
