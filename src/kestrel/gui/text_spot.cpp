// Text spots: the text, and drawing it line by line.
#include "kestrel/gui/text_spot.h"

#include <algorithm>

#include "framework/graphics/font.h"
#include "framework/graphics/font_data.h"
#include "framework/graphics/graphics.h"

namespace quill::kestrel {

// Holds the text as UTF-16 and draws it character by character, so that one text can be partly
// solid, partly faded and partly hidden. Narrow text is widened and then takes the wide path,
// where new text makes its whole length visible until a caller lowers the count.
void TextSpot::set_text(const std::string& text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (const char c : text) wide.push_back(Brio::UnicodeOf1251(static_cast<std::uint8_t>(c)));
    set_text(wide);
}

void TextSpot::set_text(const std::u16string& text) {
    // Setting equal text again leaves the visible count alone, so a reveal in progress does not
    // jump to its end.
    if (text == text_) return;
    text_ = text;
    visible_chars_ = static_cast<std::int32_t>(text.size());
}

void TextSpot::on_draw(Brio::Graphics& g) {
    if (!font_ || !is_visible()) return;
    const Brio::Rect clip(left(), top(), dimensions().width, dimensions().height);
    std::int32_t y = top() + font_->GetAscent();
    std::int32_t drawn = 0;
    std::size_t start = 0;
    while (start <= text_.size()) {
        std::size_t end = text_.find(u'\n', start);
        if (end == std::u16string::npos) end = text_.size();
        std::int32_t x = left();
        for (std::size_t i = start; i < end; ++i, ++drawn) {
            Brio::Color color = color_;
            // Line feeds do not advance the drawn count: with 2 visible and 1 appearing, "a\nbcd"
            // gives a and b solid, c faded, and stops at d.
            if (drawn >= visible_chars_ + appearing_chars_) return;
            if (drawn >= visible_chars_) color.mAlpha = static_cast<std::int32_t>(color.mAlpha * appearing_fraction_);
            const std::u16string one(1, text_[i]);
            font_->DrawString(&g, x, y, one, color, clip);
            x += font_->CharWidthKern(text_[i], i > start ? text_[i - 1] : 0);
        }
        y += font_->GetLineSpacing();
        start = end + 1;
    }
}

}  // namespace quill::kestrel
