// String spots: measuring, caching and drawing the text image.
#include "kestrel/gui/text/string_spot.h"

#include <algorithm>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace quill::kestrel {

StringSpot::StringSpot() = default;
// Defined where MemoryImage is complete, as the header only declares it and cached_ deletes it.
StringSpot::~StringSpot() = default;

void StringSpot::set_text(const std::u16string& text) {
    if (text == text_) return;
    text_ = text;
    cached_.reset();
    measure();
}

void StringSpot::set_font(Brio::Font* font) {
    if (font == font_) return;
    font_ = font;
    cached_.reset();
    measure();
}

void StringSpot::set_color(const Brio::Color& color) {
    color_ = color;
    // The colour is drawn into the image, so the image must go; the measured size does not depend
    // on it.
    cached_.reset();
}

void StringSpot::measure() {
    if (!font_ || text_.empty()) {
        cached_width_ = cached_height_ = 0;
        return;
    }
    cached_width_ = font_->StringWidth(text_) + 20;
    cached_height_ = font_->GetHeight();
}

void StringSpot::on_draw(Brio::Graphics& g) {
    // Also keeps a 0 by 0 image from being created, since measure() gives that size in these
    // cases.
    if (text_.empty() || !font_) return;
    if (!cached_) {
        cached_ = std::make_unique<Brio::MemoryImage>();
        cached_->Create(cached_width_, cached_height_);
        Brio::Graphics text_context(cached_.get());
        font_->DrawString(&text_context, 10, font_->GetAscent(), text_, color_,
                          Brio::Rect(0, 0, cached_width_, cached_height_));
    }
    // With an image 120 wide and a spot 80 wide, the left 80 pixels are drawn, and a centred spot
    // starts them 40 pixels left of its edge. The rotated draw takes no source rectangle.
    const int width = std::min(dimensions().width, cached_->GetWidth());
    const Brio::Rect source(0, 0, width, cached_->GetHeight());
    const int x = centered_ ? left() - width / 2 : left();
    if (angle_ != 0.0f) {
        g.DrawImageRotated(cached_.get(), x, top(), angle_, cached_->GetWidth() / 2, cached_->GetHeight() / 2);
    } else {
        g.DrawImage(cached_.get(), x, top(), source);
    }
}

}  // namespace quill::kestrel
