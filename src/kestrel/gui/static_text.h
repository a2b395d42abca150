// A control that shows one text spot, with forwarders for its text, font and colour.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/control.h"
#include "kestrel/gui/text_spot.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {

class StaticText : public Control {
public:
    StaticText() : text_spot_(std::make_unique<TextSpot>()) {}

    // Sets the spot's text; a reveal that is on starts again from the first character.
    void set_text(const std::string& text);
    void set_font(Brio::Font* font) { text_spot_->set_font(font); }
    void set_color(const Brio::Color& color) { text_spot_->set_color(color); }
    const std::u16string& text() const { return text_spot_->text(); }
    TextSpot* text_spot() const { return text_spot_.get(); }

    void on_draw(Brio::Graphics& g) override { text_spot_->on_draw(g); }

private:
    std::unique_ptr<TextSpot> text_spot_;
};

}  // namespace quill::kestrel
