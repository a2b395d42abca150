// The farm's static text control.
#include "farm/shop/static_text_spot_prop_farm.h"

#include "farm/shop/farm_font_loaders.h"
#include "framework/graphics/graphics.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

StaticTextSpotPropFarm::StaticTextSpotPropFarm(quill::kestrel::Control* parent, const std::string& path,
                                               const std::string& text_key)
    : Control(parent, path, quill::kestrel::kLangPropertyManagerId) {
    // The update and draw steps dereference `spot_` without testing it, so it has to be filled
    // before the constructor ends.
    init_farm_text_spot(spot_, this, path, text_key, quill::kestrel::kLangPropertyManagerId);
}

StaticTextSpotPropFarm::~StaticTextSpotPropFarm() { destroy_farm_text_spot(spot_); }

void StaticTextSpotPropFarm::on_update(float seconds) { spot_->update(seconds); }

void StaticTextSpotPropFarm::on_draw(Brio::Graphics& g) {
    quill::kestrel::TextSpot& spot = *spot_->text_spot();
    const Point at = spot.position();
    // Cancels the spot's own position, which would otherwise count on top of the control's: a spot
    // at (30, 12) is drawn shifted by (-30, -12), at the corner.
    g.Translate(-at.x, -at.y);
    spot.draw(g);
    // Undoes the shift, so whatever draws next with the same graphics isn't displaced.
    g.Translate(at.x, at.y);
}

}  // namespace sun_vale
