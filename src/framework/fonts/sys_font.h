// A font made from an operating-system typeface: measured by the system, drawn from a glyph atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/font.h"

namespace platform::font {
class SystemFont;
}

namespace Brio {

class ImageFont;
class ImageHost;
class MemoryImage;

class SysFont : public Font {
public:
    static constexpr int32_t kRussianCharset = 204;

    // The pixel height follows the application's screen resolution.
    SysFont(ImageHost* app, const std::string& faceName, int32_t pointSize, int32_t charset, bool bold, bool italic,
            bool underline);
    // The process's application, the Cyrillic character set and a fixed 96 dots per inch.
    SysFont(const std::string& faceName, int32_t pointSize, bool bold, bool italic, bool underline);
    // A new typeface handle of the same description; the atlas is built again on first draw.
    SysFont(const SysFont& other);
    SysFont& operator=(const SysFont&) = delete;
    ~SysFont() override;

    int32_t StringWidth(const std::u16string& text) override;
    // Builds the glyph atlas on the first draw, then draws through it.
    void DrawString(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                    const Rect& clip) override;
    Font* Duplicate() override;

    // Renders U+001F..U+00FF and U+0400..U+04FF into one white image whose alpha is the
    // coverage, and answers an image font over it.
    ImageFont* BuildGlyphAtlas();

    // False when not even the fallback typeface could be opened (the font then measures 0).
    bool IsValid() const { return mHFont != nullptr; }
    const platform::font::SystemFont* GetSystemFont() const { return mHFont.get(); }
    ImageFont* GetImageFont() const { return mDrawFont.get(); }

    std::unique_ptr<platform::font::SystemFont> mHFont;
    ImageHost* mApp = nullptr;
    // The atlas and the font over it; none until the first draw.
    std::unique_ptr<MemoryImage> mAtlas;
    std::unique_ptr<ImageFont> mDrawFont;

private:
    void Open(const std::string& faceName, int32_t pixelHeight, bool bold, bool italic, bool underline);
};

}  // namespace Brio
