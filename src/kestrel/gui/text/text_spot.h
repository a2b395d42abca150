// A spot that draws a multi-line text wrapped to its rectangle, aligned, and optionally revealed
// a few characters at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {

// The laid-out lines are a cache, dropped by a new text, a new font and every size change, and
// rebuilt lazily. Alignment, colour and the reveal counts keep them.
class TextSpot : public BasicSpot {
public:
    struct Line {
        std::u16string text;
        // The paragraph indent and the paragraph space above that apply to this line.
        Point offset;
    };

    TextSpot() = default;

    void on_draw(Brio::Graphics& g) override;
    void on_dimensions_changed() override { lines_.clear(); }

    // Nothing at all for the current text. Else stores it with "\n" (backslash, n) made a line
    // feed, "&quot;" a double quote and "\t" (backslash, t) four spaces, shows all of it and
    // tells on_text_changed.
    void set_text(const std::u16string& text);
    // windows-1251.
    void set_text(const std::string& text);
    const std::u16string& text() const { return text_; }
    void set_font(Brio::Font* font) {
        font_ = font;
        lines_.clear();
    }
    Brio::Font* font() const { return font_; }
    void set_color(const Brio::Color& color) { color_ = color; }
    const Brio::Color& color() const { return color_; }
    // Each line: 0 by the block alignment, 1 centred, any other value right.
    void set_align(int align) { align_ = align; }
    int align() const { return align_; }
    // The whole block when align is 0: 0 left, 1 centre, 2 right.
    void set_rect_alignment_hor(int alignment) { rect_alignment_hor_ = alignment; }
    int rect_alignment_hor() const { return rect_alignment_hor_; }
    // 0 top, 1 centre, 2 bottom.
    void set_rect_alignment_ver(int alignment) { rect_alignment_ver_ = alignment; }
    int rect_alignment_ver() const { return rect_alignment_ver_; }
    // Characters drawn in full colour, counted over all lines; negative draws nothing.
    void set_visible_chars(std::int32_t count) { visible_chars_ = count; }
    std::int32_t visible_chars() const { return visible_chars_; }
    // Characters after those drawn with their alpha scaled by the factor.
    void set_appearing(std::int32_t count, float alpha_factor) {
        appearing_chars_ = count;
        appearing_alpha_ = alpha_factor;
    }
    std::int32_t appearing_chars() const { return appearing_chars_; }
    float appearing_alpha() const { return appearing_alpha_; }
    // x indents the first line of each paragraph; y is the space above every paragraph but the
    // first. Both apply from the next layout.
    void set_paragraph_offset(int x, int y) { paragraph_offset_ = Point(x, y); }
    // Whether a line without a space may break inside a word; from the next layout.
    void set_split_long_words(bool split) { split_long_words_ = split; }
    void set_on_text_changed(std::function<void()> callback) { on_text_changed_ = std::move(callback); }

    // Sizes the spot to its laid-out text.
    void fit();
    int line_count();
    // Empty out of range.
    std::u16string line(int index);
    // (0, 0) out of range.
    Point line_offset(int index);
    Dimensions text_dimensions();

private:
    void layout();
    void ensure_layout() {
        if (lines_.empty()) layout();
    }
    int line_x(int string_width) const;

    std::u16string text_;
    Brio::Font* font_ = nullptr;
    Brio::Color color_{0, 0, 0, 255};
    int align_ = 0;
    int rect_alignment_hor_ = 0;
    int rect_alignment_ver_ = 0;
    std::int32_t visible_chars_ = 0;
    std::int32_t appearing_chars_ = 0;
    float appearing_alpha_ = 0.5f;
    Dimensions text_dimensions_{0, 0};
    bool split_long_words_ = true;
    Point paragraph_offset_;
    std::function<void()> on_text_changed_;
    std::vector<Line> lines_;
};

}  // namespace quill::kestrel
