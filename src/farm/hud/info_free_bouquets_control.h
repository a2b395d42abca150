// The notice of the bouquets screen that orders pay nothing while the farm is in its no-price
// mode: a filled panel with its text that fades in at the first frame, stays "showing_time"
// seconds and fades out.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class SVStaticTextMarkup;

class InfoFreeBouquetsControl : public quill::kestrel::Control {
public:
    static constexpr float kFadeSeconds = 1.5f;

    // Laid out from the node of the language document; hidden until its first update.
    explicit InfoFreeBouquetsControl(const std::string& path);
    ~InfoFreeBouquetsControl() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    float showing_time() const { return showing_time_; }
    const Brio::Color& fill_color() const { return fill_color_; }

private:
    std::unique_ptr<SVStaticTextMarkup> text_;
    Brio::Color fill_color_;
    float showing_time_ = 5.0f;
    bool first_update_ = true;
};

}  // namespace sun_vale
