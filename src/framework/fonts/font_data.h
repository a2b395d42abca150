// Font descriptors: the shared font data, its layers and glyph records, and the command reader.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/shared_image_ref.h"
#include "framework/services/desc_parser.h"

namespace Brio {

class FontData;
class ImageHost;

// One character of one layer: where its glyph lies, how it is placed and how far it advances.
class CharData {
public:
    virtual ~CharData() = default;

    Rect mImageRect;
    Point mOffset;
    // Next character -> offset added to this character's advance.
    std::map<char16_t, int8_t> mKerningOffsets;
    int32_t mWidth = 0;
    int32_t mOrder = 0;
};

// One look of the glyphs (shadow, outline, fill ...), drawn for a range of point sizes and tags.
class FontLayer {
public:
    static constexpr int kPageCount = 256;

    explicit FontLayer(FontData* fontData);
    // Copies every field and page; the image is shared (never owned by the copy).
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    virtual ~FontLayer();

    // The record of c, made (with its page) on first use.
    CharData* GetCharData(char16_t c);
    // The code whose record draws c: its own page when present; else a character that the
    // windows-1251 code page holds is looked up on page 0 at its byte, any other at its low
    // byte. -1 when page 0 is missing too.
    int32_t Resolve(char16_t c) const;
    const CharData* Record(int32_t code) const { return &mCharDataPages[code >> 8][code & 255]; }
    bool HasPage(int page) const { return mCharDataPages[page] != nullptr; }
    // The kerning stored in `record` for the character that follows, matched in either code page.
    static int32_t Kerning(const CharData* record, char16_t next);

    FontData* mFontData;
    std::vector<std::u16string> mRequiredTags;
    std::vector<std::u16string> mExcludedTags;
    std::unique_ptr<CharData[]> mCharDataPages[kPageCount];
    Color mColorMult{255, 255, 255, 255};
    Color mColorAdd{0, 0, 0, 0};
    SharedImageRef mImage;
    // -1: the drawing context's own mode.
    int32_t mDrawMode = -1;
    Point mOffset;
    int32_t mSpacing = 0;
    int32_t mMinPointSize = -1;
    int32_t mMaxPointSize = -1;
    // 0: drawn at its natural size whatever the font's point size.
    int32_t mPointSize = 0;
    int32_t mAscent = 0;
    int32_t mAscentPadding = 0;
    int32_t mHeight = 0;
    int32_t mDefaultHeight = 0;
    int32_t mLineSpacingOffset = 0;
    int32_t mBaseOrder = 0;
};

// A parsed descriptor, shared by the image fonts that use it (mRefCount of them).
class FontData : public DescParserW {
public:
    FontData();
    ~FontData() override;

    // Reads the descriptor once: false when already initialised, else true whatever the
    // descriptor held (mInitialized tells whether it was good).
    bool Load(ImageHost* app, const std::string& path);
    // Shows "Font Descriptor Error in <path>", the message and the line through the application
    // (nothing without one); always false, so the reading stops.
    bool ReportError(const std::u16string& message) override;
    bool ExecuteCommand(ListDataElement& parameters) override;
    // The layer a single value names; "Undefined Layer" when none, false without a report for a list.
    bool GetLayerInfo(const DataElement* element, FontLayer*& layer);

    // The characters drawn without colour (the define "nocolorcharlist"), worked out once.
    const std::u16string& NoColorChars();
    // Reports an error of a font made without a descriptor (a widths file).
    void ReportFileError(const std::string& message);

    bool mInitialized = false;
    ImageHost* mApp = nullptr;
    int32_t mDefaultPointSize = 0;
    uint8_t mCharMap[256];
    // Resolved image path -> the image, so layers naming one file share it.
    std::map<std::string, SharedImageRef> mImageMap;
    std::list<FontLayer> mFontLayerList;
    std::map<std::u16string, FontLayer*> mFontLayerMap;
    std::string mSourceFile;
    std::string mErrorHeader;
    int32_t mRefCount = 0;

private:
    bool DefineCommand(ListDataElement& parameters);
    bool SpanCommand(ListDataElement& parameters);
    bool LayerCommand(const std::u16string& name, ListDataElement& parameters);
    bool SetImage(FontLayer* layer, const DataElement* element);
    bool PerCharacter(const std::u16string& name, FontLayer* layer, const DataElement* chars,
                      const DataElement* values);

    // Set by ReportError, so a helper that reported its own error is not reported twice.
    bool mReported = false;
    bool mNoColorReady = false;
    std::u16string mNoColorChars;
};

// Windows-1251 helpers of the fonts: narrow text is in that code page.
char16_t UnicodeOf1251(uint8_t byte);
// The windows-1251 byte of c, or -1 when the code page lacks it (bytes below 0x80 map to themselves).
int32_t Byte1251Of(char16_t c);

}  // namespace Brio
