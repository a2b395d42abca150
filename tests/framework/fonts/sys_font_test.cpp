// System fonts: pixel height rules, DejaVu Sans by name, the atlas built on first draw, widths.
#include <gtest/gtest.h>

#include "framework/fonts/image_font.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "platform/font/system_font.h"

#include <thread>

using namespace Brio;

namespace {

// Reports 120 dots per inch, so a font sized through this host grows by 120/96 over one made
// without a host.
class DpiHost : public ImageHost {
public:
    int32_t GetLogicalDpi() override { return 120; }
};

}  // namespace

TEST(SysFont, PixelHeightFollowsTheResolutionRules) {
    // Without a host the size is taken at 96 dots per inch: 18 points * 96 / 72 = 24 pixels.
    SysFont fixed("DejaVu Sans", 18, false, false, false);
    ASSERT_TRUE(fixed.IsValid());
    EXPECT_EQ(fixed.GetSystemFont()->Description().pixelHeight, 24);
    EXPECT_EQ(fixed.GetSystemFont()->FamilyName(), "DejaVu Sans");
    DpiHost host;
    // The host's resolution replaces the 96: 18 * 120 / 72 = 30 pixels. The host is declared
    // before the font, so it is destroyed after it.
    SysFont scaled(&host, "DejaVu Sans", 18, SysFont::kRussianCharset, false, false, false);
    EXPECT_EQ(scaled.GetSystemFont()->Description().pixelHeight, 30);
    EXPECT_GT(scaled.GetHeight(), fixed.GetHeight());
    EXPECT_GT(fixed.GetAscent(), 0);
    EXPECT_LT(fixed.GetAscent(), fixed.GetHeight());

    // An unknown face falls back to a face that exists.
    SysFont fallback("No Such Face At All", 12, true, true, true);
    EXPECT_TRUE(fallback.IsValid());
    EXPECT_GT(fallback.StringWidth(u"abc"), 0);
}

TEST(SysFont, AtlasIsBuiltOnTheFirstDrawOnly) {
    SysFont font("DejaVu Sans", 12, false, false, false);
    EXPECT_GT(font.StringWidth(u"Hello"), 0);
    EXPECT_EQ(font.StringWidth(u""), 0);
    // No kerning is applied: even for the pair A and V the advance is the plain width of the first
    // character.
    EXPECT_EQ(font.CharWidthKern(u'A', u'V'), font.CharWidth(u'A'));
    // The three measurements above must work without the atlas, so the pointer is still null here.
    EXPECT_EQ(font.GetImageFont(), nullptr);

    MemoryImage canvas;
    canvas.Create(300, 40);
    Graphics g(&canvas);
    // The empty string puts no ink on the canvas, yet this call counts as the first draw and
    // builds the atlas.
    font.DrawString(&g, 0, 20, u"", Color::White, g.mClipRect);
    ImageFont* atlasFont = font.GetImageFont();
    ASSERT_NE(atlasFont, nullptr);
    const int32_t w = font.CharWidth(u'W');
    EXPECT_EQ(font.mAtlas->mWidth, 1028 * w);
    EXPECT_EQ(font.mAtlas->mHeight, 2 * font.GetHeight());
    font.DrawString(&g, 0, 20, u"x", Color::White, g.mClipRect);
    // Comparing pointers shows that a later draw reuses the atlas instead of building another.
    EXPECT_EQ(font.GetImageFont(), atlasFont);

    // A duplicate builds its own atlas.
    std::unique_ptr<Font> copy(font.Duplicate());
    // Duplicate returns a Font pointer that the caller must delete. The cast reaches GetImageFont,
    // and null shows that the atlas was not shared with the copy.
    EXPECT_EQ(static_cast<SysFont*>(copy.get())->GetImageFont(), nullptr);
    EXPECT_EQ(copy->StringWidth(u"Hello"), font.StringWidth(u"Hello"));
}

TEST(SysFont, LatinAndCyrillicDrawAsWideAsTheyMeasure) {
    SysFont font("DejaVu Sans", 14, false, false, false);
    MemoryImage canvas;
    canvas.Create(400, 60);
    Graphics g(&canvas);
    g.SetColor(Color(255, 0, 0));
    for (const std::u16string& text :
         {std::u16string(u"Sun Vale, 1234!"), std::u16string(u"\u041F\u0440\u0438\u0432\u0435\u0442, \u0401\u0436")}) {
        canvas.Clear();
        // This draw has to come first: it builds the atlas font that the next call dereferences.
        // The text is then drawn a second time on the same spot, to learn the advance width.
        font.DrawString(&g, 10, 30, text, g.GetColor(), g.mClipRect);
        int32_t drawn = 0;
        font.GetImageFont()->DrawStringEx(&g, 10, 30, text, g.GetColor(), g.mClipRect, nullptr, &drawn);
        EXPECT_EQ(drawn, font.StringWidth(text));
        // Ink lies between the pen's start and its end, above and below the baseline.
        const uint32_t* bits = canvas.GetBits();
        // The bounds start inside out. If no pixel passes the threshold, right - left is -401 and
        // the width check below fails instead of passing by accident.
        int32_t left = 400, right = -1, top = 60, bottom = -1;
        for (int32_t y = 0; y < 60; ++y) {
            for (int32_t x = 0; x < 400; ++x) {
                // The top byte is alpha; faint antialiased edge pixels are left out, so they
                // neither widen the bounds nor upset the colour checks.
                if ((bits[y * 400 + x] >> 24) > 128) {
                    EXPECT_EQ(bits[y * 400 + x] & 0xFFFF, 0u);
                    EXPECT_GT(bits[y * 400 + x] >> 16 & 0xFF, 240u);
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GE(left, 10);
        EXPECT_LE(right, 10 + drawn);
        EXPECT_GT(right - left, drawn / 2);
        // The y given to the draw is the baseline, so the line box starts one ascent above 30 and
        // reaches down by the font height.
        EXPECT_GE(top, 30 - font.GetAscent());
        EXPECT_LE(bottom, 30 - font.GetAscent() + font.GetHeight());
    }
}

TEST(SysFont, TwoThreadsDrawingFirstBuildOneAtlas) {
    // The loading thread draws too: the first draws race to build the atlas and share the pool.
    SysFont font("DejaVu Sans", 12, false, false, false);
    MemoryImage a, b;
    a.Create(200, 30);
    b.Create(200, 30);
    Graphics ga(&a), gb(&b);
    const std::u16string text = u"Threads \u0416";
    // Each thread brings its own image and context; the font and the text are the objects shared
    // through the reference capture.
    auto draw = [&](Graphics& g) {
        for (int i = 0; i < 20; ++i) font.DrawString(&g, 2, 20, text, Color::White, g.mClipRect);
    };
    std::thread first([&] { draw(ga); });
    std::thread second([&] { draw(gb); });
    // Both threads use locals of this test by reference, so they must have ended before the pixels
    // are read or the locals go out of scope.
    first.join();
    second.join();
    ASSERT_NE(font.GetImageFont(), nullptr);
    // 200 * 30 = 6000 pixels. Both threads blend the same text 20 times, so equal canvases mean
    // that neither drew from a half-built atlas.
    EXPECT_EQ(std::vector<uint32_t>(a.GetBits(), a.GetBits() + 6000),
              std::vector<uint32_t>(b.GetBits(), b.GetBits() + 6000));
}
