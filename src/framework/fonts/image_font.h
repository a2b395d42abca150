// Bitmap fonts: active layers chosen by point size, scale and tags; kerned measuring; ordered drawing.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/font_data.h"
#include "framework/graphics/font.h"

namespace Brio {

class Image;
class ImageHost;

// One layer as the font draws it now: the layer image, or a copy scaled to the font's size.
class ActiveFontLayer {
public:
    ActiveFontLayer() = default;
    // Copies the rectangles and, when this layer owns its image, the image.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();

    FontLayer* mBaseFontLayer = nullptr;
    Image* mScaledImage = nullptr;
    bool mOwnsImage = false;
    // Per page, the 256 glyph rectangles in mScaledImage.
    std::unique_ptr<Rect[]> mScaledCharImageRects[FontLayer::kPageCount];
};

class ImageFont : public Font {
public:
    // Most glyph draws one string may make; the rest of the string is neither drawn nor advanced.
    static constexpr int kGlyphPoolSize = 4096;

    // From a descriptor file, through the application's images and error box.
    ImageFont(ImageHost* app, const std::string& descriptorPath);
    // One unnamed layer over the whole image (not owned): the system font's atlas.
    explicit ImageFont(Image* image);
    // One unnamed layer over a strip of glyphs side by side, their widths from a text file.
    ImageFont(Image* image, const std::string& widthsPath);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    using Font::CharWidth;
    using Font::CharWidthKern;
    using Font::DrawString;
    using Font::StringWidth;

    int32_t StringWidth(const std::u16string& text) override;
    int32_t CharWidth(char16_t c) override;
    int32_t CharWidthKern(char16_t c, char16_t prev) override;
    void DrawString(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                    const Rect& clip) override;
    Font* Duplicate() override;

    // Builds the active layers for the point size, scale and tags.
    virtual void Prepare();
    // rects (optional) receives the destination rectangle of every glyph drawn; width the advance.
    virtual void DrawStringEx(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                              const Rect& clip, std::vector<Rect>* rects, int32_t* width);
    // Narrow text is windows-1251; the character map applies to every byte.
    virtual void DrawStringEx(Graphics* g, int32_t x, int32_t y, const std::string& text, const Color& color,
                              const Rect& clip, std::vector<Rect>* rects, int32_t* width);
    virtual int32_t CharWidth(char c);
    virtual int32_t CharWidthKern(char c, char prev);
    virtual int32_t StringWidth(const std::string& text);
    virtual void DrawString(Graphics* g, int32_t x, int32_t y, const std::string& text, const Color& color,
                            const Rect& clip);
    virtual void SetPointSize(int32_t pointSize);
    virtual int32_t GetPointSize() const { return mPointSize; }
    virtual void SetScale(double scale);
    virtual int32_t GetDefaultPointSize() const { return mFontData->mDefaultPointSize; }
    // False when the font has the tag already; tags compare in upper case.
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag) const;
    // The text of the descriptor's define of that name, or empty.
    virtual std::string GetDefine(const std::string& name);
    virtual void PrepareIfNeeded();

    FontData* mFontData = nullptr;
    int32_t mPointSize = 0;
    std::vector<std::u16string> mTags;
    std::atomic<bool> mPrepared{false};
    std::list<ActiveFontLayer> mActiveLayers;
    double mScale = 1.0;
    // The scaled glyph images that Prepare builds are made white (alpha kept).
    bool mForceScaledImagesWhite = false;

private:
    // Width of a mapped code after a mapped previous one (0: none).
    int32_t CodeWidthKern(char16_t c, char16_t prev);
    // Draws codes already passed through the character map.
    void DrawCodes(Graphics* g, int32_t x, int32_t y, const std::u16string& codes, const Color& color,
                   std::vector<Rect>* rects, int32_t* width);
    char16_t MapWide(char16_t c) const { return c < 256 ? char16_t(mFontData->mCharMap[c]) : c; }
    char16_t MapNarrow(char c) const { return UnicodeOf1251(mFontData->mCharMap[uint8_t(c)]); }
    void LoadWidths(Image* image, const std::string& widthsPath);
};

}  // namespace Brio
