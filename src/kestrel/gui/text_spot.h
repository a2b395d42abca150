// A spot that draws a text in its rectangle, optionally revealed a few characters at a time.
#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/basic_spot.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {

class TextSpot : public BasicSpot {
public:
    // The typewriter appearance: every step period, `per_step` more characters begin to appear.
    struct Reveal {
        bool on = false;
        std::int32_t per_step = 1;
        std::int32_t shown = 0;
        std::int32_t appearing = 0;
        float fraction = 0.0f;
        float elapsed = 0.0f;
        float period = 0.05f;
    };

    // Narrow text is windows-1251.
    void set_text(const std::string& text);
    void set_text(const std::u16string& text);
    const std::u16string& text() const { return text_; }
    void set_font(Brio::Font* font) { font_ = font; }
    Brio::Font* font() const { return font_; }
    void set_color(const Brio::Color& color) { color_ = color; }
    const Brio::Color& color() const { return color_; }

    Reveal& reveal() { return reveal_; }
    const Reveal& reveal() const { return reveal_; }
    // What the spot draws with: characters in full colour, then characters faded by the fraction.
    void set_visible_chars(std::int32_t count) { visible_chars_ = count; }
    void set_appearing(std::int32_t count, float fraction) {
        appearing_chars_ = count;
        appearing_fraction_ = fraction;
    }
    std::int32_t visible_chars() const { return visible_chars_; }
    std::int32_t appearing_chars() const { return appearing_chars_; }
    float appearing_fraction() const { return appearing_fraction_; }

    // The lines of the text (broken at line feeds) from the rectangle's top-left corner, the
    // shown characters in the colour and the appearing ones faded.
    void on_draw(Brio::Graphics& g) override;

private:
    std::u16string text_;
    Brio::Font* font_ = nullptr;
    Brio::Color color_;
    Reveal reveal_;
    std::int32_t visible_chars_ = 0;
    std::int32_t appearing_chars_ = 0;
    float appearing_fraction_ = 0.0f;
};

}  // namespace quill::kestrel
