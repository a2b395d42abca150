// A static text control of the farm: placed by the "position" and "dimensions" of its layout node
// in the language document, showing the skin text of its key in a farm text spot laid out from the
// same node. With an empty key the text is set at run time through the spot.
#pragma once

#include <optional>
#include <string>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"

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
    void set_text(const std::u16string& text) { spot_->text_spot()->set_text(text); }
    void set_text_key(const std::string& key) { spot_->set_text_key(key); }
    void set_color(const Brio::Color& color) { spot_->text_spot()->set_color(color); }
    const Brio::Color& color() const { return spot_->text_spot()->color(); }

private:
    std::optional<quill::kestrel::TextSpotProp> spot_;
};

}  // namespace sun_vale
