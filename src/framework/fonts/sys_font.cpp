// A font made from an operating-system typeface: measured by the system, drawn from a glyph atlas.
#include "framework/fonts/sys_font.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "framework/fonts/image_font.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "platform/font/system_font.h"

namespace Brio {

namespace {

constexpr char16_t kFirstRunStart = 0x1F;
// 0x100 - 0x1F is 225 cells, so the second run begins at cell 225 of the atlas.
constexpr int32_t kFirstRunCount = 0x100 - 0x1F;
constexpr char16_t kSecondRunStart = 0x400;
constexpr int32_t kSecondRunCount = 256;

// Building an atlas is serialised, so a font drawn from two threads builds it once.
std::mutex& AtlasLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

}  // namespace

SysFont::SysFont(ImageHost* app, const std::string& faceName, int32_t pointSize, int32_t /*charset*/, bool bold,
                 bool italic, bool underline)
    : mApp(app) {
    // Without an application there is no screen resolution to ask for, and 96 dots per inch is
    // assumed.
    const int32_t dpi = app ? app->GetLogicalDpi() : 96;
    Open(faceName, platform::font::PixelHeight(pointSize, dpi), bold, italic, underline);
}

SysFont::SysFont(const std::string& faceName, int32_t pointSize, bool bold, bool italic, bool underline)
    : mApp(ImageHost::GetProcessHost()) {
    Open(faceName, platform::font::PixelHeight(pointSize, 96), bold, italic, underline);
}

SysFont::SysFont(const SysFont& other) : Font(other), mApp(other.mApp) {
    if (other.mHFont) mHFont = platform::font::SystemFont::Create(other.mHFont->Description());
}

SysFont::~SysFont() {
    // The image font borrows the atlas by plain pointer, so it is destroyed first.
    mDrawFont.reset();
    mAtlas.reset();
}

void SysFont::Open(const std::string& faceName, int32_t pixelHeight, bool bold, bool italic, bool underline) {
    platform::font::FontDescription description;
    description.face = faceName;
    description.pixelHeight = pixelHeight;
    description.bold = bold;
    description.italic = italic;
    description.underline = underline;
    mHFont = platform::font::SystemFont::Create(description);
    // On failure the metrics stay as they were and mHFont stays null, which StringWidth and
    // BuildGlyphAtlas both check.
    if (!mHFont) return;
    mHeight = mHFont->Height();
    mAscent = mHFont->Ascent();
}

Font* SysFont::Duplicate() { return new SysFont(*this); }

int32_t SysFont::StringWidth(const std::u16string& text) {
    if (text.empty() || !mHFont) return 0;
    return mHFont->TextWidth(text);
}

void SysFont::DrawString(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                         const Rect& clip) {
    {
        // The lock covers the build alone; drawing is serialised by the image font's own pool
        // lock. When no typeface is open the build gives null, nothing is drawn, and the next draw
        // tries again.
        std::lock_guard<std::mutex> hold(AtlasLock());
        if (!mDrawFont) mDrawFont.reset(BuildGlyphAtlas());
    }
    if (mDrawFont) mDrawFont->DrawString(g, x, y, text, color, clip);
}

// The caller owns the returned font, but the font draws from mAtlas, so it must not outlive that
// image or be used after another call replaces it.
ImageFont* SysFont::BuildGlyphAtlas() {
    if (!mHFont) return nullptr;
    // The width of W sets the cell size, and the minimum of 1 keeps the atlas from having an empty
    // side.
    const int32_t w = std::max(1, CharWidth(u'W'));
    const int32_t h = std::max(1, mHeight);
    const int32_t cell = 2 * w;
    // Room for the 225 + 256 = 481 cells of 2 * w, which take 962 * w. With w 10 and h 16 a cell
    // is 20 by 32 and the atlas 10280 by 32.
    const int32_t width = 1028 * w;
    const int32_t height = 2 * h;

    std::vector<uint8_t> coverage(size_t(width) * size_t(height), 0);
    // Glyphs start a quarter of a cell in and half a line down, leaving a margin for parts that
    // reach outside their box. The lambda advances this same x through both runs, so they lie end
    // to end, in the order that the records below rely on.
    int32_t x = cell / 4;
    const auto render = [&](char16_t start, int32_t count) {
        for (int32_t k = 0; k < count; ++k, x += cell) {
            mHFont->RenderChar(char16_t(start + k), x, h / 2, coverage.data(), width, height, width);
        }
    };
    render(kFirstRunStart, kFirstRunCount);
    render(kSecondRunStart, kSecondRunCount);

    mAtlas.reset(new MemoryImage(mApp));
    mAtlas->Create(width, height);
    uint32_t* bits = mAtlas->GetBits();
    // Coverage becomes the alpha of a white pixel: 0x80 gives 0x80FFFFFF.
    for (size_t i = 0; i < coverage.size(); ++i) bits[i] = 0x00FFFFFFu | uint32_t(coverage[i]) << 24;
    mAtlas->MarkBitsChanged();

    auto* font = new ImageFont(mAtlas.get());
    FontLayer& layer = font->mFontData->mFontLayerList.front();
    // Replaces the ascent the constructor took from the image, which is twice the line height
    // here; must happen before Prepare reads it.
    layer.mAscent = mAscent;
    layer.mHeight = mHeight;
    // Each record covers only the inked part of its cell, with the offset moved by as much, so a
    // glyph draws the same pixels as its whole cell would while blending far fewer.
    const auto records = [&](char16_t start, int32_t count, int32_t firstCell) {
        for (int32_t k = 0; k < count; ++k) {
            const char16_t c = char16_t(start + k);
            const int32_t cellX = (firstCell + k) * cell;
            // The bounds start inside out, so the first inked pixel sets all four, and right still
            // at -1 means the cell is blank.
            int32_t left = cell, right = -1, top = height, bottom = -1;
            for (int32_t y = 0; y < height; ++y) {
                const uint8_t* row = coverage.data() + size_t(y) * size_t(width) + size_t(cellX);
                for (int32_t i = 0; i < cell; ++i) {
                    if (!row[i]) continue;
                    left = std::min(left, i);
                    right = std::max(right, i);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            CharData* record = layer.GetCharData(c);
            if (right < 0) {
                record->mImageRect = Rect(cellX, 0, 0, 0);
                record->mOffset = Point(-(cell / 4), -(h / 2));
            } else {
                record->mImageRect = Rect(cellX + left, top, right - left + 1, bottom - top + 1);
                // Subtracts the margin used when rendering: with a cell of 20 and h 16, ink
                // starting at column 7, row 10 gets the offset (2, 2).
                record->mOffset = Point(left - cell / 4, top - h / 2);
            }
            // The advance comes from the typeface, not from the ink, so blank characters still
            // move the pen.
            record->mWidth = mHFont->CharWidth(c);
        }
    };
    records(kFirstRunStart, kFirstRunCount, 0);
    records(kSecondRunStart, kSecondRunCount, kFirstRunCount);
    // Must follow the records, because it copies their rectangles; setting the flag then spares
    // the first draw a second build.
    font->Prepare();
    font->mPrepared = true;
    return font;
}

}  // namespace Brio
