// A spot showing one line of wide text, rendered once into a cached image.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Font;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {

// The cached image carries a 10-pixel margin on both sides; an unrotated string is cut at the
// spot's width, and a centred one is centred on the spot's left edge.
class StringSpot : public BasicSpot {
public:
    StringSpot();
    ~StringSpot() override;

    void on_draw(Brio::Graphics& g) override;

    // Each change that differs drops the cached image.
    void set_text(const std::u16string& text);
    void set_font(Brio::Font* font);
    void set_color(const Brio::Color& color);
    // There is no way back.
    void set_centered() { centered_ = true; }
    bool is_centered() const { return centered_; }
    // Radians, about the image's centre.
    void set_angle(float angle) { angle_ = angle; }
    float angle() const { return angle_; }
    const std::u16string& text() const { return text_; }
    Brio::Font* font() const { return font_; }
    const Brio::Color& color() const { return color_; }
    // The text image's size: the string width + 20 and the font height; (0, 0) without text or font.
    Dimensions cached_size() const { return Dimensions{cached_width_, cached_height_}; }

private:
    void measure();

    std::u16string text_;
    Brio::Font* font_ = nullptr;
    Brio::Color color_{0, 0, 0, 255};
    bool centered_ = false;
    float angle_ = 0.0f;
    std::unique_ptr<Brio::MemoryImage> cached_;
    int cached_width_ = 0;
    int cached_height_ = 0;
};

}  // namespace quill::kestrel
