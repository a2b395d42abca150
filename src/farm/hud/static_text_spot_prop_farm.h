// A static text control of the farm: placed by the "position" (0, 0 when missing) and
// "dimensions" (50 x 50 when missing) of its layout node in the language document, showing the
// skin text of its key in a farm text spot laid out from the same node at the control's corner.
// With an empty key the text is set at run time through the spot.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class StaticTextSpotPropFarm : public quill::kestrel::Control {
public:
    StaticTextSpotPropFarm(quill::kestrel::Control* parent, const std::string& path, const std::string& text_key);
    ~StaticTextSpotPropFarm() override;

    bool is_solid() const override { return true; }
    void on_update(float seconds) override;
    // The spot at the control's corner (the node places both).
    void on_draw(Brio::Graphics& g) override;

    quill::kestrel::TextSpotProp& spot_prop() { return *spot_; }
    quill::kestrel::TextSpot& text_spot() { return *spot_->text_spot(); }
    const quill::kestrel::TextSpot& text_spot() const { return *spot_->text_spot(); }
    void set_text(const std::u16string& text) { spot_->text_spot()->set_text(text); }
    void set_text_key(const std::string& key) { spot_->set_text_key(key); }
    void set_color(const Brio::Color& color) { spot_->text_spot()->set_color(color); }
    const Brio::Color& color() const { return spot_->text_spot()->color(); }

    // Moves the control and keeps the spot at its corner.
    void on_position(const Point& position);

private:
    std::optional<quill::kestrel::TextSpotProp> spot_;
    // Last, so its bindings go before the spot they move.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> layout_;
};

}  // namespace sun_vale
