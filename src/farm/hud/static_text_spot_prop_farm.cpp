// The farm's static text control.
#include "farm/hud/static_text_spot_prop_farm.h"

#include "farm/base/visuals/farm_font_loaders.h"
#include "framework/graphics/graphics.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Builds a text control whose place and size come from its layout node, with callbacks that apply
// new values of either to the control. The text itself lives in the spot, which this class updates
// and draws at the control's corner.
StaticTextSpotPropFarm::StaticTextSpotPropFarm(quill::kestrel::Control* parent, const std::string& path,
                                               const std::string& text_key)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId) {
    // Must come before on_position is called below, as that dereferences spot_.
    init_farm_text_spot(spot_, this, path, text_key, quill::kestrel::kLangPropertyManagerId);
    layout_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kLangPropertyManagerId);
    set_dimensions(layout_->get_dimensions(
        "dimensions", Dimensions(50, 50),
        quill::properties::make_property_value_updater<std::string>([this](const std::string& text) {
            set_dimensions(quill::kestrel::KestrelPropertyHolder::parse_dimensions(text, Dimensions(50, 50)));
        })));
    on_position(
        layout_->get_point("position", Point(0, 0),
                           quill::properties::make_property_value_updater<std::string>([this](const std::string& text) {
                               on_position(quill::kestrel::KestrelPropertyHolder::parse_point(text));
                           })));
}

StaticTextSpotPropFarm::~StaticTextSpotPropFarm() {
    layout_.reset();
    destroy_farm_text_spot(spot_);
}

// The spot is put back to 0, 0 because its position counts from the control's corner, not from the
// parent.
void StaticTextSpotPropFarm::on_position(const Point& position) {
    set_position(position);
    spot_->text_spot()->set_position(Point(0, 0));
}

void StaticTextSpotPropFarm::on_update(float seconds) { spot_->update(seconds); }

void StaticTextSpotPropFarm::on_draw(Brio::Graphics& g) {
    quill::kestrel::TextSpot& spot = *spot_->text_spot();
    const Point at = spot.position();
    // Cancels the spot's own offset: a spot at 7, 3 is drawn with the origin moved by -7, -3 and
    // so lands on the corner. The second Translate restores the origin for whatever is drawn next.
    g.Translate(-at.x, -at.y);
    spot.draw(g);
    g.Translate(at.x, at.y);
}

}  // namespace sun_vale
