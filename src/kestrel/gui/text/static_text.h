// A static control that shows one multi-line text through a text spot filling it.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/text/text_spot.h"

namespace quill::kestrel {

class PropertyControlHolder;

// Given a skin path it takes size, text, font and colour from the skin; in property mode its font
// and colour come from a holder of its name, and the owner sets the text.
class StaticText : public BasicStatic {
public:
    StaticText();
    explicit StaticText(Control* parent);
    StaticText(Control* parent, const std::string& path);
    explicit StaticText(const std::string& path);
    ~StaticText() override;

    void on_draw(Brio::Graphics& g) override { spot_.draw(g); }
    void on_resizing(Dimensions& dimensions) override { spot_.set_dimensions(dimensions); }

    TextSpot* text_spot() { return &spot_; }
    // Lays the text out at the control's width and sizes the control to it.
    void fit_to_text();
    PropertyControlHolder* holder() const { return holder_.get(); }

private:
    void load(const std::string& path);

    TextSpot spot_;
    std::unique_ptr<PropertyControlHolder> holder_;
};

}  // namespace quill::kestrel
