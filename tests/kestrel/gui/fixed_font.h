// A fixed-width bitmap font for the text tests: every character is a filled cell, spaces blank.
#pragma once

#include <string>
#include <vector>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace kestrel_test {

class FixedFont : public Brio::Font {
public:
    struct Call {
        int x;
        int y;
        std::u16string text;
        Brio::Color color;
    };

    // Cells of width x height; the baseline `ascent` pixels below the cell's top.
    explicit FixedFont(int width = 8, int height = 10, int ascent = 8, int spacing_offset = 0) : width_(width) {
        mHeight = height;
        mAscent = ascent;
        mLineSpacingOffset = spacing_offset;
    }

    int32_t StringWidth(const std::u16string& text) override {
        return static_cast<int32_t>(text.size()) * width_ + extra_;
    }
    void DrawString(Brio::Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Brio::Color& color,
                    const Brio::Rect& /*clip*/) override {
        calls.push_back(Call{x, y, text, color});
        const Brio::Color saved = g->GetColor();
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != u' ') g->FillRect(x + static_cast<int>(i) * width_, y - mAscent, width_, mHeight);
        g->SetColor(saved);
    }

    // Measures every string this much wider than its characters (a font the split must survive).
    void set_extra(int extra) { extra_ = extra; }

    std::vector<Call> calls;

private:
    int width_;
    int extra_ = 0;
};

// An image of the size filled with the colour.
inline void fill_image(Brio::MemoryImage& image, int width, int height, const Brio::Color& color) {
    image.Create(width, height);
    Brio::Graphics g(&image);
    g.SetColor(color);
    g.FillRect(0, 0, width, height);
}

// The pixel as 0xAARRGGBB.
inline uint32_t pixel(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

// Whether two pixels match within the rounding of a blit (2 per channel).
inline bool near_pixel(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((a >> shift) & 255) - int((b >> shift) & 255);
        if (d > 2 || d < -2) return false;
    }
    return true;
}

}  // namespace kestrel_test
