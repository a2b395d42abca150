// Bitmap fonts: active layers chosen by point size, scale and tags; kerned measuring; ordered drawing.
#include "framework/fonts/image_font.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/services/text_utils.h"

namespace Brio {

namespace {

// One glyph of one layer waiting to be drawn, chained to the next of the same order.
struct GlyphCommand {
    Image* image;
    int32_t x;
    int32_t y;
    Rect source;
    int32_t drawMode;
    Color color;
    // Index into GlyphPool::commands rather than a pointer; -1 ends the chain.
    int32_t next;
};

// Glyphs handed to the drawing context at a time.
constexpr size_t kGlyphBatch = 64;

// Shared by every image font; the lock serialises string drawing (the loading thread draws too)
// and the preparation of active layers. Never destroyed, so a late draw at exit finds it intact.
struct GlyphPool {
    // Recursive because DrawStringEx holds it while DrawCodes takes it again, and PrepareIfNeeded
    // may take it once more beneath that.
    std::recursive_mutex lock;
    GlyphCommand commands[ImageFont::kGlyphPoolSize];
    // Chains per draw order, -1 when empty; only the orders in `used` are non-empty.
    int32_t first[256];
    // The tail of each chain, so that a glyph is appended without walking it and glyphs of equal
    // order keep the order of the text.
    int32_t last[256];
    // An order enters this list only when its chain gets its first glyph, so it appears once per
    // string and 256 entries are enough.
    uint8_t used[256];
    int32_t usedCount = 0;
    // The string being drawn, after the character map (kept to spare an allocation per draw).
    std::u16string codes;
    // The glyphs handed to the drawing context at a time.
    ImagePlacement batch[kGlyphBatch];

    // Index 0 is a real command, so empty chains need -1 here and not the zero of plain
    // initialisation.
    GlyphPool() {
        std::fill(std::begin(first), std::end(first), -1);
        std::fill(std::begin(last), std::end(last), -1);
    }
    // Resets only the chains that the last string touched. The commands themselves stay as they
    // are, since nothing reaches them once the chain heads are gone.
    void Clear() {
        for (int32_t i = 0; i < usedCount; ++i) first[used[i]] = last[used[i]] = -1;
        usedCount = 0;
    }
};

GlyphPool& Pool() {
    static GlyphPool* pool = new GlyphPool;
    return *pool;
}

bool Contains(const std::vector<std::u16string>& list, const std::u16string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Widens byte by byte without sign extension: going through uint8_t turns byte 0xE0 into 0x00E0,
// where a signed char would give 0xFFE0. Upper-casing here is what lets the other tag methods
// compare with plain equality.
std::u16string UpperTag(const std::string& tag) {
    std::u16string wide;
    for (const char c : tag) wide.push_back(char16_t(uint8_t(c)));
    return ToUpperWide(wide);
}

// The ratio by which a layer is drawn at the font's size.
double LayerRatio(const FontLayer& layer, int32_t pointSize, double scale) {
    // A layer with point size 0 has no size of its own and follows the scale alone. A layer made
    // at 20 points, in a font of 30 points at scale 0.5, is drawn at 0.5 * 30 / 20 = 0.75.
    return layer.mPointSize != 0 ? scale * (double(pointSize) / layer.mPointSize) : scale;
}

}  // namespace

// ----- ActiveFontLayer

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseFontLayer(other.mBaseFontLayer), mScaledImage(other.mScaledImage), mOwnsImage(other.mOwnsImage) {
    // The initialiser list copied the pointer only. An owned image must be duplicated, or both
    // destructors would delete the same one. An image that is not a MemoryImage leaves a null
    // pointer, which is harmless to delete and is skipped when drawing.
    if (mOwnsImage) {
        auto* memory = dynamic_cast<MemoryImage*>(other.mScaledImage);
        mScaledImage = memory ? new MemoryImage(*memory) : nullptr;
    }
    for (int page = 0; page < FontLayer::kPageCount; ++page) {
        if (!other.mScaledCharImageRects[page]) continue;
        mScaledCharImageRects[page].reset(new Rect[256]);
        std::copy(other.mScaledCharImageRects[page].get(), other.mScaledCharImageRects[page].get() + 256,
                  mScaledCharImageRects[page].get());
    }
}

ActiveFontLayer::~ActiveFontLayer() {
    if (mOwnsImage) delete mScaledImage;
}

// ----- ImageFont

ImageFont::ImageFont(ImageHost* app, const std::string& descriptorPath) : mFontData(new FontData) {
    // This font holds the first reference. Copies share the same data and add to the count, and
    // the last font destroyed deletes it.
    mFontData->mRefCount = 1;
    mFontData->Load(app, descriptorPath);
    // Read after Load, so that a default size set by the loaded data counts, and before Prepare,
    // which picks the layers by this size.
    mPointSize = mFontData->mDefaultPointSize;
    // Inside a constructor this call reaches ImageFont::Prepare even when a derived class
    // overrides it.
    Prepare();
    mPrepared = true;
}

// Leaves the font unprepared, so its single layer can still be given glyph records and metrics, as
// SysFont::BuildGlyphAtlas does, before Prepare copies them into an active layer.
ImageFont::ImageFont(Image* image) : mFontData(new FontData) {
    mFontData->mRefCount = 1;
    mFontData->mInitialized = true;
    mPointSize = mFontData->mDefaultPointSize;
    FontLayer& layer = mFontData->mFontLayerList.emplace_back(mFontData);
    mFontData->mFontLayerMap[u""] = &layer;
    layer.mImage = image;
    layer.mAscent = image ? image->mHeight : 0;
    layer.mDefaultHeight = layer.mAscent;
}

ImageFont::ImageFont(Image* image, const std::string& widthsPath) : mFontData(new FontData) {
    mFontData->mRefCount = 1;
    LoadWidths(image, widthsPath);
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      mFontData(other.mFontData),
      mPointSize(other.mPointSize),
      mTags(other.mTags),
      mPrepared(other.mPrepared.load()),
      mScale(other.mScale),
      mForceScaledImagesWhite(other.mForceScaledImagesWhite) {
    // The data is shared, not copied, so a change made to a layer through one font reaches its
    // duplicates when they next prepare.
    ++mFontData->mRefCount;
    // An unprepared source has no layers worth copying; the copy then builds its own on first use.
    if (mPrepared) {
        for (const ActiveFontLayer& layer : other.mActiveLayers) mActiveLayers.emplace_back(layer);
    }
}

ImageFont::~ImageFont() {
    // Active layers point into the font data, so they are dropped before the data may be deleted.
    mActiveLayers.clear();
    if (--mFontData->mRefCount == 0) delete mFontData;
}

Font* ImageFont::Duplicate() { return new ImageFont(*this); }

// Expects the space width, the ascent, then pairs of a character and its width. With "5 12 A 7 B
// 6" the space is 5 wide, the ascent is 12, A covers x 0 to 6 and B covers x 7 to 12 of the strip.
// On failure mInitialized stays false, and the font then measures 0 and draws nothing.
void ImageFont::LoadWidths(Image* image, const std::string& widthsPath) {
    FontData& data = *mFontData;
    if (data.mInitialized) return;
    FontLayer& layer = data.mFontLayerList.emplace_back(&data);
    data.mFontLayerMap[u""] = &layer;
    layer.mImage = image;
    const int32_t imageHeight = image ? image->mHeight : 0;
    const int32_t imageWidth = image ? image->mWidth : 0;
    layer.mDefaultHeight = layer.mAscent = imageHeight;

    PakFile* file = PakFileOpen(widthsPath, "rb");
    if (!file) return;
    data.mSourceFile = widthsPath;
    data.mErrorHeader = "Font Descriptor Error in " + widthsPath + "\r\n";
    std::string text;
    char buffer[4096];
    // Stops at the end of the file, on a read error, or once about a megabyte is gathered, which
    // bounds the memory a huge file can take.
    for (int got; (got = PakFileRead(buffer, 1, sizeof buffer, file)) > 0 && text.size() < (1u << 20);) {
        text.append(buffer, size_t(got));
    }
    PakFileClose(file);

    // Formatted reading: white space separates; a pair is one non-blank character and a number.
    size_t pos = 0;
    const auto skipBlanks = [&]() {
        while (pos < text.size() && std::isspace(uint8_t(text[pos]))) ++pos;
    };
    // Answers false without passing the offending text when no digit follows the blanks and
    // optional sign, leaving out untouched.
    const auto readInt = [&](int32_t& out) {
        skipBlanks();
        size_t end = pos;
        if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
        const size_t digits = end;
        int64_t value = 0;
        // The bound on value stops after at most nine significant digits, so the result fits in 32
        // bits. Of "1234567890" it takes 123456789 and leaves the 0 for the next read.
        while (end < text.size() && std::isdigit(uint8_t(text[end])) && value < 100000000) {
            value = value * 10 + (text[end++] - '0');
        }
        if (end == digits) return false;
        out = int32_t(text[pos] == '-' ? -value : value);
        pos = end;
        return true;
    };
    int32_t spaceWidth = 0;
    int32_t ascent = 0;
    if (!readInt(spaceWidth) || !readInt(ascent)) {
        data.ReportFileError("Widths file cut short: the space width and the ascent are missing");
        return;
    }
    // Blanks are skipped between pairs, so the space cannot be listed as one; its width comes from
    // the first number and it gets no image rectangle here.
    layer.GetCharData(u' ')->mWidth = spaceWidth;
    layer.mAscent = ascent;
    int32_t x = 0;
    // Tells a character listed with width 0 from one not listed at all, which the case fallback
    // below depends on.
    bool hasWidth[256] = {};
    for (;;) {
        skipBlanks();
        if (pos >= text.size()) break;
        const uint8_t c = uint8_t(text[pos++]);
        int32_t width = 0;
        // A character with no number after it ends the list without an error; the pairs read so
        // far are kept.
        if (!readInt(width)) break;
        // Added in 64 bits so that a large width cannot wrap round and pass the test. In a strip
        // 100 wide, a width of 6 at x 95 reaches 101 and is refused, while 5 fits exactly.
        if (width < 0 || int64_t(x) + width > imageWidth) {
            data.ReportFileError("Image rectangle out of bounds");
            return;
        }
        // If a character is listed twice, the later pair replaces its record, but the earlier one
        // still takes up its share of the strip.
        CharData* record = layer.GetCharData(c);
        record->mImageRect = Rect(x, 0, width, imageHeight);
        record->mWidth = width;
        hasWidth[c] = true;
        x += width;
    }
    // A letter present in one case only stands in for the other; 32 is the distance between the
    // cases in ASCII. With "a" listed and "A" missing, the map sends A to a. Letters with both
    // cases, or neither, keep their mapping.
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (!hasWidth[c] && hasWidth[c + 32]) data.mCharMap[c] = uint8_t(c + 32);
        if (!hasWidth[c + 32] && hasWidth[c]) data.mCharMap[c + 32] = uint8_t(c);
    }
    // Must come before Prepare, which returns at once while the data is not initialised.
    data.mInitialized = true;
    Prepare();
    mPrepared = true;
}

// Rebuilds layers and metrics from the font data, whatever was there before. It copies glyph
// rectangles and computes metrics at this moment, so later edits to a FontLayer need another call
// to take full effect.
void ImageFont::Prepare() {
    if (!mFontData->mInitialized) return;
    mActiveLayers.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    bool first = true;
    for (FontLayer& layer : mFontData->mFontLayerList) {
        // Both limits are inclusive and a maximum of -1 means none: limits 10 and 20 accept sizes
        // 10 and 20 but refuse 21.
        if (layer.mMinPointSize > mPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
            continue;
        bool wanted = true;
        // A layer needs all its required tags and none of its excluded ones; empty lists pass.
        for (const auto& tag : layer.mRequiredTags) wanted = wanted && Contains(mTags, tag);
        for (const auto& tag : layer.mExcludedTags) wanted = wanted && !Contains(mTags, tag);
        if (!wanted) continue;

        const double ratio = LayerRatio(layer, mPointSize, mScale);
        ActiveFontLayer& active = mActiveLayers.emplace_back();
        active.mBaseFontLayer = &layer;
        Image* source = layer.mImage.GetImage();
        // A scale other than 1 leads here even when the ratio comes out as 1, for example a 12
        // point layer in a 24 point font at scale 0.5.
        if (mScale != 1.0 || (layer.mPointSize != 0 && layer.mPointSize != mPointSize)) {
            // Every glyph scaled once into a strip of its own.
            int32_t x = 0;
            int32_t tallest = 0;
            for (int page = 0; page < FontLayer::kPageCount; ++page) {
                if (!layer.mCharDataPages[page]) continue;
                active.mScaledCharImageRects[page].reset(new Rect[256]);
                for (int i = 0; i < 256; ++i) {
                    const Rect& r = layer.mCharDataPages[page][i].mImageRect;
                    // Sizes are cut to whole pixels: at ratio 0.75 a glyph of 9 by 14 becomes 6 by
                    // 10. The strip packs the results side by side from x 0, and this first pass
                    // must finish before the size of the image is known.
                    const Rect scaled(x, 0, int32_t(ratio * r.mWidth), int32_t(ratio * r.mHeight));
                    active.mScaledCharImageRects[page][i] = scaled;
                    x += std::max(0, scaled.mWidth);
                    tallest = std::max(tallest, scaled.mHeight);
                }
            }
            auto* image = new MemoryImage(mFontData->mApp);
            image->Create(x, tallest);
            if (source && x > 0 && tallest > 0) {
                Graphics g(image);
                // A plain replacement keeps the glyphs' own alpha at their edges.
                g.SetDrawMode(3);
                for (int page = 0; page < FontLayer::kPageCount; ++page) {
                    if (!layer.mCharDataPages[page]) continue;
                    for (int i = 0; i < 256; ++i) {
                        const Rect& dest = active.mScaledCharImageRects[page][i];
                        const Rect& src = layer.mCharDataPages[page][i].mImageRect;
                        if (dest.mWidth > 0 && dest.mHeight > 0 && src.mWidth > 0 && src.mHeight > 0) {
                            g.DrawImage(source, dest, src);
                        }
                    }
                }
            }
            // The OR fills the three colour bytes and leaves the top byte, the alpha, alone:
            // 0x80123456 becomes 0x80FFFFFF.
            if (mForceScaledImagesWhite && x > 0 && tallest > 0) {
                uint32_t* bits = image->GetBits();
                for (size_t i = 0, n = image->PixelCount(); i < n; ++i) bits[i] |= 0x00FFFFFF;
                image->MarkBitsChanged();
            }
            // Comes after the whitening, so that it works on the final pixels.
            if (x > 0 && tallest > 0) image->Palletize();
            active.mScaledImage = image;
            active.mOwnsImage = true;
        } else {
            // The layer's image is borrowed, so mOwnsImage stays false. The rectangles are still
            // copied, which lets DrawCodes read them from the same place in both cases.
            active.mScaledImage = source;
            for (int page = 0; page < FontLayer::kPageCount; ++page) {
                if (!layer.mCharDataPages[page]) continue;
                active.mScaledCharImageRects[page].reset(new Rect[256]);
                for (int i = 0; i < 256; ++i)
                    active.mScaledCharImageRects[page][i] = layer.mCharDataPages[page][i].mImageRect;
            }
        }

        // A height of 0 means that none was set, and the layer's default height stands in.
        const int32_t height = layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight;
        mAscent = std::max(mAscent, int32_t(ratio * layer.mAscent));
        mHeight = std::max(mHeight, int32_t(ratio * height));
        const int32_t padding = int32_t(ratio * layer.mAscentPadding);
        const int32_t spacing = int32_t(ratio * layer.mLineSpacingOffset);
        // The first layer must set both values outright. Starting from 0, paddings of 3 and 5
        // would give 0 instead of 3, and spacings of -2 and -1 would give 0 instead of -1.
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? spacing : std::max(mLineSpacingOffset, spacing);
        first = false;
    }
}

// Checks the flag once without the lock, for speed, and again under it, in case another thread
// prepared the font meanwhile. The flag is set only after Prepare returns, so a thread that sees
// it true finds finished layers.
void ImageFont::PrepareIfNeeded() {
    if (mPrepared) return;
    std::lock_guard<std::recursive_mutex> hold(Pool().lock);
    if (mPrepared) return;
    Prepare();
    mPrepared = true;
}

// Only marks the layers as stale, as SetScale and the tag methods do. Ascent, height and the other
// metrics keep their old values until the next measurement or draw prepares the font.
void ImageFont::SetPointSize(int32_t pointSize) {
    mPointSize = pointSize;
    mPrepared = false;
}

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mPrepared = false;
}

bool ImageFont::AddTag(const std::string& tag) {
    if (HasTag(tag)) return false;
    mTags.push_back(UpperTag(tag));
    mPrepared = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    const auto found = std::find(mTags.begin(), mTags.end(), UpperTag(tag));
    if (found == mTags.end()) return false;
    // Removing one entry is enough, because AddTag refuses a tag the font already has.
    mTags.erase(found);
    mPrepared = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) const { return Contains(mTags, UpperTag(tag)); }

std::string ImageFont::GetDefine(const std::string& name) {
    std::u16string wide;
    for (const char c : name) wide.push_back(char16_t(uint8_t(c)));
    const DataElement* define = mFontData->Dereference(wide);
    return define ? WideToNarrow(DataElementToString(define)) : std::string();
}

// Layers are drawn over one another, so the widest decides the result. Starting from 0 means that
// strong negative kerning cannot give a negative width. Expects active layers to be prepared and
// both codes already mapped.
int32_t ImageFont::CodeWidthKern(char16_t c, char16_t prev) {
    int32_t best = 0;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const FontLayer& layer = *active.mBaseFontLayer;
        const int32_t code = layer.Resolve(c);
        if (code < 0) continue;
        const double q = LayerRatio(layer, mPointSize, mScale);
        // Width and kerning are cut to whole pixels separately, as DrawCodes does. At ratio 1.5 a
        // width of 7 and a kerning plus spacing of 1 give 10 + 1 = 11, where one multiplication
        // would give 12.
        int32_t width = int32_t(layer.Record(code)->mWidth * q);
        if (prev != 0) {
            const int32_t prevCode = layer.Resolve(prev);
            // A previous character that this layer lacks brings no kerning, but the layer's
            // spacing is still added.
            const int32_t k = prevCode < 0 ? 0 : FontLayer::Kerning(layer.Record(prevCode), c);
            width += int32_t((k + layer.mSpacing) * q);
        }
        best = std::max(best, width);
    }
    return best;
}

int32_t ImageFont::CharWidthKern(char16_t c, char16_t prev) {
    PrepareIfNeeded();
    // The test for 0 comes before mapping, because 0 stands for "no previous character" and must
    // not go through the map.
    return CodeWidthKern(MapWide(c), prev != 0 ? MapWide(prev) : 0);
}

int32_t ImageFont::CharWidth(char16_t c) { return CharWidthKern(c, 0); }

int32_t ImageFont::StringWidth(const std::u16string& text) {
    PrepareIfNeeded();
    int32_t width = 0;
    char16_t prev = 0;
    for (const char16_t c : text) {
        const char16_t code = MapWide(c);
        width += CodeWidthKern(code, prev);
        prev = code;
    }
    return width;
}

int32_t ImageFont::CharWidthKern(char c, char prev) {
    PrepareIfNeeded();
    return CodeWidthKern(MapNarrow(c), prev != 0 ? MapNarrow(prev) : 0);
}

int32_t ImageFont::CharWidth(char c) { return CharWidthKern(c, 0); }

int32_t ImageFont::StringWidth(const std::string& text) {
    PrepareIfNeeded();
    int32_t width = 0;
    char16_t prev = 0;
    for (const char c : text) {
        const char16_t code = MapNarrow(c);
        width += CodeWidthKern(code, prev);
        prev = code;
    }
    return width;
}

void ImageFont::DrawString(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                           const Rect& clip) {
    DrawStringEx(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawString(Graphics* g, int32_t x, int32_t y, const std::string& text, const Color& color,
                           const Rect& clip) {
    DrawStringEx(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                             const Rect& /*clip*/, std::vector<Rect>* rects, int32_t* width) {
    GlyphPool& pool = Pool();
    // Taken before pool.codes is filled and held until DrawCodes returns, since that string is
    // shared and another thread's draw would overwrite it.
    std::lock_guard<std::recursive_mutex> hold(pool.lock);
    pool.codes.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) pool.codes[i] = MapWide(text[i]);
    DrawCodes(g, x, y, pool.codes, color, rects, width);
}

void ImageFont::DrawStringEx(Graphics* g, int32_t x, int32_t y, const std::string& text, const Color& color,
                             const Rect& /*clip*/, std::vector<Rect>* rects, int32_t* width) {
    GlyphPool& pool = Pool();
    std::lock_guard<std::recursive_mutex> hold(pool.lock);
    pool.codes.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) pool.codes[i] = MapNarrow(text[i]);
    DrawCodes(g, x, y, pool.codes, color, rects, width);
}

void ImageFont::DrawCodes(Graphics* g, int32_t x, int32_t y, const std::u16string& codes, const Color& color,
                          std::vector<Rect>* rects, int32_t* width) {
    GlyphPool& pool = Pool();
    std::lock_guard<std::recursive_mutex> hold(pool.lock);
    const std::u16string& noColor = mFontData->NoColorChars();
    pool.Clear();
    if (rects) rects->clear();
    // The output list is already empty here and the width is set to 0, so callers get defined
    // results even when nothing can be drawn.
    if (!mFontData->mInitialized || !g) {
        if (width) *width = 0;
        return;
    }
    PrepareIfNeeded();
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);

    int32_t used = 0;
    int32_t penX = x;
    bool full = false;
    for (size_t i = 0; i < codes.size() && !full; ++i) {
        const char16_t c = codes[i];
        const char16_t next = i + 1 < codes.size() ? codes[i + 1] : 0;
        // Characters on the no-colour list ignore the red, green and blue of the text and the
        // layer and stay white, but still take their alpha.
        const bool colored = noColor.find(c) == std::u16string::npos;
        int32_t nextPen = penX;
        // Every layer that has the glyph places it from the same pen position; the pen then moves
        // by the largest advance and never backwards.
        for (const ActiveFontLayer& active : mActiveLayers) {
            const FontLayer& layer = *active.mBaseFontLayer;
            const int32_t code = layer.Resolve(c);
            if (code < 0) continue;
            const CharData& record = *layer.Record(code);
            const double l = LayerRatio(layer, mPointSize, mScale);
            const int32_t k = next != 0 ? FontLayer::Kerning(&record, next) : 0;
            int32_t destX;
            int32_t destY;
            int32_t advance;
            int32_t kerning;
            if (l != 1.0) {
                // The y passed in is the baseline, so the glyph's top lies an ascent above it,
                // less the offsets. With y 100, ascent 20 and offset 3 the top is 83 unscaled; at
                // ratio 0.5 it is 100 - int(8.5) = 92.
                destX = penX + int32_t(l * (record.mOffset.mX + layer.mOffset.mX));
                destY = y - int32_t(l * (layer.mAscent - record.mOffset.mY - layer.mOffset.mY));
                advance = int32_t(l * record.mWidth);
                kerning = next != 0 ? int32_t((k + layer.mSpacing) * l) : 0;
            } else {
                destX = penX + record.mOffset.mX + layer.mOffset.mX;
                destY = y + record.mOffset.mY + layer.mOffset.mY - layer.mAscent;
                advance = record.mWidth;
                kerning = next != 0 ? k + layer.mSpacing : 0;
            }
            // Checked before the write, so the command array cannot overrun. Glyphs already queued
            // from lower layers of this character are still drawn, but the pen does not move past
            // it.
            if (used >= kGlyphPoolSize) {
                full = true;
                break;
            }
            const Color& mult = layer.mColorMult;
            const Color& add = layer.mColorAdd;
            // Each channel is the layer's multiplier times the text colour over 255, plus the
            // layer's addend, capped at 255: 128 * 200 / 255 + 10 gives 110.
            Color glyphColor(255, 255, 255, std::min(255, mult.mAlpha * color.mAlpha / 255 + add.mAlpha));
            if (colored) {
                glyphColor.mRed = std::min(255, mult.mRed * color.mRed / 255 + add.mRed);
                glyphColor.mGreen = std::min(255, mult.mGreen * color.mGreen / 255 + add.mGreen);
                glyphColor.mBlue = std::min(255, mult.mBlue * color.mBlue / 255 + add.mBlue);
            }
            // Adding 128 lets orders from -128 to 127 index the chains. Order -1 lands in chain
            // 127, ahead of order 0 in chain 128; anything beyond the range shares the end chain.
            const int32_t order = std::clamp(record.mOrder + layer.mBaseOrder + 128, 0, 255);
            // The high bits of the code choose the page and the low eight the slot: 0x416 is slot
            // 0x16 of page 4.
            const auto& page = active.mScaledCharImageRects[code >> 8];
            GlyphCommand& command = pool.commands[used];
            command = GlyphCommand{active.mScaledImage, destX,      destY, page ? page[code & 255] : Rect(),
                                   layer.mDrawMode,     glyphColor, -1};
            if (pool.last[order] >= 0) {
                pool.commands[pool.last[order]].next = used;
            } else {
                pool.first[order] = used;
                pool.used[pool.usedCount++] = uint8_t(order);
            }
            pool.last[order] = used;
            ++used;
            // Adds an entry per layer, not per character, and includes glyphs with nothing to show
            // that the drawing loop skips. Three characters in two layers can give six rectangles.
            if (rects) rects->push_back(Rect(destX, destY, command.source.mWidth, command.source.mHeight));
            nextPen = std::max(nextPen, penX + advance + kerning);
        }
        if (!full) penX = nextPen;
    }
    if (width) *width = penX - x;

    // Orders are few (one per layer, as a rule): sorting them beats walking all 256.
    std::sort(pool.used, pool.used + pool.usedCount);
    const Color saved = g->GetColor();
    const int32_t mode = g->GetDrawMode();
    // Glyphs drawn one after another from one image in one colour and mode go as one batch.
    ImagePlacement* batch = pool.batch;
    size_t batched = 0;
    const GlyphCommand* batchOf = nullptr;
    // A draw mode of -1 keeps the caller's mode, which is why that mode is put back after each
    // batch and not just at the end. batchOf stays valid because the commands are not touched
    // again while the lock is held.
    const auto flush = [&] {
        if (batched == 0) return;
        if (batchOf->drawMode != -1) g->SetDrawMode(batchOf->drawMode);
        g->SetColor(batchOf->color);
        g->DrawImages(batchOf->image, batch, batched);
        g->SetDrawMode(mode);
        batched = 0;
    };
    for (int32_t k = 0; k < pool.usedCount; ++k) {
        for (int32_t i = pool.first[pool.used[k]]; i >= 0; i = pool.commands[i].next) {
            const GlyphCommand& command = pool.commands[i];
            // Blank glyphs are passed over before the comparison below, so a space does not split
            // a batch.
            if (!command.image || command.source.mWidth <= 0 || command.source.mHeight <= 0) continue;
            if (batched != 0 && (command.image != batchOf->image || command.drawMode != batchOf->drawMode ||
                                 command.color != batchOf->color))
                flush();
            if (batched == 0) batchOf = &command;
            batch[batched++] = {command.x, command.y, command.source};
            // Emptying the batch as soon as it is full keeps the next write inside the array.
            if (batched == kGlyphBatch) flush();
        }
    }
    flush();
    g->SetColor(saved);
    g->SetColorizeImages(colorize);
}

}  // namespace Brio
