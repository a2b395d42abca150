// Image fonts from descriptors and widths files: loading, errors, measuring and ordered drawing.
#include <gtest/gtest.h>

#include <memory>

#include "../graphics/recording_image.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "support/scratch_folder.h"

using namespace Brio;
using Brio::test::Call;
using Brio::test::RecordingImage;

namespace {

// Keeps the error boxes it is asked to show.
class RecordingHost : public ImageHost {
public:
    // Messages accumulate until a test clears them, which lets tests check both their number and
    // their exact text.
    void ShowFatalErrorNarrow(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// A strip of opaque white glyph cells of the given widths, height 10.
std::string WriteStrip(const sunvale_test::ScratchFolder& folder, const std::string& name, int32_t width,
                       int32_t height = 10) {
    ImageLib::Image image;
    EXPECT_TRUE(image.Allocate(width, height));
    // Solid white makes the tint show directly in drawn pixels, and full alpha makes every glyph
    // column detectable when a canvas is read back.
    std::fill(image.mBits, image.mBits + width * height, 0xFFFFFFFFu);
    const std::string path = folder.at(name);
    EXPECT_TRUE(ImageLib::WritePngImage(path, &image));
    return path;
}

// The rectangles are 4, 5 and 6 wide and together fill the 15-pixel strip, starting at 0, 4 and 9.
// The advance widths are one larger each, so a mix-up of the two would be noticed. Shadow is
// created after Main has been set up and then given just its differences: offset, order and
// colour.
constexpr const char* kTwoLayers = R"(# A fill layer and its shadow.
Define Chars ("A", "B", "C");
CreateHorzSpanRectList Rects (0, 0, 0, 10) (4, 5, 6);
SetDefaultPointSize 10;
SetCharMap ("a", "b") ("A", "B");
CreateLayer Main;
LayerSetImage Main "glyphs.png";
LayerSetImageMap Main Chars Rects;
LayerSetCharWidths Main Chars (5, 6, 7);
LayerSetAscent Main 8;
LayerSetKerningPairs Main ("AB", "BC") (-1, 200);
CreateLayerFrom Shadow Main;
LayerSetOffset Shadow (1, 1);
LayerSetBaseOrder Shadow -1;
LayerSetColorMult Shadow (0, 0, 0, 0.5);
)";

class ImageFontTest : public ::testing::Test {
protected:
    std::unique_ptr<ImageFont> Load(const std::string& descriptor) {
        // The image must exist before the font is constructed, because the constructor already
        // runs the descriptor that names it.
        WriteStrip(folder, "glyphs.png", 15);
        // The path is kept in the fixture because error messages quote it and one test loads the
        // same file again.
        path = folder.put("font.txt", descriptor);
        return std::make_unique<ImageFont>(&host, path);
    }
    sunvale_test::ScratchFolder folder;
    RecordingHost host;
    std::string path;
};

}  // namespace

TEST_F(ImageFontTest, TwoLayersWithKerningAndACharacterMapLoad) {
    auto font = Load(kTwoLayers);
    ASSERT_TRUE(font->mFontData->mInitialized) << (host.errors.empty() ? "" : host.errors[0]);
    EXPECT_EQ(font->GetPointSize(), 10);
    EXPECT_EQ(font->mActiveLayers.size(), 2u);
    EXPECT_EQ(font->GetAscent(), 8);
    EXPECT_EQ(font->GetHeight(), 10);

    // A then B kerned by -1; the map turns "a" into "A".
    EXPECT_EQ(font->StringWidth(u"AB"), 5 + 6 - 1);
    EXPECT_EQ(font->StringWidth(u"ab"), 5 + 6 - 1);
    EXPECT_EQ(font->StringWidth(std::string("ab")), 5 + 6 - 1);
    // The second argument is the preceding character: B's width 6 with the pair A, B at -1 gives
    // 5.
    EXPECT_EQ(font->CharWidthKern(u'B', u'A'), 5);
    // 200 is stored as a signed byte.
    const FontLayer& main = *font->mFontData->mFontLayerMap.at(u"MAIN");
    // As a signed byte, 200 becomes 200 - 256 = -56.
    EXPECT_EQ(main.Record(u'B')->mKerningOffsets.at(u'C'), -56);
    EXPECT_EQ(main.Record(u'C')->mImageRect, Rect(9, 0, 6, 10));
    EXPECT_EQ(main.mDefaultHeight, 10);

    // Both layers show the one image, loaded once.
    EXPECT_EQ(font->mFontData->mImageMap.size(), 1u);
    EXPECT_EQ(font->mFontData->mFontLayerMap.at(u"SHADOW")->mImage.GetImage(), main.mImage.GetImage());

    // Loading the data again is refused.
    EXPECT_FALSE(font->mFontData->Load(&host, path));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(ImageFontTest, ShadowGlyphsAreAllDrawnBeforeFillGlyphs) {
    auto font = Load(kTwoLayers);
    RecordingImage target(100, 40);
    Graphics g(&target);
    int32_t width = 0;
    std::vector<Rect> rects;
    font->DrawStringEx(&g, 10, 20, u"ABA", Color(255, 255, 255, 200), g.mClipRect, &rects, &width);
    // Three glyphs in two layers. The calls arrive sorted by layer order, so the first three
    // belong to the shadow with base order -1 and the last three to the fill.
    ASSERT_EQ(target.calls.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The multiplier 0.5 is held as 127, and scaling it by the text's alpha gives 127 * 200 /
        // 255 = 99.
        EXPECT_EQ(target.calls[i].color, Color(0, 0, 0, 127 * 200 / 255));
        EXPECT_EQ(target.calls[i + 3].color, Color(255, 255, 255, 200));
        EXPECT_EQ(target.calls[i].x, target.calls[i + 3].x + 1);
        EXPECT_EQ(target.calls[i].y, target.calls[i + 3].y + 1);
    }
    // A at 10, B after A's 5 less the kerning 1, A after B's 6.
    EXPECT_EQ(target.calls[3].x, 10);
    EXPECT_EQ(target.calls[3].y, 20 - 8);
    EXPECT_EQ(target.calls[4].x, 14);
    // 14 + 6 = 20, as no kerning pair is defined for B followed by A.
    EXPECT_EQ(target.calls[5].x, 20);
    EXPECT_EQ(width, font->StringWidth(u"ABA"));
    EXPECT_EQ(rects.size(), 6u);
    // The context's colour and colorize setting are left as they were.
    EXPECT_EQ(g.GetColor(), Color());
    EXPECT_FALSE(g.GetColorizeImages());
}

TEST_F(ImageFontTest, ScaledPointSizeDrawsAsWideAsItMeasures) {
    auto font = Load(R"(CreateLayer Main;
LayerSetImage Main "glyphs.png";
LayerSetImageMap Main ("A", "B", "C") ((0, 0, 4, 10), (4, 0, 5, 10), (9, 0, 6, 10));
LayerSetCharWidths Main ("A", "B", "C") (4, 5, 6);
LayerSetPointSize Main 10;
LayerSetAscent Main 10;
)");
    ASSERT_TRUE(font->mFontData->mInitialized);
    font->SetPointSize(15);
    const std::u16string text = u"ABCCBA";
    const int32_t measured = font->StringWidth(text);
    // At one and a half times the layer's size the widths 4, 5 and 6 become 6, 7 and 9. The 7.5 is
    // truncated per glyph, so the total is 44 where scaling the sum would give 45.
    EXPECT_EQ(measured, 2 * (6 + 7 + 9));

    MemoryImage canvas;
    canvas.Create(100, 30);
    Graphics g(&canvas);
    int32_t drawn = 0;
    font->DrawStringEx(&g, 3, 20, text, Color::White, g.mClipRect, nullptr, &drawn);
    EXPECT_EQ(drawn, measured);
    // Read back: the covered columns run from 3 to 3 + measured.
    const uint32_t* bits = canvas.GetBits();
    int32_t left = -1, right = -1;
    for (int32_t x = 0; x < 100; ++x) {
        // Row 10 certainly crosses the glyphs: with the baseline at 20 and a scaled ascent of 15,
        // they cover rows 5 to 19.
        if (bits[10 * 100 + x] >> 24) {
            if (left < 0) left = x;
            right = x;
        }
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right + 1 - left, measured);
    EXPECT_EQ(font->GetAscent(), 15);

    // Back at the layer's own size, the layer image is used as it is.
    font->SetPointSize(10);
    EXPECT_EQ(font->StringWidth(text), 2 * (4 + 5 + 6));
    // At the native size the active layer borrows the layer's image, so it must not claim
    // ownership of it.
    EXPECT_FALSE(font->mActiveLayers.front().mOwnsImage);
}

TEST_F(ImageFontTest, BadDescriptorsReportTheLineAndDrawNothing) {
    const std::string prelude = "CreateLayer Main;\nLayerSetImage Main \"glyphs.png\";\n";
    struct Case {
        std::string line;
        const char* message;
    };
    // Each line breaks one rule. The image rectangle, for example, ends at 10 + 6 = 16 on a strip
    // 15 wide, and "BC" fails because a list of characters accepts single ones.
    const Case cases[] = {
        {"Frobnicate 1", "Unknown Command"},
        {"SetDefaultPointSize abc", "Invalid Paramater Type"},
        {"SetDefaultPointSize 1 2", "Invalid Number of Parameters"},
        {"LayerSetAscent Nope 3", "Undefined Layer"},
        {"LayerSetImage Main \"missing.png\"", "Failed to Load Image"},
        {"LayerSetCharWidths Main (\"A\", \"B\") (1)", "List Size Mismatch"},
        {"LayerSetCharWidths Main (\"A\", \"BC\") (1, 2)", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main 2", "Invalid Paramater Type"},
        {"LayerSetImageMap Main (\"A\") ((10, 0, 6, 10))", "Image rectangle out of bounds"},
        {"SetCharMap (\"a\", \"b\") (\"A\")", "List Size Mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The host is shared by all cases, so old messages must go before the count of one is
        // checked.
        host.errors.clear();
        // The trailing ascent command serves as a marker: if it ran, the ascent would be 1 and not
        // 0.
        auto font = Load(prelude + c.line + ";\nLayerSetAscent Main 1;\n");
        EXPECT_FALSE(font->mFontData->mInitialized);
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors[0],
                  "Font Descriptor Error in " + path + "\r\n" + c.message + " on Line 3:\r\n\r\n" + c.line);
        // The command stopped the load: the line after it did not run, and nothing draws.
        EXPECT_EQ(font->mFontData->mFontLayerMap.at(u"MAIN")->mAscent, 0);
        RecordingImage target(50, 50);
        Graphics g(&target);
        // Starting from -1 shows that the call itself wrote the zero, even though nothing was
        // drawn.
        int32_t width = -1;
        font->DrawStringEx(&g, 0, 10, u"AB", Color::White, g.mClipRect, nullptr, &width);
        EXPECT_EQ(width, 0);
        EXPECT_TRUE(target.calls.empty());
        EXPECT_EQ(font->StringWidth(u"AB"), 0);
    }
}

TEST_F(ImageFontTest, ItemsAreCheckedBeforeAnyIsApplied) {
    auto font = Load(R"(CreateLayer Main;
LayerSetCharWidths Main ("A") (4);
LayerSetCharWidths Main ("A", "BC") (9, 9);
)");
    EXPECT_FALSE(font->mFontData->mInitialized);
    // The valid "A" stands before the bad "BC" in the failing list, so a width of 9 would mean
    // that items were applied while still being checked.
    EXPECT_EQ(font->mFontData->mFontLayerMap.at(u"MAIN")->Record(u'A')->mWidth, 4);
}

TEST_F(ImageFontTest, KerningPairsOnAPageWithoutRecordsAreKept) {
    // A UTF-16 descriptor, so a pair can start on page 4.
    const std::u16string text = u"CreateLayer Main;\nLayerSetKerningPairs Main (\"\u0416A\", \"AB\") (3, 2);\n";
    // FF FE marks little-endian UTF-16, so the loop writes the low byte of each unit first.
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    auto font = Load(bytes);
    ASSERT_TRUE(font->mFontData->mInitialized);
    const FontLayer& main = *font->mFontData->mFontLayerMap.at(u"MAIN");
    // A pair is stored under its first character. U+0416 has high byte 4 while A and B have 0, so
    // the two pairs need records on different pages.
    EXPECT_EQ(main.Record(u'\u0416')->mKerningOffsets.at(u'A'), 3);
    EXPECT_EQ(main.Record(u'A')->mKerningOffsets.at(u'B'), 2);
}

TEST_F(ImageFontTest, WidthsFileFontsLayGlyphsSideBySide) {
    // The strip is 12 wide, the sum of the two glyph widths 5 and 7 in the widths file.
    WriteStrip(folder, "strip.png", 12, 9);
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(folder.at("strip.png"), false));
    MemoryImage strip;
    strip.SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);

    // The leading numbers are the width of a space and the ascent; after them, each line gives a
    // character and its width, and the rectangles follow from adding up those widths.
    ImageFont font(&strip, folder.put("widths.txt", "6 7\na 5\nb 7\n"));
    ASSERT_TRUE(font.mFontData->mInitialized);
    const FontLayer& layer = font.mFontData->mFontLayerList.front();
    EXPECT_EQ(layer.Record('a')->mImageRect, Rect(0, 0, 5, 9));
    EXPECT_EQ(layer.Record('b')->mImageRect, Rect(5, 0, 7, 9));
    EXPECT_EQ(layer.Record(' ')->mWidth, 6);
    EXPECT_EQ(layer.mAscent, 7);
    // Only lower-case glyphs are defined, yet capitals measure the same: A as 5 and B as 7, then 6
    // for the space and 5 for a.
    EXPECT_EQ(font.StringWidth(u"AB a"), 5 + 7 + 6 + 5);

    // A widths file without its two leading numbers is reported and draws nothing.
    RecordingHost recorder;
    ImageHost* previous = ImageHost::GetProcessHost();
    // This constructor takes no host, so its errors go to the process-wide one. The earlier host
    // is restored right after construction and before any assertion, so a failing ASSERT can't
    // leave a pointer to the local recorder behind.
    ImageHost::SetProcessHost(&recorder);
    const std::string shortPath = folder.put("short.txt", "6");
    ImageFont broken(&strip, shortPath);
    ImageHost::SetProcessHost(previous);
    EXPECT_FALSE(broken.mFontData->mInitialized);
    ASSERT_EQ(recorder.errors.size(), 1u);
    // Searching backwards from position 0 tests for a prefix; the rest of the message is left
    // open.
    EXPECT_EQ(recorder.errors[0].rfind("Font Descriptor Error in " + shortPath + "\r\n", 0), 0u);
    EXPECT_EQ(broken.StringWidth(u"ab"), 0);
}

TEST_F(ImageFontTest, TagsPickLayersAndCopiesShareTheData) {
    auto font = Load(R"(CreateLayer Main;
LayerSetImage Main "glyphs.png";
LayerSetImageMap Main ("A") ((0, 0, 4, 10));
LayerSetCharWidths Main ("A") (4);
CreateLayerFrom Bold Main;
LayerSetCharWidths Bold ("A") (9);
LayerRequireTags Bold ("bold");
LayerExcludeTags Main ("bold");
)");
    EXPECT_EQ(font->CharWidth(u'A'), 4);
    // Main excludes the tag that Bold requires, so one of the two is active at a time. Tags ignore
    // case, and AddTag returns false when the tag is already present.
    EXPECT_TRUE(font->AddTag("Bold"));
    EXPECT_FALSE(font->AddTag("BOLD"));
    EXPECT_TRUE(font->HasTag("bold"));
    EXPECT_EQ(font->CharWidth(u'A'), 9);

    std::unique_ptr<Font> copy(font->Duplicate());
    // The copy shares the font data by reference count but has its own tags: removing the tag from
    // the original doesn't change it, and the data outlives the original.
    EXPECT_EQ(font->mFontData->mRefCount, 2);
    EXPECT_EQ(copy->CharWidth(u'A'), 9);
    EXPECT_TRUE(font->RemoveTag("bold"));
    EXPECT_EQ(font->CharWidth(u'A'), 4);
    font.reset();
    EXPECT_EQ(copy->CharWidth(u'A'), 9);
}

TEST_F(ImageFontTest, CyrillicFindsItsGlyphFromNarrowAndWideText) {
    // The descriptor is windows-1251 bytes: "\xC6" is Zhe, whose wide form is U+0416.
    auto font = Load(
        "CreateLayer Main;\nLayerSetImage Main \"glyphs.png\";\n"
        "LayerSetImageMap Main (\"\xC6\", \"A\") ((0, 0, 7, 10), (7, 0, 4, 10));\n"
        "LayerSetCharWidths Main (\"\xC6\", \"A\") (7, 4);\n"
        "LayerSetKerningPairs Main (\"\xC6"
        "A\") (-2);\n");
    ASSERT_TRUE(font->mFontData->mInitialized);
    // The literal is split because a hex escape takes all hex digits that follow; written
    // together, the A would become part of the escape.
    EXPECT_EQ(font->StringWidth(std::string("\xC6"
                                            "A")),
              7 + 4 - 2);
    EXPECT_EQ(font->StringWidth(u"\u0416A"), 7 + 4 - 2);

    RecordingImage target(50, 20);
    Graphics g(&target);
    font->DrawStringEx(&g, 0, 10, u"\u0416", Color::White, g.mClipRect, nullptr, nullptr);
    font->DrawStringEx(&g, 0, 10, std::string("\xC6"), Color::White, g.mClipRect, nullptr, nullptr);
    ASSERT_EQ(target.calls.size(), 2u);
    // Both strings must reach the same glyph rectangle, the wide one by its code unit and the
    // narrow one through its windows-1251 byte.
    EXPECT_EQ(target.calls[0].source, Rect(0, 0, 7, 10));
    EXPECT_EQ(target.calls[1].source, Rect(0, 0, 7, 10));
}
