// Operating-system typefaces by name: metrics, widths and anti-aliased glyph coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::font {

// What makes a font: the face name as the game gives it (windows-1251), the character height
// in pixels (the em, not the line), and the style.
struct FontDescription {
    std::string face;
    int32_t pixelHeight = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Pixel height of a point size at a resolution: point size x dpi / 72, rounded.
int32_t PixelHeight(int32_t pointSize, int32_t dpi);

// One typeface at one size. Faces are found through fontconfig ("Arial", "Tahoma", "Courier New"
// and "Arial Unicode MS" resolve to what the system has); DejaVu Sans is the fallback. Missing
// bold or italic faces are synthesised. Safe to use from several threads.
class SystemFont {
public:
    // None when not even the fallback face can be opened.
    static std::unique_ptr<SystemFont> Create(const FontDescription& description);
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    const FontDescription& Description() const;
    // The family that was found (UTF-8), for diagnostics and tests.
    const std::string& FamilyName() const;

    // Line height (ascent + descent) and ascent in whole pixels.
    int32_t Height() const;
    int32_t Ascent() const;

    // Advance widths in whole pixels; a string measures as the sum of its characters (no kerning).
    int32_t CharWidth(char16_t c) const;
    int32_t TextWidth(const std::u16string& text) const;
    bool HasGlyph(char16_t c) const;

    // Draws the character's coverage (0..255) with its cell's top-left corner at (x, y) into an
    // 8-bit buffer, keeping the larger value where glyphs overlap; clipped to the buffer.
    void RenderChar(char16_t c, int32_t x, int32_t y, uint8_t* coverage, int32_t width, int32_t height,
                    int32_t pitch) const;

private:
    struct Face;
    explicit SystemFont(std::unique_ptr<Face> face);
    std::unique_ptr<Face> mFace;
};

}  // namespace platform::font
