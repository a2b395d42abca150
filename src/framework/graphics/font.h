// The font interface through which all text is measured and drawn.
#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/color.h"
#include "framework/graphics/rect.h"

namespace Brio {

class Graphics;

// Metrics are whole pixels. The base measures every string as 0 wide and draws nothing.
class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    virtual int32_t GetAscent() { return mAscent; }
    virtual int32_t GetAscentPadding() { return mAscentPadding; }
    virtual int32_t GetDescent() { return mHeight - mAscent; }
    virtual int32_t GetHeight() { return mHeight; }
    virtual int32_t GetLineSpacingOffset() { return mLineSpacingOffset; }
    // Distance between baselines.
    virtual int32_t GetLineSpacing() { return mHeight + mLineSpacingOffset; }
    virtual int32_t StringWidth(const std::u16string& text) { return 0; }
    virtual int32_t CharWidth(char16_t c) { return StringWidth(std::u16string(1, c)); }
    // The width of c drawn after prev (0: none); the base ignores prev.
    virtual int32_t CharWidthKern(char16_t c, char16_t prev) { return CharWidth(c); }
    // y is the baseline. The context's translation and clip apply.
    virtual void DrawString(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                            const Rect& clip) {}
    // A new copy the caller owns; none in the base.
    virtual Font* Duplicate() { return nullptr; }

    // From the top of a line to the baseline.
    int32_t mAscent = 0;
    // Top part of the ascent that a wrapped first line may overlap.
    int32_t mAscentPadding = 0;
    int32_t mHeight = 0;
    // Added to the height to give the distance between baselines.
    int32_t mLineSpacingOffset = 0;
};

}  // namespace Brio
