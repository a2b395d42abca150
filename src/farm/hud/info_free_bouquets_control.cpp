// The free-bouquets notice.
#include "farm/hud/info_free_bouquets_control.h"

#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/hud/sv_static_text_markup.h"
#include "framework/graphics/graphics.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Shows a timed notice. The constructor prepares the text, colour and time while the panel is
// hidden; the first update fades it in, later ones count the time down and hide it. Drawing fills
// the box behind the text child.
InfoFreeBouquetsControl::InfoFreeBouquetsControl(const std::string& path)
    : Control(path, quill::kestrel::kLangPropertyManagerId), fill_color_(0, 0, 0, 255) {
    text_ = std::make_unique<SVStaticTextMarkup>(path + "/text", quill::kestrel::kLangPropertyManagerId);
    if (quill::kestrel::Skin* skin = quill::kestrel::skin())
        text_->set_text(skin->string_value("root/hint/bouquet_hint/@text"));
    add_child(text_.get());
    set_solid(true);
    quill::kestrel::KestrelPropertyHolder layout(path, quill::kestrel::kLangPropertyManagerId);
    // The present value is passed as the default, so opaque black and 5 seconds are the fallbacks.
    fill_color_ = layout.get_color("color", fill_color_);
    showing_time_ = layout.get_float("showing_time", showing_time_);
    set_visible(false);
}

InfoFreeBouquetsControl::~InfoFreeBouquetsControl() {
    // The text is owned here but also listed as a child, so it leaves the list before it is freed.
    if (text_) text_->detach_from_parent();
}

void InfoFreeBouquetsControl::on_update(float seconds) {
    if (first_update_) {
        set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, kFadeSeconds));
        set_visible(true);
        first_update_ = false;
    }
    // A time of 0 keeps the notice: it goes only once the time falls below 0.
    if (showing_time_ > 0.0f) showing_time_ -= seconds;
    // With 0.01 left and a frame of 0.02 the time becomes -0.01, is put back to 0 and the panel
    // hides once.
    if (showing_time_ < 0.0f) {
        showing_time_ = 0.0f;
        set_visible(false);
    }
}

void InfoFreeBouquetsControl::on_draw(Brio::Graphics& g) {
    const Brio::Color previous = g.GetColor();
    g.SetColor(fill_color_);
    g.FillRect(0, 0, dimensions().width, dimensions().height);
    g.SetColor(previous);
}

}  // namespace sun_vale
